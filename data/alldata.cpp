/*
 * Holds the start values of every shared device parameter and the conversions between page values
 * and link units: frequencies travel as indexes on a piecewise grid, gain and Q as whole tenths.
 * Init fills all six equaliser records and, under a GUI application only, loads the icon font.
 * ResetEQ later returns one page's bands to their reset values, snapping each frequency onto the
 * grid.
 */
#include "alldata.h"

#include "bandwidgets.h"
#include "mapperbind.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSaveFile>
#include <QSettings>

#include <algorithm>
#include <cmath>
#include <limits>

const unsigned char FrameHead[6] = {0xA5, 0x67, 0x33, 0x31, 0x31, 0x30};

// The device's address on the installer's network; changed only by setting AllData::IP.
static const char DefaultDeviceAddress[] = "192.168.1.101";

int AllData::ChannelNum = 0;
int AllData::Language = 0;
int AllData::CurrentPage = 0;
int AllData::WindowState = 3;
bool AllData::Busy = false;
bool AllData::FactoryReset = false;
bool AllData::EarlierBuild = false;
QString AllData::IP = QString::fromLatin1(DefaultDeviceAddress);
QString AllData::Port = QStringLiteral("8080");
QByteArray AllData::LoadedFile;
QString AllData::NormalStyle = QStringLiteral(
    "QPushButton {border: 1px solid #0097FB;background-color: qconicalgradient(cx:0.5, cy:0.5, angle:180, stop:0.49999 rgb(69,155,237), stop:0.50001 rgb(99,184,255));border-radius:3px;color:#1E1E1E;}"
    "           "
    "QPushButton:hover{border: 1px solid #0097FB;background-color: qconicalgradient(cx:0.2, cy:0.2, angle:180, stop:0.49999 rgb(69,175,237), stop:0.50001 rgb(99,164,255));border-radius:3px;color:#141414;}"
    "           "
    "QPushButton:pressed{background-color: rgb(69,145,237);border: 1px solid #0097FB;border-radius:3px;color:#141414;}");
QString AllData::SelectStyle = QStringLiteral(
    "QPushButton {border: 1px solid #FA8C00;background-color: qconicalgradient(cx:0.5, cy:0.5, angle:180, stop:0.49999 rgb(250,140,00), stop:0.50001 rgb(250,140,00));border-radius:3px;color:#1E1E1E;}"
    "   "
    "QPushButton:hover{background-color: qconicalgradient(cx:0.5, cy:0.5, angle:180, stop:0.49999 rgb(250,140,00), stop:0.50001 rgb(250,140,00));border-radius:3px;color:#1E1E1E;}");
QFont AllData::IconFont;
Chartview *AllData::Charts[6] = {};
EQ_Channel AllData::EQ[6] = {};
MapperBind AllData::mapperBind;
BandWidgets AllData::bandWidgets;

int AllData::ModeNum = 1;
int AllData::MusicStartVolume = 0;
int AllData::MusicMaxVolume = 80;
int AllData::MicStartVolume = 0;
int AllData::MicMaxVolume = 80;
int AllData::EffectStartVolume = 0;
int AllData::EffectMaxVolume = 80;
int AllData::MusicTone = 5;
int AllData::MusicInput = 1;
int AllData::Mute = 0;
int AllData::PanelLock = 255;
int AllData::MusicLimit = 0;
int AllData::MusicExciter = 0;
int AllData::MusicVolume = 0;
int AllData::MicLowCut = 10;
int AllData::MicFeedback = 0;
int AllData::MicHCurve = 0;
int AllData::MicVolume = 0;
int AllData::ReverbLowCut = 0;
int AllData::ReverbHighCut = 0;
int AllData::EchoLowCut = 0;
int AllData::EchoHighCut = 0;
int AllData::Effect1Values[10] = {};
int AllData::Effect2Values[10] = {};
int AllData::EffectVolume = 0;
int AllData::EffectMode = 0;
int AllData::CentreMusicVolume = 0;
int AllData::CentreMicVolume = 0;
int AllData::CentreEffectSwitch = 0;
int AllData::SubLowCut = 10;
// 255, the byte's top, is the upper end of the subwoofer cut range, 400 Hz.
int AllData::SubHighCut = 255;
int AllData::MicSubVolume = 0;
int AllData::SubVolume = 0;
int AllData::SubPhase = 0;
int AllData::RearVolume = 0;
int AllData::RearPhase = 0;
int AllData::RearValue1 = 0;
int AllData::RearValue2 = 0;
int AllData::RearValue3 = 0;

