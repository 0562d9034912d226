#include "alldata.h"

#include "debuglog.h"
#include "inputunits.h"

#include <QtGlobal>

#include <limits>
#include <utility>

namespace {
// Bands of each record that the body carries, in body order.
struct BandRun
{
    int page;
    int bands;
};

// The values of a field that its page can show as they are; the page's slider
// holds anything else at the nearer end. Fields shown as on/off, and those no
// page shows, take any value.
struct Range
{
    int low;
    int high;
};
constexpr Range Any{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
constexpr Range Volume{0, 80};
constexpr Range MusicLimitSteps{0, 6};
constexpr Range MicLowCutIndex{0, 155};   // 20..200 Hz
constexpr Range MicHCurveSteps{0, 3};
constexpr Range EffectLowCutIndex{0, 472}; // 20..1001 Hz
constexpr Range EffectHighCutSteps{0, InputUnits::HighCutMaxStep};
// The rows of the two effect panels; the echo + echo panel has no row for its last two values.
const Range Effect1Ranges[10] = {{0, 15}, {0, 15}, {0, 80}, {0, 80}, {0, 100}, {0, 127}, {0, 100}, {0, 127}, Any, Any};
const Range Effect2Ranges[10] = {{0, 15}, {0, 15}, {0, 80}, {0, 80}, {0, 60}, {0, 60}, {0, 60}, {0, 40}, {0, 100}, {0, 100}};
// A band as its editor and chart show it: -12..+12 dB, Q 0.3..15, 20..20000 Hz.
const Range GainBytes{AllData::GainToByte(AllData::MinGain), AllData::GainToByte(AllData::MaxGain)};
const Range QBytes{AllData::QToByte(AllData::MinQ), AllData::QToByte(AllData::MaxQ)};
const Range FreqIndexes{AllData::FreqToIndex(AllData::LowestFreq), AllData::FreqToIndex(AllData::HighestFreq)};

const BandRun Music{0, 10}, Centre{3, 3}, Subwoofer{4, 3}, Microphone{1, 10}, Effect{2, 3}, Rear{5, 5};

// The body's fields in order, each with what its page can show, handed to a
// visitor that writes, reads or settles them.
template <class Visitor>
void visitBody(Visitor &v)
{
    v.bands(Music);
    v.byte(AllData::MusicLimit, MusicLimitSteps);
    v.reserved(13);
    v.byte(AllData::CentreMusicVolume, Volume);
    v.byte(AllData::CentreMicVolume, Volume);
    v.byte(AllData::CentreEffectSwitch, Any);
    v.bands(Centre);
    // 0..255 is 20..400 Hz, the subwoofer page's whole cut range.
    v.byte(AllData::SubLowCut, Any);
    v.byte(AllData::SubHighCut, Any);
    v.bands(Subwoofer);
    v.byte(AllData::SubVolume, Volume);
    v.byte(AllData::MicSubVolume, Volume);
    v.byte(AllData::SubPhase, Any);
    v.reserved(2);
    v.bands(Microphone);
    v.byte(AllData::MicLowCut, MicLowCutIndex);
    v.byte(AllData::MicHCurve, MicHCurveSteps);
    v.bands(Effect);
    for (int i = 0; i < 10; ++i)
        v.byte(AllData::Effect1Values[i], Effect1Ranges[i]);
    for (int i = 0; i < 10; ++i)
        v.byte(AllData::Effect2Values[i], Effect2Ranges[i]);
    v.word(AllData::EchoLowCut, EffectLowCutIndex);
    v.word(AllData::EchoHighCut, EffectHighCutSteps);
    v.word(AllData::ReverbLowCut, EffectLowCutIndex);
    v.word(AllData::ReverbHighCut, EffectHighCutSteps);
    v.byte(AllData::EffectMode, Any);
    v.bands(Rear);
    v.signedByte(AllData::RearValue1, Any);
    v.signedByte(AllData::RearValue2, Any);
    v.signedByte(AllData::RearValue3, Any);
    v.signedByte(AllData::RearVolume, Volume);
    v.signedByte(AllData::RearPhase, Any);
}

class BodyWriter
{
public:
    void byte(int value, Range = Any) { bytes.append(static_cast<char>(value & 0xFF)); }
    void signedByte(int value, Range range) { byte(value, range); }
    void word(int value, Range = Any)
    {
        byte(value >> 8);
        byte(value);
    }
    void reserved(int count) { bytes.append(QByteArray(count, '\0')); }
    void bands(const BandRun &run)
    {
        const EQ_Channel &r = AllData::EQ[run.page];
        for (int i = 0; i < run.bands; ++i)
            byte(AllData::GainToByte(r.Gain[i]));
        for (int i = 0; i < run.bands; ++i)
            byte(AllData::QToByte(r.Q[i]));
        for (int i = 0; i < run.bands; ++i)
            word(AllData::FreqToIndex(static_cast<int>(r.Freq[i])));
    }
    QByteArray bytes;
};

// Walks a whole body and stores only the fields that lie within body bytes first..last.
class BodyReader
{
public:
    BodyReader(QByteArray body, int first, int last) : body(std::move(body)), first(first), last(last) {}
    void byte(int &target, Range)
    {
        if (take(1))
            target = at(pos - 1);
    }
    void signedByte(int &target, Range)
    {
        if (take(1))
            target = static_cast<signed char>(at(pos - 1));
    }
    void word(int &target, Range)
    {
        if (take(2))
            target = at(pos - 2) << 8 | at(pos - 1);
    }
    void reserved(int count) { pos += count; }
    void bands(const BandRun &run)
    {
        EQ_Channel &r = AllData::EQ[run.page];
        for (int i = 0; i < run.bands; ++i)
            if (take(1))
                r.Gain[i] = AllData::ByteToGain(at(pos - 1));
        for (int i = 0; i < run.bands; ++i)
            if (take(1))
                r.Q[i] = AllData::ByteToQ(at(pos - 1));
        for (int i = 0; i < run.bands; ++i)
            if (take(2))
                r.Freq[i] = static_cast<float>(AllData::IndexToFreq(at(pos - 2) << 8 | at(pos - 1)));
    }

private:
    // Moves past a field of size bytes; true when the whole field is in range.
    bool take(int size)
    {
        pos += size;
        return pos - size >= first && pos - 1 <= last;
    }
    int at(int offset) const { return AllData::ReplyByte(body, offset); }

    const QByteArray body;
    const int first;
    const int last;
    int pos = 0;
};

// Holds each field of a body within its range, in place; reserved bytes become 0.
class BodySettler
{
public:
    explicit BodySettler(QByteArray &body) : body(body) {}
    void byte(int &, Range range) { hold(1, at(pos), range); }
    void signedByte(int &, Range range) { hold(1, static_cast<signed char>(at(pos)), range); }
    void word(int &, Range range) { hold(2, at(pos) << 8 | at(pos + 1), range); }
    void reserved(int count)
    {
        for (int i = 0; i < count; ++i)
            put(pos++, 0);
    }
    void bands(const BandRun &run)
    {
        for (int i = 0; i < run.bands; ++i)
            hold(1, at(pos), GainBytes);
        for (int i = 0; i < run.bands; ++i)
            hold(1, at(pos), QBytes);
        for (int i = 0; i < run.bands; ++i)
            hold(2, at(pos) << 8 | at(pos + 1), FreqIndexes);
    }

private:
    void hold(int size, int value, Range range)
    {
        const int held = qBound(range.low, value, range.high);
        if (size == 2)
            put(pos++, held >> 8);
        put(pos++, held);
    }
    int at(int offset) const { return AllData::ReplyByte(body, offset); }
    void put(int offset, int value) { body[offset] = static_cast<char>(value & 0xFF); }

    QByteArray &body;
    int pos = 0;
};
} // namespace

QByteArray AllData::SerializeFileData()
{
    BodyWriter w;
    visitBody(w);
    LOG_HERE << "size" << w.bytes.size();
    return w.bytes;
}

QByteArray AllData::SettledBody(const QByteArray &body)
{
    QByteArray settled = body.left(BodySize);
    settled.append(QByteArray(BodySize - settled.size(), '\0'));
    BodySettler s(settled);
    visitBody(s);
    return settled;
}

int AllData::ReplyByte(const QByteArray &bytes, int index)
{
    return index >= 0 && index < bytes.size() ? static_cast<unsigned char>(bytes.at(index)) : 0;
}

void AllData::ParseFileData(QByteArray body)
{
    if (body.size() < BodySize)
        return;
    ParseBodyPart(body, 0, 0, BodySize - 1);
}

void AllData::ParseBodyPart(const QByteArray &bytes, int start, int first, int last)
{
    QByteArray body(BodySize, '\0');
    for (int i = qMax(first, 0); i <= last && i < BodySize; ++i)
        body[i] = static_cast<char>(ReplyByte(bytes, start + i - first));
    BodyReader r(SettledBody(body), first, last);
    visitBody(r);
}
