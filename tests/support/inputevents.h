#ifndef INPUTEVENTS_H
#define INPUTEVENTS_H

#include <QEvent>
#include <QPoint>

class QWidget;

// Sends a press, move (button held) or release of the button at pos straight to
// the widget, so a drag needs no window system behind it.
void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
// Sends a wheel turn of the given angle delta (120 a notch) at the widget's centre.
void sendWheel(QWidget *widget, QPoint angleDelta);

#endif // INPUTEVENTS_H
