#ifndef WHEELDELTA_H
#define WHEELDELTA_H

#include <QWheelEvent>

#include <cstdlib>

// The wheel's turn along its dominant axis: a vertical wheel reports y, a tilt
// wheel x, and a diagonal touchpad stroke whichever way it mostly went (y on a tie).
inline int wheelDelta(const QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    return std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
}

#endif // WHEELDELTA_H
