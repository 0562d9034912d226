/*
 * Sizes an unstyled copy of a button, same text and font.
 */
#include "plainbutton.h"

#include <QPushButton>

QSize plainButtonSize(const QPushButton *button)
{
    QPushButton plain(button->text());
    plain.setFont(button->font());
    return plain.sizeHint();
}
