/*
 * Runs a round gauge widget plus two pure helpers for its input. Presses and drags map the pointer
 * through gaugeValueAt, and the wheel goes through gaugeWheelValue; both end in setValue, which
 * drops out-of-range values, so a press in the free sector changes nothing. Entering and leaving
 * restart a 0..10 animation whose steps resize the discs. paintEvent draws on a centred 200-unit
 * square: background, ring, discs, then pointer and readout.
 */
#include "gaugeprogressbar.h"

#include "alldata.h"
#include "setifchanged.h"
#include "wheeldelta.h"

#include <QEasingCurve>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QPropertyAnimation>
#include <QTime>
#include <QWheelEvent>
#include <QtMath>

#include <cstdlib>

namespace {

// gaugeWheelValue treats a range of exactly 20..20000 as a frequency scale.
const int LowestHz = 20;
const int HighestHz = 20000;

} // namespace

std::optional<double> gaugeValueAt(QPoint pos, QSize size, double minValue, double maxValue, int startAngle,
                                   int endAngle)
{
    const double span = 360 - startAngle - endAngle;
    if (span <= 0)
        return std::nullopt;
    const int cx = (size.width() - 1) / 2;
    const int cy = (size.height() - 1) / 2;
    // Degrees from straight up, positive toward the left; turned into degrees
    // clockwise from six o'clock, where the scale starts.
    const double fromTop = qRadiansToDegrees(std::atan2(double(cx - pos.x()), double(cy - pos.y())));
    const double fromBottom = 180 - fromTop;
    return minValue + (maxValue - minValue) * (fromBottom - startAngle) / span;
}

double gaugeWheelValue(double value, double minValue, double maxValue, bool up)
{
    // On the frequency scale a step moves one index through AllData's index mapping, and the two
    // ends return the exact bounds.
    if (minValue == LowestHz && maxValue == HighestHz) {
        const int index = AllData::FreqToIndex(static_cast<int>(value));
        if (!up && index <= 0)
            return LowestHz;
        if (up && index >= AllData::FreqToIndex(HighestHz))
            return HighestHz;
        return AllData::IndexToFreq(index + (up ? 1 : -1));
    }
    return qBound(minValue, value + (up ? 1 : -1), maxValue);
}

GaugeProgressBar::GaugeProgressBar(QWidget *parent)
    : QWidget(parent), radiusAnimation(new QPropertyAnimation(this, QByteArray(), this))
{
    const QTime now = QTime::currentTime();
    std::srand(static_cast<unsigned>(now.msec() + 1000 * now.second()));

    // The animation has no target property, so its only effect is the valueChanged steps 0..10
    // over 300 ms, which updateRadius turns into radii.
    radiusAnimation->setStartValue(0);
    radiusAnimation->setEndValue(10);
    radiusAnimation->setDuration(300);
    connect(radiusAnimation, &QPropertyAnimation::valueChanged, this, &GaugeProgressBar::updateRadius);

    setFont(QFont("Arial", 9));
}

QSize GaugeProgressBar::sizeHint() const
{
    return QSize(200, 200);
}

QSize GaugeProgressBar::minimumSizeHint() const
{
    return QSize(20, 20);
}

void GaugeProgressBar::setEasingCurve()
{
    radiusAnimation->setEasingCurve(static_cast<QEasingCurve::Type>(std::rand() % 40));
}

void GaugeProgressBar::updateRadius(QVariant radius)
{
    const int step = radius.toInt();
    if (hover) {
        // Hovering shrinks the discs from 85/80 to 75/70 and leaving grows them back, so the
        // visible ring widens from 10 to 20 units and back.
        coverRadius = 85 - step;
        innerRadius = 80 - step;
    } else {
        coverRadius = 75 + step;
        innerRadius = 70 + step;
    }
    update();
}

void GaugeProgressBar::setRange(double minValue, double maxValue)
{
    if (!(minValue < maxValue))
        return;
    this->minValue = minValue;
    this->maxValue = maxValue;
    // Keep the value on the new scale so the ring never shows a fraction beyond it.
    const double kept = qBound(minValue, value, maxValue);
    if (kept != value)
        storeValue(kept);
    update();
}

void GaugeProgressBar::setRange(int minValue, int maxValue)
{
    setRange(double(minValue), double(maxValue));
}

