#ifndef TEXTCONTRAST_H
#define TEXTCONTRAST_H

#include <QList>
#include <QPair>
#include <QString>

class QWidget;

// Contrast ratio (1 to 21, as the web's accessibility guidelines count it) of each
// text a shown window renders: its enabled labels, buttons and combo boxes with text. Each
// is measured on the window's own rendering, inside a button's frame: the background
// of a pixel row is its commonest colour, the text the colour that stands out most
// from its row, and the ratio is the text's against the worst background of the
// rows it is written in.
QList<QPair<QString, double>> renderedTextContrasts(QWidget *window);

#endif // TEXTCONTRAST_H
