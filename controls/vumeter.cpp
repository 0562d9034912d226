#include "vumeter.h"

Vumeter::Vumeter(QWidget *parent) : QWidget(parent) {}

QSize Vumeter::sizeHint() const
{
    return QSize(100, 540);
}

QSize Vumeter::minimumSizeHint() const
{
    return QSize(10, 54);
}

void Vumeter::setColorBg(QColor color)
{
    meter.colorBg = color;
    update();
}

void Vumeter::setColorValue(QColor color)
{
    meter.colorValue = color;
    update();
}

void Vumeter::setColorHigh(QColor color)
{
    meter.colorHigh = color;
    update();
}

void Vumeter::setColorLow(QColor color)
{
    meter.colorLow = color;
    update();
}

void Vumeter::setValueDim(int dim)
{
    meter.valueDim = dim;
    update();
}

void Vumeter::setLeftValue(double value)
{
    meter.setLeftValue(value);
    update();
}

void Vumeter::setRightValue(double value)
{
    meter.setRightValue(value);
    update();
}

void Vumeter::setMinValue(double value)
{
    meter.setMinValue(value);
    update();
}

void Vumeter::setMaxValue(double value)
{
    meter.setMaxValue(value);
    update();
}

void Vumeter::paintEvent(QPaintEvent *)
{
    paintLevelMeter(this, meter,
                    {{20, 25, meter.leftValue, QStringLiteral("L")}, {55, 25, meter.rightValue, QStringLiteral("R")}});
}
