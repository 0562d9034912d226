#include "onevumeter.h"

OneVumeter::OneVumeter(QWidget *parent) : QWidget(parent) {}

QSize OneVumeter::sizeHint() const
{
    return QSize(100, 540);
}

QSize OneVumeter::minimumSizeHint() const
{
    return QSize(10, 54);
}

void OneVumeter::setColorBg(QColor color)
{
    meter.colorBg = color;
    update();
}

void OneVumeter::setColorValue(QColor color)
{
    meter.colorValue = color;
    update();
}

void OneVumeter::setColorHigh(QColor color)
{
    meter.colorHigh = color;
    update();
}

void OneVumeter::setColorLow(QColor color)
{
    meter.colorLow = color;
    update();
}

void OneVumeter::setValueDim(int dim)
{
    meter.valueDim = dim;
    update();
}

void OneVumeter::setLeftValue(double value)
{
    meter.setLeftValue(value);
    update();
}

void OneVumeter::setRightValue(double value)
{
    meter.setRightValue(value);
    update();
}

void OneVumeter::setMinValue(double value)
{
    meter.setMinValue(value);
    update();
}

void OneVumeter::setMaxValue(double value)
{
    meter.setMaxValue(value);
    update();
}

// The caption waits for the next repaint that something else asks for.
void OneVumeter::setText(QString text)
{
    this->text = text;
}

void OneVumeter::paintEvent(QPaintEvent *)
{
    paintLevelMeter(this, meter, {{20, 60, meter.leftValue, text}});
}
