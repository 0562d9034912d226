/*
 * DSlider is a QSlider whose wheel steps, handle drags and groove presses stop at a stored limit.
 * A groove press above the current value climbs toward the press in page steps, once at once and
 * then every 100 ms from the timer, until the button is released. Any other press goes to QSlider.
 * Left and Right keys are sent out as signals instead of moving the value. Focus changes are
 * reported as signals too. With ticks on both sides, tick lines are painted behind the slider.
 */
#include "dslider.h"

#include "wheeldelta.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>

// The limit starts at QSlider's own maximum until setMaxValue or setRange replaces it.
DSlider::DSlider(QWidget *parent) : QSlider(parent), limit(maximum()), timer(new QTimer(this))
{
    timer->setInterval(100);
    connect(timer, SIGNAL(timeout()), this, SLOT(timerRead()));
}

void DSlider::setStep(int step)
{
    // Zero or negative steps are ignored, so the wheel step stays positive.
    if (step > 0 && step != this->step)
        this->step = step;
}

void DSlider::setMaxValue(int max)
{
    limit = max;
    QAbstractSlider::setMaximum(max);
}

int DSlider::maxValue() const
{
    return limit;
}

void DSlider::setRange(int min, int max)
{
    limit = max;
    QAbstractSlider::setRange(min, max);
}

void DSlider::timerRead()
{
    // Keeps firing after target is reached, but those calls leave the value unchanged; only the
    // mouse release stops the timer.
    setValue(qMin(target, value() + pageStep()));
}

void DSlider::focusInEvent(QFocusEvent *event)
{
    emit InSelected();
    QWidget::focusInEvent(event);
}

void DSlider::focusOutEvent(QFocusEvent *event)
{
    emit OutSelected();
    QWidget::focusOutEvent(event);
}

// Acts without the focus, but is never passed on, so the editor never scrolls.
void DSlider::wheelEvent(QWheelEvent *event)
{
    event->accept();
    const int delta = wheelDelta(event);
    if (delta < 0)
        setValue(value() - step);
    else if (delta > 0)
        setValue(value() + step > limit ? limit : value() + step);
}

void DSlider::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left)
        emit keyPressLeft();
    else if (event->key() == Qt::Key_Right)
        emit keyPressRight();
    else
        QAbstractSlider::keyPressEvent(event);
}

int DSlider::axisCoordinate(const QPoint &point) const
{
    return orientation() == Qt::Horizontal ? point.x() : point.y();
}

// The mapping QSlider uses itself, so a drag keeps the handle under the pointer.
int DSlider::valueAtPixel(int pixel) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    int start, span;
    if (orientation() == Qt::Horizontal) {
        start = groove.x();
        // Span is the groove length minus the handle length, the distance the handle's leading
        // edge can travel. A groove with x 0 and right 99 and a handle 10 wide gives span 90, so
        // pixel 45 maps to the middle of the range.
        span = groove.right() - handle.width() + 1 - start;
    } else {
        start = groove.y();
        span = groove.bottom() - handle.height() + 1 - start;
    }
    return QStyle::sliderValueFromPosition(minimum(), maximum(), pixel - start, span, option.upsideDown);
}

void DSlider::mousePressEvent(QMouseEvent *event)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QPoint point = event->pos();
    pressedControl = style()->hitTestComplexControl(QStyle::CC_Slider, &option, point, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const bool horizontal = orientation() == Qt::Horizontal;

    if (pressedControl == QStyle::SC_SliderHandle) {
        // Distance from the handle's leading edge to the press; mouseMoveEvent subtracts it so the
        // handle does not jump under the pointer.
        grabOffset = axisCoordinate(point) - (horizontal ? handle.left() : handle.top());
    } else if (pressedControl == QStyle::SC_SliderGroove) {
        const int handleStart = horizontal ? handle.left() : handle.top();
        // The press point is shifted by the handle's half length, so target is the value that
        // would centre the handle on the press.
        target = valueAtPixel(axisCoordinate(point) + handleStart - axisCoordinate(handle.center()));
        if (value() < target) {
            // Climb toward the press in page steps, never past the limit.
            if (target > limit)
                target = limit;
            setValue(qMin(target, value() + pageStep()));
            timer->start(100);
            return;
        }
    }
    // Presses below the current value, and presses off the groove or handle, get QSlider's default
    // handling.
    QSlider::mousePressEvent(event);
}

void DSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (pressedControl != QStyle::SC_SliderHandle) {
        // Ignored so the parent widget receives drags that did not start on the handle.
        event->ignore();
        return;
    }
    event->accept();
    setSliderPosition(qMin(valueAtPixel(axisCoordinate(event->pos()) - grabOffset), limit));
}

void DSlider::mouseReleaseEvent(QMouseEvent *event)
{
    timer->stop();
    QSlider::mouseReleaseEvent(event);
}

void DSlider::paintEvent(QPaintEvent *event)
{
    if (tickPosition() == QSlider::TicksBothSides) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
        const int w = width();
        // Nine lines are spaced evenly from y 5 to height minus 5; a height of 90 gives a gap of
        // 10 and lines at 5, 15 and so on up to 85.
        const float gap = (height() - 10) / 8.0f;
        QPainter painter(this);
        for (int k = 0; k <= 8; ++k) {
            const int y = int(5 + gap * k);
            if (k % 2 == 0) {
                painter.setPen(QPen(QColor(150, 150, 150), 1));
                painter.drawLine(1, y, groove.left() - 5, y);
                painter.drawLine(groove.left() + 10, y, w - 1, y);
            } else {
                painter.setPen(QPen(QColor(100, 100, 100), 1));
                painter.drawLine(1, y, groove.left() - 10, y);
                painter.drawLine(groove.right() + 11, y, w - 1, y);
            }
        }
    }
    // Painted after the tick lines so the groove and handle sit on top of them.
    QSlider::paintEvent(event);
}
