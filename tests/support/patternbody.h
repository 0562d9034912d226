#ifndef PATTERNBODY_H
#define PATTERNBODY_H

#include <QByteArray>

// A parameter-file body whose bytes differ from the factory values and from each
// other; the zero runs stay zero because they are never read back.
QByteArray patternBody(int seed);

#endif // PATTERNBODY_H
