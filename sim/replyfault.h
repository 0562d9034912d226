#ifndef REPLYFAULT_H
#define REPLYFAULT_H

#include <QByteArray>

#include <functional>

class QRandomGenerator;

// What a noisy line does to one answer: a byte dropped, its last bytes lost, its first
// byte changed, all of it lost, or a byte added anywhere in it, first and last place too. The simulated device and
// its model on a modelled clock both do it this way.
namespace ReplyFault {

enum class Kind { None, DropByte, LoseTail, GarbleFirst, LoseAnswer, InsertByte };

// A number from 0 to bound - 1, so the caller decides where the fault falls.
using Draw = std::function<int(int bound)>;
// Draws from generator, which the caller keeps (seeded, a run repeats).
Draw drawsFrom(QRandomGenerator &generator);

// The answer as the fault leaves it (empty: lost). LoseTail loses 1 to tailMax bytes.
QByteArray apply(Kind kind, QByteArray answer, const Draw &draw, int tailMax = 1);

} // namespace ReplyFault

#endif // REPLYFAULT_H
