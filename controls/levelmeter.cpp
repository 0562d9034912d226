/*
 * Keeps a meter's values inside its range and paints its bars on a fixed 100 x 540 canvas
 * stretched over the widget. paintLevelMeter opens two painters in turn on the same widget: the
 * panel and captions first, then the bars. Each bar is filled with the full colour gradient and
 * then covered from the top by a grey unlit part sized by litFraction.
 */
#include "levelmeter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QWidget>
#include <QtGlobal>

namespace {

const int CanvasWidth = 100;
const int CanvasHeight = 540;
const int BarTop = 20;
// Bars span y 20..500 and are split by 50 segment lines.
const int BarHeight = 480;
const int Segments = 50;
const QColor CaptionColor(210, 210, 210);

// The whole picture is drawn on a fixed canvas stretched over the widget.
void beginCanvas(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setWindow(0, 0, CanvasWidth, CanvasHeight);
}

void paintPanel(QWidget *widget, const LevelMeter &meter, const QVector<LevelMeterBar> &bars)
{
    QPainter painter(widget);
    beginCanvas(painter);
    painter.setPen(QPen(meter.colorBg, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    // The shading changes only between x 85 and 95; the start colour fills to the left of that
    // strip and the end colour to the right.
    QLinearGradient shade(85, 250, 95, 250);
    shade.setColorAt(0, meter.colorBg);
    shade.setColorAt(1, meter.colorBg.darker(140));
    painter.setBrush(shade);
    painter.drawRoundedRect(QRectF(25, 5, 65, 530), 3, 3, Qt::RelativeSize);

    QLinearGradient face(85, 250, 95, 250);
    face.setColorAt(0, meter.colorBg.darker(60));
    face.setColorAt(1, meter.colorBg);
    painter.setBrush(face);
    painter.drawRoundedRect(QRectF(10, 5, 80, 530), 3, 3, Qt::RelativeSize);

    painter.setPen(QPen(CaptionColor, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    QFont font("Microsoft Yahei", 16);
    font.setWeight(75);
    painter.setFont(font);
    for (const LevelMeterBar &bar : bars)
        painter.drawText(QRectF(bar.x, 505, bar.width, 20), Qt::AlignCenter, bar.caption);
}

void paintBars(QWidget *widget, const LevelMeter &meter, const QVector<LevelMeterBar> &bars)
{
    QPainter painter(widget);
    beginCanvas(painter);

    QLinearGradient colours(50, 0, 50, 500);
    colours.setColorAt(0, meter.colorHigh);
    colours.setColorAt(1, meter.colorLow);
    painter.setBrush(colours);
    for (const LevelMeterBar &bar : bars)
        painter.drawRect(QRectF(bar.x, BarTop, bar.width, BarHeight));

    painter.setBrush(QColor(50, 50, 50));
    for (const LevelMeterBar &bar : bars) {
        // With range 0..100 and value 75, the top 120 units stay unlit and 360 units below are
        // lit.
        const double unlit = BarHeight * (1.0 - meter.litFraction(bar.value));
        painter.drawRect(QRectF(bar.x, BarTop, bar.width, unlit));
    }

    painter.setPen(QPen(QColor(70, 70, 70), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    for (int i = 0; i <= Segments; ++i) {
        // This uses integer division: i = 1 gives 480 * 1 / 50 = 9 units above the bar bottom, and
        // i = 50 reaches the bar top at 20.
        const int y = BarTop + BarHeight - i * BarHeight / Segments;
        for (const LevelMeterBar &bar : bars)
            painter.drawLine(bar.x + 1, y, bar.x + bar.width - 1, y);
    }
}

} // namespace

void LevelMeter::setLeftValue(double value)
{
    leftValue = clamped(value);
}

void LevelMeter::setRightValue(double value)
{
    rightValue = clamped(value);
}

void LevelMeter::setMinValue(double value)
{
    // With a range of 0..100, setMinValue(150) gives 100..150 and then pulls both values up to
    // 100.
    if (value > maxValue) {
        minValue = maxValue;
        maxValue = value;
    } else {
        minValue = value;
    }
    reclamp();
}

void LevelMeter::setMaxValue(double value)
{
    if (minValue > value) {
        maxValue = minValue;
        minValue = value;
    } else {
        maxValue = value;
    }
    reclamp();
}

double LevelMeter::litFraction(double value) const
{
    if (!(maxValue > minValue))
        return 0;
    return (value - minValue) / (maxValue - minValue);
}

double LevelMeter::clamped(double value) const
{
    return qBound(minValue, value, maxValue);
}

void LevelMeter::reclamp()
{
    leftValue = clamped(leftValue);
    rightValue = clamped(rightValue);
}

void paintLevelMeter(QWidget *widget, const LevelMeter &meter, const QVector<LevelMeterBar> &bars)
{
    // The order matters: the bar pass paints over the panel.
    paintPanel(widget, meter, bars);
    paintBars(widget, meter, bars);
}
