#ifndef LINKDISPLAY_H
#define LINKDISPLAY_H

#include <QRect>
#include <QString>

class QLabel;
class QPushButton;

// The control panel's link display: the connect button shows the link by its
// image (on.png when linked, off.png otherwise), the label under it by text and
// colour (green when linked, orange otherwise).
void ShowLinkState(QPushButton *button, QLabel *label, bool linked, const QString &text);
// Makes the button a square of its smaller side, centred on its old rectangle.
void SquareButton(QPushButton *button);
QRect CentredSquare(const QRect &rect);

#endif // LINKDISPLAY_H
