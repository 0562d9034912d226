/*
 * Builds synthetic mouse and wheel events and delivers them synchronously to a widget, with global
 * positions mapped from the widget's own coordinates.
 */
#include "inputevents.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButton button)
{
    // A release reports no buttons still held, while a press or move reports the given button as
    // held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void sendWheel(QWidget *widget, QPoint angleDelta, QPoint pixelDelta, Qt::ScrollPhase phase)
{
    // The wheel always turns at the widget's centre.
    const QPoint pos(widget->width() / 2, widget->height() / 2);
    QWheelEvent event(pos, widget->mapToGlobal(pos), pixelDelta, angleDelta, Qt::NoButton, Qt::NoModifier, phase,
                      false);
    QCoreApplication::sendEvent(widget, &event);
}
