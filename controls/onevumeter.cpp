#include "onevumeter.h"

OneVumeter::OneVumeter(QWidget *parent) : LevelMeterWidget(15, parent) {}

// The caption waits for the next repaint that something else asks for.
void OneVumeter::setText(QString text)
{
    this->text = text;
}

void OneVumeter::paintEvent(QPaintEvent *)
{
    paintLevelMeter(this, meter, {{20, 60, meter.leftValue, text}});
}