// The grid is five linear runs that meet end to end: 1 Hz steps from index 0 (20 Hz) to 130 (150
// Hz), 2 Hz to 305 (500 Hz), 3 Hz to 605 (1400 Hz), 4 Hz to 1255 (4000 Hz), then 10 Hz, so index
// 2855 is 20000 Hz.
int AllData::IndexToFreq(int index)
{
    if (index <= 130)
        return index + 20;
    if (index <= 305)
        return 2 * index - 110;
    if (index <= 605)
        return 3 * index - 415;
    if (index <= 1255)
        return 4 * index - 1020;
    return 10 * index - 8550;
}

int AllData::FreqToIndex(int hz)
{
    // Typed text can hold any int; the lowest ones would overflow the subtraction.
    if (hz <= 150)
        return std::max(hz, std::numeric_limits<int>::min() + 20) - 20;
    if (hz <= 500)
        return (hz - 150) / 2 + 130;
    if (hz <= 1400)
        return (hz - 500) / 3 + 305;
    if (hz <= 4000)
        return (hz - 1400) / 4 + 605;
    // 20000 Hz gives 1600 + 1255 = 2855, the index of HighestFreq.
    return (hz - 4000) / 10 + 1255;
}

int AllData::LinkFreq(int hz)
{
    // A round trip through the index: LinkFreq(1000) is 998, while a grid point such as 150 stays
    // as it is.
    return IndexToFreq(FreqToIndex(hz));
}

// Link units are tenths: byte = (value - offset) x 10 to the nearest whole unit,
// so the byte sent always decodes to the value shown with one decimal.
static int tenthsOf(float value, double offset)
{
    // lround takes halves away from zero; e.g. 3.14 dB is (3.14 + 12) x 10 = 151.4, byte 151.
    return static_cast<int>(std::lround((static_cast<double>(value) - offset) * 10.0));
}

// Byte 0 is -12 dB, 120 is 0 dB and 240 is +12 dB; the float and int overloads only widen to
// double and forward here.
float AllData::ByteToGain(double b) { return static_cast<float>(b / 10.0 - 12.0); }
float AllData::ByteToGain(float b) { return ByteToGain(static_cast<double>(b)); }
float AllData::ByteToGain(int b) { return ByteToGain(static_cast<double>(b)); }
float AllData::ByteToQ(int b) { return static_cast<float>(b / 10.0); }
int AllData::GainToByte(float dB) { return tenthsOf(dB, -12.0); }
int AllData::QToByte(float q) { return tenthsOf(q, 0.0); }
// LinkGain(3.14) is byte 151, read back as 3.1 dB; LinkQ(0.33) is byte 3, read back as 0.3.
float AllData::LinkGain(float dB) { return ByteToGain(GainToByte(dB)); }
float AllData::LinkQ(float q) { return ByteToQ(QToByte(q)); }

