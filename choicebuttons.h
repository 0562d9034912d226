#ifndef CHOICEBUTTONS_H
#define CHOICEBUTTONS_H

#include <QList>

class QPushButton;

// A row of choice buttons: every one blue, the chosen one orange (none when
// `chosen` is no index of the row).
void markChosen(const QList<QPushButton *> &buttons, int chosen);

#endif // CHOICEBUTTONS_H
