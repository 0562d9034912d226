/*
 * Panel holding ten effect parameters in AllData::Effect2Values. EffectPanelRows owns the rows,
 * their display units and the slider bindings, while this class only forwards slider moves and
 * sends them. refresh() sets updating, so values loaded from AllData are shown but not sent back.
 */
#include "mode_effect2.h"
#include "ui_mode_effect2.h"

#include "alldata.h"
#include "communicationthread.h"

#include <QSignalMapper>

using Unit = InputUnits::EffectUnit;

// One unit per row, in row order: row 1 uses the delay table, rows 4 to 6 tenths of seconds and
// row 7 milliseconds.
mode_effect2::mode_effect2(QWidget *parent)
    : QWidget(parent), ui(formSetUpOn<Ui::mode_effect2>(this)), sliderMapper(new QSignalMapper(this)),
      rows(this, AllData::Effect2Values,
           {Unit::Plain, Unit::DelayTable, Unit::Plain, Unit::Plain, Unit::TenthSeconds, Unit::TenthSeconds,
            Unit::TenthSeconds, Unit::Ms, Unit::Plain, Unit::Plain},
           14)
{
    rows.bind(sliderMapper);
    connect(sliderMapper, SIGNAL(mapped(int)), this, SLOT(Slider_slot(int)));
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::getInstance(),
            SLOT(Write(QByteArray,QByteArray)));
}

mode_effect2::~mode_effect2()
{
    delete ui;
}

void mode_effect2::refresh()
{
    updating = true;
    rows.refresh();
    updating = false;
}

int mode_effect2::delayMs(int step)
{
    return InputUnits::echoDelayMs(step);
}

void mode_effect2::disable()
{
    rows.disable();
}

void mode_effect2::Slider_slot(int i)
{
    // The row stores and shows the value first; the flag and data are then built from the stored
    // value.
    rows.take(i);
    if (!updating)
        emit CommunicationWrite(rows.flag(i), rows.data(i));
}