namespace {
// Start frequencies of bands 0..6 for each of the six pages; Init copies them as they are, without
// snapping them to the grid.
const float StartFreqs[6][7] = {
    {57, 134, 400, 1000, 2500, 6300, 16000},
    {57, 134, 400, 1000, 2500, 6300, 16000},
    {100, 1001, 6300, 400, 629, 1001, 2500},
    {100, 1001, 6300, 400, 629, 1001, 2500},
    {63, 120, 250, 400, 629, 1001, 2500},
    {63, 120, 250, 500, 2500, 1001, 2500},
};
// The rear page resets bands 0..4 only; its -1 entries keep their value.
const float ResetFreqs[6][7] = {
    {57, 134, 400, 1000, 2500, 6300, 16000},
    {57, 134, 400, 1000, 2500, 6300, 16000},
    {100, 1001, 6300, 400, 630, 1000, 2500},
    {100, 1001, 6300, 400, 630, 1000, 2500},
    {63, 120, 250, 400, 630, 1000, 2500},
    {63, 120, 320, 1000, 2300, -1, -1},
};
const float UpperFreqs[24] = {6300, 10000, 16000, 200, 250, 315, 400, 500, 630, 800, 1000, 1250,
                              1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
// Band count per page, copied into each record's BandCount by Init.
const int BandCounts[6] = {7, 7, 3, 3, 3, 5};
} // namespace

void AllData::Init()
{
    for (int page = 0; page < 6; ++page) {
        EQ_Channel &r = EQ[page];
        // All 31 bands are filled whatever the page's band count, so bands past the count also
        // hold defined values: gain 0, Q 1, flags 0.
        for (int band = 0; band < 31; ++band) {
            r.Freq[band] = band < 7 ? StartFreqs[page][band] : UpperFreqs[band - 7];
            r.Gain[band] = 0.0f;
            r.Q[band] = 1.0f;
            r.BandFlags[band] = 0;
        }
        r.LowCut = 50.0f;
        r.HighCut = 20000.0f;
        r.CutSwitch1 = 1;
        r.CutSwitch2 = 0;
        for (unsigned char &flag : r.CutDisplay)
            flag = 1;
        r.BandCount = BandCounts[page];
        r.Type = page;
        r.Bypass = 0;
        // Non-zero, so every page starts parametric and, with Bypass 0, not bypassed.
        r.Parametric = 127;
    }
    for (int &value : Effect1Values)
        value = 0;

    // Fonts need a GUI application; logic tests run with a core one.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/form/form/iconfont.ttf"));
    if (id != -1) {
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty()) {
            IconFont.setFamily(families.first());
            IconFont.setPointSize(10);
        }
    }
}

void AllData::ResetEQ(int page)
{
    // -1 stands for the page now shown; any other page outside 0..5 is ignored.
    if (page == -1)
        page = CurrentPage;
    if (page < 0 || page > 5)
        return;
    EQ_Channel &r = EQ[page];
    // The device holds a frequency as its grid point; the page shows that one.
    for (int band = 0; band < 7; ++band) {
        if (ResetFreqs[page][band] >= 0)
            r.Freq[band] = LinkFreq(int(ResetFreqs[page][band]));
    }
    // A ten-band record also gets bands 7..9 back at their start values, which the grid already
    // holds exactly.
    if (r.BandCount == 10) {
        r.Freq[7] = 6300;
        r.Freq[8] = 10000;
        r.Freq[9] = 16000;
    }
    // Only the bands in use get Q 1 and gain 0; the bound of 31 keeps a bad count inside the
    // arrays, and a count of 0 or less resets none.
    for (int band = 0; band < r.BandCount && band < 31; ++band) {
        r.Q[band] = 1.0f;
        r.Gain[band] = 0.0f;
    }
}

bool AllData::ReadIni(const QString &file, const QString &key, QString &value)
{
    // Cleared first, so every false return leaves value empty.
    value.clear();
    if (file.isEmpty() || key.isEmpty())
        return false;
    QSettings settings(file, QSettings::IniFormat);
    // A key absent from the file yields an empty string, yet the call still returns true.
    value = settings.value(QStringLiteral("config/") + key).toString();
    return true;
}

bool AllData::WriteIni(const QString &file, const QString &key, const QString &value)
{
    if (file.isEmpty() || key.isEmpty())
        return false;
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("config"));
    settings.setValue(key, value);
    settings.endGroup();
    // sync writes at once, so status reports a failed write or an unreadable file to the caller.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QFileDevice *AllData::OpenFile(const QString &name, bool recreate)
{
    if (recreate) {
        auto *file = new QSaveFile(name);
        file->open(QIODevice::WriteOnly);
        return file;
    }
    auto *file = new QFile(name);
    file->open(QIODevice::ReadOnly);
    return file;
}
