#include "mybutton.h"

#include <QMouseEvent>

MyButton::MyButton(QWidget *parent) : QPushButton(parent) {}

// The second press of a double click is not a click of its own.
void MyButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    emit execClose();
}

// Consumed: the title bar under the button must not start a window drag.
void MyButton::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}
