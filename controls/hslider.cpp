#include "hslider.h"

#include "wheeldelta.h"

#include <QKeyEvent>

HSlider::HSlider(QWidget *parent) : QSlider(parent) {}

void HSlider::focusInEvent(QFocusEvent *event)
{
    focused = true;
    emit InSelected();
    QWidget::focusInEvent(event);
}

void HSlider::focusOutEvent(QFocusEvent *event)
{
    focused = false;
    emit OutSelected();
    QWidget::focusOutEvent(event);
}

// One unit per wheel event, whatever the turn or the single step, and only with
// the focus; never passed on, so the page behind never scrolls.
void HSlider::wheelEvent(QWheelEvent *event)
{
    event->accept();
    const int delta = wheelDelta(event);
    if (!focused || delta == 0)
        return;
    if (delta < 0)
        setValue(value() <= minimum() ? minimum() : value() - 1);
    else
        setValue(value() >= maximum() ? maximum() : value() + 1);
}

void HSlider::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up)
        emit keyPressLeft();
    else if (event->key() == Qt::Key_Down)
        emit keyPressRight();
    else
        QAbstractSlider::keyPressEvent(event);
}
