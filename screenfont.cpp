/*
 * Converts point sizes to pixels at the primary screen's logical resolution and builds a
 * fixed-family font of that pixel size.
 */
#include "screenfont.h"

#include <QGuiApplication>
#include <QScreen>

int screenPixels(int points)
{
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
    return static_cast<int>(dpi * points / 72);
}

QFont screenFont(int points, QFont::Weight weight)
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setWeight(weight);
    font.setPixelSize(screenPixels(points));
    return font;
}
