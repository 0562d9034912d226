#ifndef PATTERNBODY_H
#define PATTERNBODY_H

#include <QByteArray>

class MainView;

// A parameter-file body whose bytes differ from the factory values and from each
// other, every field within what its page can show and the reserved bytes 0, so
// it is stored, saved and loaded as it is.
QByteArray patternBody(int seed);

// The body the store holds after the pages, built on the body `start`, were refreshed
// from `body`: a page holds each value within its control's range and stores that.
QByteArray settledBody(MainView *view, const QByteArray &start, const QByteArray &body);

#endif // PATTERNBODY_H
