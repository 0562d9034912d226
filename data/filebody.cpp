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

class BodyReader
{
public:
    explicit BodyReader(const QByteArray &body) : bytes(body) {}
    int byte() { return static_cast<unsigned char>(bytes.at(pos++)); }
    int signedByte() { return static_cast<signed char>(bytes.at(pos++)); }
    int word()
    {
        const int high = byte();
        return (high << 8) | byte();
    }
    void skip(int count) { pos += count; }
    void bands(const BandRun &run)
    {
        EQ_Channel &r = AllData::EQ[run.page];
        for (int i = 0; i < run.bands; ++i)
            r.Gain[i] = AllData::ByteToGain(byte());
        for (int i = 0; i < run.bands; ++i)
            r.Q[i] = AllData::ByteToQ(byte());
        for (int i = 0; i < run.bands; ++i)
            r.Freq[i] = static_cast<float>(AllData::IndexToFreq(word()));
    }

private:
    const QByteArray &bytes;
    int pos = 0;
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

void AllData::ParseFileData(QByteArray body)
{
    if (body.size() < BodySize)
        return;
    BodyReader r(body);
    r.bands(Music);
    MusicLimit = r.byte();
    r.skip(13);
    CentreMusicVolume = r.byte();
    CentreMicVolume = r.byte();
    CentreEffectSwitch = r.byte();
    r.bands(Centre);
    SubLowCut = r.byte();
    SubHighCut = r.byte();
    r.bands(Subwoofer);
    SubVolume = r.byte();
    MicSubVolume = r.byte();
    SubPhase = r.byte();
    r.skip(2);
    r.bands(Microphone);
    MicLowCut = r.byte();
    MicHCurve = r.byte();
    r.bands(Effect);
    for (int &value : Effect1Values)
        value = r.byte();
    for (int &value : Effect2Values)
        value = r.byte();
    EchoLowCut = r.word();
    EchoHighCut = r.word();
    ReverbLowCut = r.word();
    ReverbHighCut = r.word();
    EffectMode = r.byte();
    r.bands(Rear);
    RearValue1 = r.signedByte();
    RearValue2 = r.signedByte();
    RearValue3 = r.signedByte();
    RearVolume = r.signedByte();
    RearPhase = r.signedByte();
}
