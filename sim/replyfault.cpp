/*
 * Returns a copy of an answer with one fault applied, each place or value taken from the caller's
 * Draw.
 */
#include "replyfault.h"

#include <QRandomGenerator>

ReplyFault::Draw ReplyFault::drawsFrom(QRandomGenerator &generator)
{
    // The generator is held by reference and must outlive the Draw; a bound of 0 or less gives 0
    // without a draw.
    return [&generator](int bound) { return bound > 0 ? int(generator.bounded(bound)) : 0; };
}

QByteArray ReplyFault::apply(Kind kind, QByteArray answer, const Draw &draw, int tailMax)
{
    switch (kind) {
    case Kind::None:
        break;
    case Kind::DropByte:
        answer.remove(draw(answer.size()), 1);
        break;
    case Kind::LoseTail:
        // At least one byte is kept: a 5-byte answer with tailMax 8 and a draw of 6 would lose 7,
        // capped to 4.
        answer.chop(qMin(1 + draw(tailMax), answer.size() - 1));
        break;
    case Kind::GarbleFirst:
        // XOR with 1 to 255, so the first byte always changes.
        answer[0] = static_cast<char>(answer.at(0) ^ (1 + draw(255)));
        break;
    case Kind::LoseAnswer:
        return QByteArray();
    case Kind::InsertByte: {
        // Drawn one after the other, so a run replays the same whatever the compiler.
        const int at = draw(answer.size() + 1);
        const char byte = static_cast<char>(draw(256));
        answer.insert(at, byte);
        break;
    }
    }
    return answer;
}
