#ifndef SCREENFONT_H
#define SCREENFONT_H

#include <QFont>

// Pixels that `points` take at the primary screen's logical resolution, truncated.
int screenPixels(int points);

// "Microsoft YaHei" sized in pixels by screenPixels, so text keeps its size
// relative to the fixed-size forms whatever the screen scaling.
QFont screenFont(int points, QFont::Weight weight = QFont::Normal);

#endif // SCREENFONT_H
