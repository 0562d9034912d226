/*
 * Panel holding eight effect parameters in AllData::Effect1Values. EffectPanelRows owns the rows,
 * their display units and the slider bindings, while this class only forwards slider moves and
 * sends the result. refresh() sets updating, so values loaded from AllData are shown but not sent
 * back.
 */
#include "mode_effect1.h"
#include "ui_mode_effect1.h"

#include "alldata.h"
#include "communicationthread.h"

#include <QSignalMapper>

using Unit = InputUnits::EffectUnit;

// One unit per row, in row order: row 1 reads through the delay table and row 7 as triple
// milliseconds.
mode_effect1::mode_effect1(QWidget *parent)
    : QWidget(parent), ui(formSetUpOn<Ui::mode_effect1>(this)), sliderMapper(new QSignalMapper(this)),
      rows(this, AllData::Effect1Values,
           {Unit::Plain, Unit::DelayTable, Unit::Plain, Unit::Plain, Unit::Plain, Unit::Plain, Unit::Plain,
            Unit::TripleMs},
           6)
{
    rows.bind(sliderMapper);
    connect(sliderMapper, SIGNAL(mapped(int)), this, SLOT(Slider_slot(int)));
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::getInstance(),
            SLOT(Write(QByteArray,QByteArray)));
}

mode_effect1::~mode_effect1()
{
    delete ui;
}

void mode_effect1::refresh()
{
    updating = true;
    rows.refresh();
    updating = false;
}

int mode_effect1::delayMs(int step)
{
    return InputUnits::echoDelayMs(step);
}

void mode_effect1::disable()
{
    rows.disable();
}

void mode_effect1::Slider_slot(int i)
{
    // The row stores and shows the value first; the flag and data are then built from the stored
    // value.
    rows.take(i);
    if (!updating)
        emit CommunicationWrite(rows.flag(i), rows.data(i));
}