// A minimum at or above the current maximum is ignored rather than swapping the bounds.
void GaugeProgressBar::setMinValue(double minValue)
{
    if (minValue < maxValue)
        setRange(minValue, maxValue);
}

void GaugeProgressBar::setMaxValue(double maxValue)
{
    if (maxValue > minValue)
        setRange(minValue, maxValue);
}

void GaugeProgressBar::setValue(double value)
{
    // Drops NaN, out-of-range and repeated values, so valueChanged fires only on a real change.
    if (!(value >= minValue && value <= maxValue) || value == this->value)
        return;
    storeValue(value);
    update();
}

void GaugeProgressBar::setValue(int value)
{
    setValue(double(value));
}

void GaugeProgressBar::storeValue(double value)
{
    this->value = value;
    // The signal carries the value cut to int: 12.7 is sent as 12.
    emit valueChanged(static_cast<int>(value));
}

void GaugeProgressBar::setPrecision(int precision)
{
    // Precisions above 3 are ignored; here and in the setters below, a repaint follows only when
    // setIfChanged returns true.
    if (precision <= 3 && setIfChanged(this->precision, precision))
        update();
}

void GaugeProgressBar::setStartAngle(int startAngle)
{
    if (setIfChanged(this->startAngle, startAngle))
        update();
}

void GaugeProgressBar::setEndAngle(int endAngle)
{
    if (setIfChanged(this->endAngle, endAngle))
        update();
}

void GaugeProgressBar::setBgColor(QColor bgColor)
{
    if (setIfChanged(this->bgColor, bgColor))
        update();
}

void GaugeProgressBar::setProgressColor(QColor progressColor)
{
    if (setIfChanged(this->progressColor, progressColor))
        update();
}

void GaugeProgressBar::setProgressBgColor(QColor progressBgColor)
{
    if (setIfChanged(this->progressBgColor, progressBgColor))
        update();
}

void GaugeProgressBar::setCircleColorStart(QColor circleColorStart)
{
    if (setIfChanged(this->circleColorStart, circleColorStart))
        update();
}

void GaugeProgressBar::setCircleColorEnd(QColor circleColorEnd)
{
    if (setIfChanged(this->circleColorEnd, circleColorEnd))
        update();
}

void GaugeProgressBar::setTextColor(QColor textColor)
{
    if (setIfChanged(this->textColor, textColor))
        update();
}

void GaugeProgressBar::setShowPointer(bool showPointer)
{
    if (setIfChanged(this->showPointer, showPointer))
        update();
}

void GaugeProgressBar::setShowValue(bool showValue)
{
    if (setIfChanged(this->showValue, showValue))
        update();
}

void GaugeProgressBar::setPointerStyle(PointerStyle pointerStyle)
{
    if (setIfChanged(this->pointerStyle, pointerStyle))
        update();
}

void GaugeProgressBar::mousePressEvent(QMouseEvent *event)
{
    pressed = true;
    // A press sets the value at once; pressed then lets moves keep setting it until release.
    setValueAt(event->localPos().toPoint());
}

void GaugeProgressBar::mouseMoveEvent(QMouseEvent *event)
{
    if (pressed)
        setValueAt(event->localPos().toPoint());
}

void GaugeProgressBar::mouseReleaseEvent(QMouseEvent *)
{
    pressed = false;
}

void GaugeProgressBar::setValueAt(QPoint pos)
{
    // There is no value when the scale has no extent, and values outside the range are dropped by
    // setValue.
    if (const auto at = gaugeValueAt(pos, size(), minValue, maxValue, startAngle, endAngle))
        setValue(*at);
}

void GaugeProgressBar::wheelEvent(QWheelEvent *event)
{
    const int delta = wheelDelta(event);
    // Only the sign of the delta counts, so each event makes one step.
    if (delta != 0)
        setValue(gaugeWheelValue(value, minValue, maxValue, delta > 0));
}

void GaugeProgressBar::enterEvent(QEvent *)
{
    restartRadiusAnimation(true);
}

void GaugeProgressBar::leaveEvent(QEvent *)
{
    restartRadiusAnimation(false);
}

void GaugeProgressBar::restartRadiusAnimation(bool hover)
{
    this->hover = hover;
    // Stopping first restarts from step 0 even mid-run, so leaving early snaps the discs to 75/70
    // before they grow.
    radiusAnimation->stop();
    radiusAnimation->start();
}

