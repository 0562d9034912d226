// The transport's acceptance of what it reads: any bytes as one read from the
// port, matched against each reply pattern the panel waits for.
#include "alldata.h"
#include "framerules.h"
#include "fuzzsupport.h"

#include <QList>

#include <cstdlib>

namespace {
QList<QByteArray> patterns;

void require(bool condition)
{
    if (!condition)
        abort();
}

bool isBlockPattern(const QByteArray &pattern)
{
    return pattern.size() >= 2 && pattern.at(0) == 0x10 && pattern.at(1) >= 1 && pattern.at(1) <= 6;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::quiet();
    for (int block = 0; block <= 7; ++block)
        patterns << AllData::BuildFlag(block, -2);
    patterns << AllData::BuildFlag(2, -1, 6) << AllData::BuildFlag(4, -1, 0x1B) << AllData::BuildFlag(0, 21)
             << AllData::BuildFlag(0, 16) << AllData::BuildFlag(0, 19, 8, 0xFF) << QByteArray();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray read = FuzzSupport::bytes(data, size);
    FrameRules::beginsWholeSet(read);
    for (const QByteArray &pattern : patterns) {
        const int at = FrameRules::acceptedAt(read, pattern);
        require(at >= -1 && at < qMax(read.size(), 1));
        if (at < 0)
            continue;
        // Accepted: a block reply of the full length, or the pattern at that place.
        const bool block = isBlockPattern(pattern) && at == 0 && read.size() >= pattern.size();
        require(block || read.mid(at).startsWith(pattern));
    }
    return 0;
}
