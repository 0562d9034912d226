#ifndef WHEELDELTA_H
#define WHEELDELTA_H

#include <QWheelEvent>

// The wheel's turn along its main axis: vertical wheels report y, tilt wheels
// and horizontal scrolling report x only.
inline int wheelDelta(const QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    return angle.y() != 0 ? angle.y() : angle.x();
}

#endif // WHEELDELTA_H
