/*
 * Each bind overload sets the control's integer id on the mapper and connects one of its signals
 * to map(), which re-emits that id. Buttons and QSliders use fixed signals, while line edits and
 * DSliders accept any signal string.
 */
#include "mapperbind.h"

#include "dslider.h"
#include "mylineedit.h"

#include <QPushButton>
#include <QSignalMapper>

// One body for every overload: the mapper keys on the QObject.
static void mapSignal(QObject *control, const char *signal, QSignalMapper *mapper, int id)
{
    mapper->setMapping(control, id);
    // This is a string-based connect, so a misspelt signal name fails only at run time, with a
    // warning and no connection.
    QObject::connect(control, signal, mapper, SLOT(map()));
}

MapperBind::MapperBind() = default;

void MapperBind::bind(MyLineEdit *edit, QSignalMapper *mapper, int id, const char *signal)
{
    mapSignal(edit, signal, mapper, id);
}

void MapperBind::bind(QPushButton *button, QSignalMapper *mapper, int id)
{
    mapSignal(button, SIGNAL(clicked()), mapper, id);
}

void MapperBind::bind(QSlider *slider, QSignalMapper *mapper, int id)
{
    mapSignal(slider, SIGNAL(valueChanged(int)), mapper, id);
}

void MapperBind::bind(DSlider *slider, QSignalMapper *mapper, int id, const char *signal)
{
    mapSignal(slider, signal, mapper, id);
}
