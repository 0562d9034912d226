#include "alldata.h"

#include <cmath>
#include <initializer_list>

namespace {
char lowByte(long long value) { return static_cast<char>(value & 0xFF); }
long long truncated(double value) { return static_cast<long long>(std::trunc(value)); }

// The low byte of each value.
QByteArray bytesOf(std::initializer_list<long long> values)
{
    QByteArray bytes;
    for (long long value : values)
        bytes.append(lowByte(value));
    return bytes;
}

// Appends the check byte: the low eight bits of the sum of the payload so far.
void appendSum(QByteArray &payload)
{
    unsigned sum = 0;
    for (char byte : payload)
        sum += static_cast<unsigned char>(byte);
    payload.append(lowByte(sum));
}

QByteArray framed(QByteArray payload)
{
    return AllData::WrapFrame(payload.size(), payload.constData());
}

QByteArray head()
{
    return QByteArray(reinterpret_cast<const char *>(FrameHead), sizeof FrameHead);
}
} // namespace

QByteArray AllData::WrapFrame(int length, const char *bytes)
{
    QByteArray frame = head();
    frame.append(lowByte(length));
    frame.append(bytes, length);
    return frame;
}

QByteArray AllData::ReadBlockFrame(int block)
{
    const char payload[] = {0x00, 0x00, 0x10, lowByte(block), 0x08};
    return WrapFrame(sizeof payload, payload);
}

int AllData::BlockReplyLength(int block)
{
    static const int lengths[6] = {90, 44, 43, 44, 33, 27};
    return block >= 1 && block <= 6 ? lengths[block - 1] : 2;
}

QByteArray AllData::BuildData(int type, int a, int b, float v, float w, int e, int, int, int)
{
    QByteArray payload;
    switch (type) {
    case 19: // a setting: group, item, value
        payload = bytesOf({a, b, truncated(v)});
        appendSum(payload);
        return framed(payload);
    case 20: { // a 16-bit setting, high byte first
        const long long value = truncated(v);
        payload = bytesOf({a, b, value >> 8, value});
        appendSum(payload);
        return framed(payload);
    }
    case 3: { // one equaliser band: group, band, Q, gain, frequency index
        const int index = FreqToIndex(e);
        payload = bytesOf({a, 0x01, b, QToByte(v), GainToByte(w),
                   index >> 8, index});
        appendSum(payload);
        return framed(payload);
    }
    case 21: // factory reset
        payload = bytesOf({a, b});
        appendSum(payload);
        return framed(payload);
    case 23: // effect mode
        payload = bytesOf({0x04, a, b});
        appendSum(payload);
        return framed(payload);
    case 24: // mode preset recall
        payload = bytesOf({a, b, 0x10, truncated(v), 0x08});
        return framed(payload);
    case -1: // link hello and disconnect
        payload = bytesOf({a, b});
        return framed(payload);
    case -2:
        return ReadBlockFrame(a);
    case 16: // upload of a loaded parameter file: 0xC4 counts the body after 0x13
        return head() + QByteArray("\xC4\x13", 2) + LoadedFile;
    default:
        return QByteArray();
    }
}

QByteArray AllData::BuildFlag(int type, int kind, int a, int b)
{
    // The acknowledgement of a setting contains 0x35 0x82 and two bytes naming it.
    const auto acknowledgement = [](int x, int y) {
        return QByteArray("\x35\x82", 2) + lowByte(x) + lowByte(y);
    };
    // The kind is one byte: 253, 254 and 255 are the kinds -3, -2 and -1.
    switch (static_cast<signed char>(kind & 0xFF)) {
    case 19:
    case 23:
    case 24:
        return acknowledgement(a, b);
    case 21:
        return acknowledgement(0x08, 0xFF);
    case 16:
        return acknowledgement(0x13, 0xC4);
    case -1:
        return acknowledgement(type, a);
    case -2: {
        // A block reply is recognised by its first two bytes and its length;
        // the filler gives the pattern that length.
        QByteArray pattern;
        pattern.append(0x10);
        pattern.append(lowByte(type));
        pattern.append(QByteArray(BlockReplyLength(type) - 2, 0x01));
        return pattern;
    }
    default:
        return QByteArray();
    }
}
