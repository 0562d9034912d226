#ifndef PLAINBUTTON_H
#define PLAINBUTTON_H

#include <QSize>

class QPushButton;

// The size Qt's own style gives a push button without a style sheet that shows
// the same text in the same font: the room a styled button must leave its text.
QSize plainButtonSize(const QPushButton *button);

#endif // PLAINBUTTON_H
