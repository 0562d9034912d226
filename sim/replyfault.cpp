#include "replyfault.h"

#include <QRandomGenerator>

ReplyFault::Draw ReplyFault::drawsFrom(QRandomGenerator &generator)
{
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
        answer.chop(qMin(1 + draw(tailMax), answer.size() - 1));
        break;
    case Kind::GarbleFirst:
        answer[0] = static_cast<char>(answer.at(0) ^ (1 + draw(255)));
        break;
    case Kind::LoseAnswer:
        return QByteArray();
    case Kind::InsertByte:
        answer.insert(1 + draw(answer.size() - 1), static_cast<char>(draw(256)));
        break;
    }
    return answer;
}
