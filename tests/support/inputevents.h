#ifndef INPUTEVENTS_H
#define INPUTEVENTS_H

#include <QEvent>
#include <QPoint>
#include <Qt>

class QWidget;

// Sends a press, move (button held) or release of the button at pos straight to
// the widget, so a drag needs no window system behind it.
void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
// Sends a wheel turn of the given angle delta (120 a notch) at the widget's centre;
// a touchpad also gives a pixel delta and the phase of its scroll gesture.
void sendWheel(QWidget *widget, QPoint angleDelta, QPoint pixelDelta = QPoint(),
               Qt::ScrollPhase phase = Qt::NoScrollPhase);

#endif // INPUTEVENTS_H
