#include "alldata.h"

#include "debuglog.h"

namespace {
// Bands of each record that the body carries, in body order.
struct BandRun
{
    int page;
    int bands;
};

class BodyWriter
{
public:
    void byte(int value) { bytes.append(static_cast<char>(value & 0xFF)); }
    void word(int value)
    {
        byte(value >> 8);
        byte(value);
    }
    void zeros(int count) { bytes.append(QByteArray(count, '\0')); }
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

// Reads body bytes from a buffer that holds them from any position on, and
// stores only the fields that lie within the range the buffer carries.
// A byte past the buffer's end reads as 0.
class BodyReader
{
public:
    BodyReader(const QByteArray &bytes, int start, int first, int last)
        : bytes(bytes), shift(start - first), pos(0), first(first), last(last)
    {
    }
    void byte(int &target)
    {
        if (take(1))
            target = at(pos - 1);
    }
    void signedByte(int &target)
    {
        if (take(1))
            target = static_cast<signed char>(at(pos - 1));
    }
    void word(int &target)
    {
        if (take(2))
            target = at(pos - 2) << 8 | at(pos - 1);
    }
    void skip(int count) { pos += count; }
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
    int at(int bodyOffset) const { return AllData::ReplyByte(bytes, bodyOffset + shift); }

    const QByteArray &bytes;
    const int shift;
    int pos;
    const int first;
    const int last;
};

const BandRun Music{0, 10}, Centre{3, 3}, Subwoofer{4, 3}, Microphone{1, 10}, Effect{2, 3}, Rear{5, 5};
} // namespace

QByteArray AllData::SerializeFileData()
{
    BodyWriter w;
    w.bands(Music);
    w.byte(MusicLimit);
    w.zeros(13);
    w.byte(CentreMusicVolume);
    w.byte(CentreMicVolume);
    w.byte(CentreEffectSwitch);
    w.bands(Centre);
    w.byte(SubLowCut);
    w.byte(SubHighCut);
    w.bands(Subwoofer);
    w.byte(SubVolume);
    w.byte(MicSubVolume);
    w.byte(SubPhase);
    w.zeros(2);
    w.bands(Microphone);
    w.byte(MicLowCut);
    w.byte(MicHCurve);
    w.bands(Effect);
    for (int value : Effect1Values)
        w.byte(value);
    for (int value : Effect2Values)
        w.byte(value);
    w.word(EchoLowCut);
    w.word(EchoHighCut);
    w.word(ReverbLowCut);
    w.word(ReverbHighCut);
    w.byte(EffectMode);
    w.bands(Rear);
    w.byte(RearValue1);
    w.byte(RearValue2);
    w.byte(RearValue3);
    w.byte(RearVolume);
    w.byte(RearPhase);
    LOG_HERE << "size" << w.bytes.size();
    return w.bytes;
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
    BodyReader r(bytes, start, first, last);
    r.bands(Music);
    r.byte(MusicLimit);
    r.skip(13);
    r.byte(CentreMusicVolume);
    r.byte(CentreMicVolume);
    r.byte(CentreEffectSwitch);
    r.bands(Centre);
    r.byte(SubLowCut);
    r.byte(SubHighCut);
    r.bands(Subwoofer);
    r.byte(SubVolume);
    r.byte(MicSubVolume);
    r.byte(SubPhase);
    r.skip(2);
    r.bands(Microphone);
    r.byte(MicLowCut);
    r.byte(MicHCurve);
    r.bands(Effect);
    for (int &value : Effect1Values)
        r.byte(value);
    for (int &value : Effect2Values)
        r.byte(value);
    r.word(EchoLowCut);
    r.word(EchoHighCut);
    r.word(ReverbLowCut);
    r.word(ReverbHighCut);
    r.byte(EffectMode);
    r.bands(Rear);
    r.signedByte(RearValue1);
    r.signedByte(RearValue2);
    r.signedByte(RearValue3);
    r.signedByte(RearVolume);
    r.signedByte(RearPhase);
}
