/*
 * Paints the connect button and its label for the link state, then cuts the button to a square of
 * its smaller side centred on its old rectangle.
 */
#include "linkdisplay.h"

#include <QLabel>
#include <QPushButton>

void ShowLinkState(QPushButton *button, QLabel *label, bool linked, const QString &text)
{
    if (!button || !label)
        return;
    button->setStyleSheet(linked ? QStringLiteral("border-image: url(:/Image/img/on.png);")
                                 : QStringLiteral("border-image: url(:/Image/img/off.png);"));
    label->setText(text);
    label->setStyleSheet(linked ? QStringLiteral("color:#00EE00;")
                                : QStringLiteral("color: rgb(255,140,0);"));
    SquareButton(button);
}

void SquareButton(QPushButton *button) { button->setGeometry(CentredSquare(button->geometry())); }

QRect CentredSquare(const QRect &rect)
{
    const int w = rect.width();
    const int h = rect.height();
    // Example: a 40×100 rectangle gives a 40×40 square moved down by 30; a wider one is centred
    // across instead.
    if (w < h)
        return QRect(rect.x(), rect.y() + (h - w) / 2, w, w);
    return QRect(rect.x() + (w - h) / 2, rect.y(), h, h);
}
