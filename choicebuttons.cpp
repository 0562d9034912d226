/*
 * Resets every button in a row to the normal style, then marks the chosen index, when in range, as
 * selected.
 */
#include "choicebuttons.h"

#include "alldata.h"

#include <QPushButton>

void markChosen(const QList<QPushButton *> &buttons, int chosen)
{
    for (QPushButton *button : buttons)
        button->setStyleSheet(AllData::NormalStyle);
    if (chosen >= 0 && chosen < buttons.size())
        buttons.at(chosen)->setStyleSheet(AllData::SelectStyle);
}
