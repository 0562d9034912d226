/*
 * Every setter writes into the shared LevelMeter and then calls update(), so the repaint is only
 * queued and the subclass's paintEvent draws from meter on a later event-loop pass. The two size
 * hints ask for a tall, narrow widget.
 */
#include "levelmeterwidget.h"

// The subclass chooses valueDim; OneVumeter passes 15.
LevelMeterWidget::LevelMeterWidget(int valueDim, QWidget *parent) : QWidget(parent), meter(valueDim) {}

QSize LevelMeterWidget::sizeHint() const
{
    return QSize(100, 540);
}

QSize LevelMeterWidget::minimumSizeHint() const
{
    return QSize(10, 54);
}

void LevelMeterWidget::setColorBg(QColor color)
{
    meter.colorBg = color;
    update();
}

void LevelMeterWidget::setColorValue(QColor color)
{
    meter.colorValue = color;
    update();
}

void LevelMeterWidget::setColorHigh(QColor color)
{
    meter.colorHigh = color;
    update();
}

void LevelMeterWidget::setColorLow(QColor color)
{
    meter.colorLow = color;
    update();
}

void LevelMeterWidget::setValueDim(int dim)
{
    // Stored as given, with no range check here.
    meter.valueDim = dim;
    update();
}

void LevelMeterWidget::setLeftValue(double value)
{
    // update() runs even when the value is unchanged.
    meter.setLeftValue(value);
    update();
}

void LevelMeterWidget::setRightValue(double value)
{
    meter.setRightValue(value);
    update();
}

void LevelMeterWidget::setMinValue(double value)
{
    meter.setMinValue(value);
    update();
}

void LevelMeterWidget::setMaxValue(double value)
{
    meter.setMaxValue(value);
    update();
}