// Degrees the scale covers; angles that leave no room give an empty scale.
double GaugeProgressBar::scaleDegrees() const
{
    return qMax(0, 360 - startAngle - endAngle);
}

double GaugeProgressBar::fraction() const
{
    // setRange keeps maxValue above minValue, so the division is never by zero.
    return (value - minValue) / (maxValue - minValue);
}

void GaugeProgressBar::paintEvent(QPaintEvent *)
{
    const int side = qMin(width(), height());
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    // The 200 logical units fit the shorter side, which keeps the gauge round in any widget shape.
    painter.scale(side / 200.0, side / 200.0);
    painter.setPen(Qt::NoPen);

    painter.setBrush(bgColor);
    painter.drawEllipse(QRectF(-99, -99, 198, 198));
    drawRing(painter);
    drawDiscs(painter);
    if (showPointer)
        drawPointer(painter);
    if (showValue)
        drawValue(painter);
}

// Qt counts angles counter-clockwise from three o'clock; the scale runs
// clockwise from six o'clock turned by the start angle.
void GaugeProgressBar::drawRing(QPainter &painter)
{
    const QRectF ring(-95, -95, 190, 190);
    const double span = scaleDegrees();
    const double done = span * fraction();
    // In Qt, 270 is six o'clock, negative spans run clockwise, and angles are in sixteenths of a
    // degree. With start 45, span 270 and half the range, done is 135 and the sweep runs from 225
    // to 90, which is twelve o'clock.
    const double start = 270 - startAngle;
    painter.setBrush(progressColor);
    painter.drawPie(ring, int(start * 16), int(-done * 16));
    painter.setBrush(progressBgColor);
    // The background pie starts where the value pie ends and fills the rest of the scale.
    painter.drawPie(ring, int((start - done) * 16), int(-(span - done) * 16));
}

void GaugeProgressBar::drawDiscs(QPainter &painter)
{
    painter.setBrush(bgColor);
    // The cover disc hides the centre of the pies, leaving only a ring between its radius and 95.
    painter.drawEllipse(QPointF(0, 0), coverRadius, coverRadius);

    QLinearGradient shade(0, -innerRadius, 0, innerRadius);
    shade.setColorAt(0, circleColorStart);
    shade.setColorAt(1, circleColorEnd);
    painter.setBrush(shade);
    painter.drawEllipse(QPointF(0, 0), innerRadius, innerRadius);
}

// Each shape is defined pointing straight down from the centre.
void GaugeProgressBar::drawPointer(QPainter &painter)
{
    painter.save();
    // Rotating clockwise by the start plus the covered degrees aligns the shape with the end of
    // the value pie; in the example above, 45 + 135 = 180 points it up.
    painter.rotate(startAngle + scaleDegrees() * fraction());
    painter.setBrush(progressColor);
    const double r = innerRadius;
    const QPolygonF needle({QPointF(-8, 0), QPointF(8, 0), QPointF(0, r - 15)});
    const double hub = (r - 15) / 4;
    switch (pointerStyle) {
    case PointerStyle_Circle:
        painter.drawEllipse(QPointF(0, r - 30), 15, 15);
        break;
    case PointerStyle_Indicator:
        painter.drawConvexPolygon(needle);
        painter.drawEllipse(QPointF(0, 0), hub, hub);
        break;
    case PointerStyle_IndicatorR:
        painter.setPen(QPen(progressColor, 1));
        painter.drawConvexPolygon(needle);
        painter.setPen(QPen(progressColor, 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, 0), QPointF(0, r - 15));
        painter.drawEllipse(QPointF(0, 0), hub, hub);
        break;
    case PointerStyle_Triangle:
        painter.drawConvexPolygon(QPolygonF({QPointF(-10, r - 25), QPointF(10, r - 25), QPointF(0, r - 5)}));
        break;
    }
    painter.restore();
}

void GaugeProgressBar::drawValue(QPainter &painter)
{
    QFont font;
    font.setWeight(75);
    // The readout is larger when no pointer shares the centre.
    font.setPixelSize(showPointer ? 50 : 85);
    painter.setFont(font);
    painter.setPen(textColor);
    painter.drawText(QRectF(-100, -100, 200, 200), Qt::AlignCenter, QString::number(value, 'f', precision));
}
