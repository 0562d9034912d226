#include "alldata.h"

#include "debuglog.h"
#include "inputunits.h"

#include <QtGlobal>

#include <limits>
#include <utility>

namespace {
enum Page { MusicPage, MicrophonePage, EffectPage, CentrePage, SubwooferPage, RearPage };

// Bands of each record that the body carries, in body order.
struct BandRun
{
    int page;
    int bands;
};

struct Range
{
    int low;
    int high;
};
constexpr Range Any{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
constexpr Range Volume{0, 80};
constexpr Range EffectLowCutIndex{0, 472}; // 20..1001 Hz
constexpr Range EffectHighCutSteps{0, InputUnits::HighCutMaxStep};
// A band as its editor and chart show it: -12..+12 dB, Q 0.3..15, 20..20000 Hz.
const Range GainBytes{AllData::GainToByte(AllData::MinGain), AllData::GainToByte(AllData::MaxGain)};
const Range QBytes{AllData::QToByte(AllData::MinQ), AllData::QToByte(AllData::MaxQ)};
const Range FreqIndexes{AllData::FreqToIndex(AllData::LowestFreq), AllData::FreqToIndex(AllData::HighestFreq)};

// A field with the values its page can show as they are (the page's slider holds
// anything else at the nearer end) and how the page names it. Fields that take any
// value (on/off switches, a cut over its whole byte, values no page reads) are never
// held; the reserved bytes and the microphone page's hidden row are held, but no page
// names them. Captions in QT_TRANSLATE_NOOP are the pages' translated ones; the
// others are form texts that stay as written in both languages.
struct Field
{
    Range range;
    BodyField shown;
};
const BodyField NoPage{-1, nullptr, BodyField::Number};
const Field Unbounded{Any, NoPage};

const char *const GainCaption = QT_TRANSLATE_NOOP("QLabel", "增益：");
const char *const QCaption = QT_TRANSLATE_NOOP("QLabel", "Q值：");
const char *const FreqCaption = QT_TRANSLATE_NOOP("QLabel", "频率：");

// The rows of the two effect panels; the echo + echo panel has no row for its last two values.
const Field Effect1Fields[10] = {{{0, 15}, {EffectPage, "Echo-A Rep", BodyField::Number}},
                                 {{0, 15}, {EffectPage, "Echo-A Dly", BodyField::EchoDelay}},
                                 {{0, 80}, {EffectPage, "Echo-A Vol", BodyField::Number}},
                                 {{0, 80}, {EffectPage, "Echo-B Vol", BodyField::Number}},
                                 {{0, 100}, {EffectPage, "Echo-B H_Cut", BodyField::Number}},
                                 {{0, 127}, {EffectPage, "Echo-B L/R", BodyField::Number}},
                                 {{0, 100}, {EffectPage, "Echo-B Rep", BodyField::Number}},
                                 {{0, 127}, {EffectPage, "Echo-B Dly", BodyField::TripleMs}},
                                 Unbounded,
                                 Unbounded};
const Field Effect2Fields[10] = {{{0, 15}, {EffectPage, "Echo Rep", BodyField::Number}},
                                 {{0, 15}, {EffectPage, "Echo Dly", BodyField::EchoDelay}},
                                 {{0, 80}, {EffectPage, "Echo Vol", BodyField::Number}},
                                 {{0, 80}, {EffectPage, "REV Vol", BodyField::Number}},
                                 {{0, 60}, {EffectPage, "REV 1 Time", BodyField::TenthSeconds}},
                                 {{0, 60}, {EffectPage, "REV 2 Time", BodyField::TenthSeconds}},
                                 {{0, 60}, {EffectPage, "REV 3 Time", BodyField::TenthSeconds}},
                                 {{0, 40}, {EffectPage, "REV Dly", BodyField::Ms}},
                                 {{0, 100}, {EffectPage, "REV H_Cut1", BodyField::Number}},
                                 {{0, 100}, {EffectPage, "REV H_Cut2", BodyField::Number}}};

const BandRun Music{MusicPage, 10}, Centre{CentrePage, 3}, Subwoofer{SubwooferPage, 3},
    Microphone{MicrophonePage, 10}, Effect{EffectPage, 3}, Rear{RearPage, 5};

// The body's fields in order, each with what its page can show and how it names
// them, handed to a visitor that writes, reads or settles them.
template <class Visitor>
void visitBody(Visitor &v)
{
    v.bands(Music);
    v.byte(AllData::MusicLimit, {{0, 6}, {MusicPage, "Music Out Limit:", BodyField::MusicLimit}});
    v.reserved(13);
    v.byte(AllData::CentreMusicVolume, {Volume, {CentrePage, "C Music Vol:", BodyField::Number}});
    v.byte(AllData::CentreMicVolume, {Volume, {CentrePage, "C MIC Vol:", BodyField::Number}});
    v.byte(AllData::CentreEffectSwitch, Unbounded);
    v.bands(Centre);
    // 0..255 is 20..400 Hz, the subwoofer page's whole cut range.
    v.byte(AllData::SubLowCut, Unbounded);
    v.byte(AllData::SubHighCut, Unbounded);
    v.bands(Subwoofer);
    v.byte(AllData::SubVolume,
           {Volume, {SubwooferPage, QT_TRANSLATE_NOOP("QLabel", "超低音量："), BodyField::OutputVolume}});
    v.byte(AllData::MicSubVolume,
           {Volume, {SubwooferPage, QT_TRANSLATE_NOOP("QLabel", "话筒超低音量："), BodyField::OutputVolume}});
    v.byte(AllData::SubPhase, Unbounded);
    v.reserved(2);
    v.bands(Microphone);
    // 20..200 Hz.
    v.byte(AllData::MicLowCut, {{0, 155}, {MicrophonePage, QT_TRANSLATE_NOOP("QLabel", "话筒低切："), BodyField::CutIndex}});
    // The microphone page hides its row.
    v.byte(AllData::MicHCurve, {{0, 3}, NoPage});
    v.bands(Effect);
    for (int i = 0; i < 10; ++i)
        v.byte(AllData::Effect1Values[i], Effect1Fields[i]);
    for (int i = 0; i < 10; ++i)
        v.byte(AllData::Effect2Values[i], Effect2Fields[i]);
    v.word(AllData::EchoLowCut,
           {EffectLowCutIndex, {EffectPage, QT_TRANSLATE_NOOP("QLabel", "回声低切："), BodyField::CutIndex}});
    v.word(AllData::EchoHighCut,
           {EffectHighCutSteps, {EffectPage, QT_TRANSLATE_NOOP("QLabel", "回声高切："), BodyField::HighCutStep}});
    v.word(AllData::ReverbLowCut,
           {EffectLowCutIndex, {EffectPage, QT_TRANSLATE_NOOP("QLabel", "混响低切："), BodyField::CutIndex}});
    v.word(AllData::ReverbHighCut,
           {EffectHighCutSteps, {EffectPage, QT_TRANSLATE_NOOP("QLabel", "混响高切："), BodyField::HighCutStep}});
    v.byte(AllData::EffectMode, Unbounded);
    v.bands(Rear);
    v.signedByte(AllData::RearValue1, Unbounded);
    v.signedByte(AllData::RearValue2, Unbounded);
    v.signedByte(AllData::RearValue3, Unbounded);
    v.signedByte(AllData::RearVolume,
                 {Volume, {RearPage, QT_TRANSLATE_NOOP("QLabel", "后置音量"), BodyField::OutputVolume}});
    v.signedByte(AllData::RearPhase, Unbounded);
}

class BodyWriter
{
public:
    void byte(int value, const Field & = Unbounded) { bytes.append(static_cast<char>(value & 0xFF)); }
    void signedByte(int value, const Field &field) { byte(value, field); }
    void word(int value, const Field & = Unbounded)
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
    void byte(int &target, const Field &)
    {
        if (take(1))
            target = at(pos - 1);
    }
    void signedByte(int &target, const Field &)
    {
        if (take(1))
            target = static_cast<signed char>(at(pos - 1));
    }
    void word(int &target, const Field &)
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
// Each value it changes is noted, when asked, as its page names it.
class BodySettler
{
public:
    BodySettler(QByteArray &body, QVector<HeldValue> *held) : body(body), held(held) {}
    void byte(int &, const Field &field) { hold(1, at(pos), field.range, field.shown); }
    void signedByte(int &, const Field &field)
    {
        hold(1, static_cast<signed char>(at(pos)), field.range, field.shown);
    }
    void word(int &, const Field &field) { hold(2, at(pos) << 8 | at(pos + 1), field.range, field.shown); }
    void reserved(int count)
    {
        for (int i = 0; i < count; ++i)
            hold(1, at(pos), {0, 0}, NoPage);
    }
    void bands(const BandRun &run)
    {
        for (int i = 0; i < run.bands; ++i)
            hold(1, at(pos), GainBytes, {run.page, GainCaption, BodyField::Gain, i});
        for (int i = 0; i < run.bands; ++i)
            hold(1, at(pos), QBytes, {run.page, QCaption, BodyField::Q, i});
        for (int i = 0; i < run.bands; ++i)
            hold(2, at(pos) << 8 | at(pos + 1), FreqIndexes, {run.page, FreqCaption, BodyField::Freq, i});
    }

private:
    void hold(int size, int value, Range range, const BodyField &shown)
    {
        const int kept = qBound(range.low, value, range.high);
        if (held && kept != value)
            held->append({shown, pos, value, kept});
        if (size == 2)
            put(pos++, kept >> 8);
        put(pos++, kept);
    }
    int at(int offset) const { return AllData::ReplyByte(body, offset); }
    void put(int offset, int value) { body[offset] = static_cast<char>(value & 0xFF); }

    QByteArray &body;
    QVector<HeldValue> *held;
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

QByteArray AllData::SettledBody(const QByteArray &body, QVector<HeldValue> *held)
{
    QByteArray settled = body.left(BodySize);
    settled.append(QByteArray(BodySize - settled.size(), '\0'));
    BodySettler s(settled, held);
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
