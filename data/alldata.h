#ifndef ALLDATA_H
#define ALLDATA_H

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QVector>

class BandWidgets;
class Chartview;
class MapperBind;
class QFileDevice;

// Equaliser record of one channel page.
struct EQ_Channel
{
    float Freq[31];
    float Gain[31];
    float Q[31];
    float LowCut;
    float HighCut;
    int CutSwitch1;
    int CutSwitch2;
    unsigned char CutDisplay[4];
    int BandCount;
    int Type;
    int Bypass;      // 255 bypassed, 0 not
    int Parametric;  // non-zero parametric, 0 graphic
    int BandFlags[31];
};

// A field of the parameter-file body as a page shows it, so that a value the
// settling held can be named: the channel page (-1 where no page shows the field:
// the reserved bytes, a row its page hides), the page's caption (a source text of
// the "QLabel" context, or a form text the page never translates), the band of a
// band's gain, Q or frequency (else -1), and how the page writes the value.
struct BodyField
{
    enum Unit {
        Gain, Q, Freq, CutIndex, HighCutStep, MusicLimit, OutputVolume, Number, EchoDelay, TripleMs, Ms,
        TenthSeconds
    };
    int page;
    const char *caption;
    Unit unit;
    int band = -1;
};

// A value the settling changed, at body byte offset: what the body held (a gain
// or Q byte, a frequency index, a step or a number) and what the pages show.
struct HeldValue
{
    BodyField field;
    int offset;
    int was;
    int now;
};

// Six bytes that begin every frame sent to the device.
extern const unsigned char FrameHead[6];

// The program's memory of the device: every parameter, the equaliser records,
// shared state flags, and the conversions between values and link bytes.
// Used from the GUI thread only (the transport reads IP and Port).
class AllData
{
public:
    AllData() = delete;

    static int ChannelNum;
    static int Language;
    static int CurrentPage;
    static int WindowState;
    static bool Busy;
    static bool FactoryReset;
    // Set by the earlier build's main before anything is built: the title's
    // version text, the language button's captions and the music page's HDMI/ARC
    // buttons follow it.
    static bool EarlierBuild;
    static QString IP;
    static QString Port;
    static QByteArray LoadedFile;
    static QString NormalStyle;
    static QString SelectStyle;
    static QFont IconFont;
    static Chartview *Charts[6];
    static EQ_Channel EQ[6];
    static MapperBind mapperBind;
    static BandWidgets bandWidgets;

    static int ModeNum;
    static int MusicStartVolume;
    static int MusicMaxVolume;
    static int MicStartVolume;
    static int MicMaxVolume;
    static int EffectStartVolume;
    static int EffectMaxVolume;
    static int MusicTone;
    static int MusicInput;
    static int Mute;
    static int PanelLock;
    static int MusicLimit;
    static int MusicExciter;
    static int MusicVolume;
    static int MicLowCut;
    static int MicFeedback;
    static int MicHCurve;
    static int MicVolume;
    static int ReverbLowCut;
    static int ReverbHighCut;
    static int EchoLowCut;
    static int EchoHighCut;
    static int Effect1Values[10];
    static int Effect2Values[10];
    static int EffectVolume;
    static int EffectMode;
    static int CentreMusicVolume;
    static int CentreMicVolume;
    static int CentreEffectSwitch;
    static int SubLowCut;
    static int SubHighCut;
    static int MicSubVolume;
    static int SubVolume;
    static int SubPhase;
    static int RearVolume;
    static int RearPhase;
    static int RearValue1;
    static int RearValue2;
    static int RearValue3;

    // Conversions (alldata.cpp)
    static int IndexToFreq(int index);
    static int FreqToIndex(int hz);
    // The frequency the link carries for hz: the grid point at or below it.
    static int LinkFreq(int hz);
    static float ByteToGain(double b);
    static float ByteToGain(float b);
    static float ByteToGain(int b);
    static float ByteToQ(int b);
    // Gain and Q bytes hold tenths, to the nearest one.
    static int GainToByte(float dB);
    static int QToByte(float q);
    // What a band can hold, in the editor, on the chart and in a loaded file.
    static constexpr float MinGain = -12.0f;
    static constexpr float MaxGain = 12.0f;
    static constexpr float MinQ = 0.3f;
    static constexpr float MaxQ = 15.0f;
    static constexpr int LowestFreq = 20;
    static constexpr int HighestFreq = 20000;
    // The gain and Q the link carries for a value: its nearest tenth, never -0.
    static float LinkGain(float dB);
    static float LinkQ(float q);

    static void Init();
    static void ResetEQ(int page);
    static bool ReadIni(const QString &file, const QString &key, QString &value);
    static bool WriteIni(const QString &file, const QString &key, const QString &value);
    // recreate: a QSaveFile opened write-only (the old file stays until commit());
    // otherwise a QFile opened read-only. Owned by the caller; check isOpen().
    static QFileDevice *OpenFile(const QString &name, bool recreate);

    // Frames (frames.cpp)
    static QByteArray BuildData(int type, int a, int b, float v = -1, float w = -1,
                                int e = -1, int f = -1, int g = -1, int h = -1);
    static QByteArray BuildFlag(int type, int kind, int a = -1, int b = -1);
    static QByteArray WrapFrame(int length, const char *bytes);
    static QByteArray ReadBlockFrame(int block);
    // Length the reply to a block read must reach (2 for an unknown block).
    static int BlockReplyLength(int block);

    // Parameter-file body (filebody.cpp)
    static constexpr int BodySize = 196;
    static QByteArray SerializeFileData();
    // Stores a body of at least BodySize bytes as the pages show it (SettledBody).
    static void ParseFileData(QByteArray body);
    // Stores the body fields that lie within body bytes first..last, read from
    // bytes that hold body byte first at index start (device blocks, whole set,
    // effect values), each held within what its page can show.
    static void ParseBodyPart(const QByteArray &bytes, int start, int first, int last);
    // The body as the pages show it: every field held within what its page can
    // show, the reserved bytes 0. A body that is its own settled body is what
    // SerializeFileData gives after it was stored. held, if given, receives each
    // value that changed, in body order.
    static QByteArray SettledBody(const QByteArray &body, QVector<HeldValue> *held = nullptr);
    // Byte index of a reply, unsigned; 0 past its end.
    static int ReplyByte(const QByteArray &bytes, int index);

    // Chart feed (chartfeed.cpp): push equaliser values into the registered charts.
    static void SetChartQ(int band, float q, int page, bool apply);
    static void SetChartFreq(int band, int hz, int page, bool apply);
    static void SetChartGain(int band, float gain, int page, bool apply);
    static void RefreshChart(int page);
};

#endif // ALLDATA_H
