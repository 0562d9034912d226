#ifndef WHEELDELTA_H
#define WHEELDELTA_H

#include <QWheelEvent>

#include <cstdlib>

// A tilt wheel, or a touchpad stroke that went mostly sideways.
inline bool wheelIsHorizontal(const QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    return std::abs(angle.x()) > std::abs(angle.y());
}

// The wheel's turn along its dominant axis: a vertical wheel reports y, a tilt
// wheel x, and a diagonal touchpad stroke whichever way it mostly went (y on a tie).
// A touchpad gesture begins and ends with events that carry no turn, and an event
// with only a pixel delta carries none either: 0, which every handler ignores.
inline int wheelDelta(const QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    return wheelIsHorizontal(event) ? angle.x() : angle.y();
}

#endif // WHEELDELTA_H
