/*
 * Builds one checkable case for every number edit on the six channel pages, the control panel and
 * the system settings, then checks what typing into one of them does. Each case pairs an edit with
 * three readers: one for the stored value, one for the value in a sent frame and one for the shown
 * text. enter() types keys and ends with Return or a focus-out. It then checks the store, the
 * display, the frames and the typed number against one another. The store snapshot taken at
 * construction lets reset() start each replay from the same values.
 */
#include "numberedits.h"

#include "alldata.h"
#include "bandwidgets.h"
#include "centreout.h"
#include "communicationthread.h"
#include "effect.h"
#include "form1.h"
#include "inputunits.h"
#include "maincontrol.h"
#include "mainform.h"
#include "microphone.h"
#include "mylineedit.h"
#include "rearoutform.h"
#include "subwooferout.h"
#include "systemcontrol.h"
#include "volumescale.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSignalSpy>

#include <cmath>
#include <utility>

namespace {
using Reading = std::function<std::optional<int>(const QByteArray &)>;
using Showing = std::function<std::optional<int>(const QString &)>;

// Reads the byte as unsigned, so 0x80..0xFF give 128..255 rather than negative numbers.
int byteAt(const QByteArray &data, int at) { return static_cast<unsigned char>(data.at(at)); }

// A setting frame (payload type 19, one value byte, or 20, two) of group and item.
Reading setting(int group, int item, int width = 1)
{
    // As checked here, a setting frame has its group at byte 7, its item at byte 8 and its value
    // from byte 9. A two-byte value is big-endian, so bytes 01 2C give 300.
    return [=](const QByteArray &data) -> std::optional<int> {
        if (data.size() != 10 + width || byteAt(data, 7) != group || byteAt(data, 8) != item)
            return std::nullopt;
        return width == 1 ? byteAt(data, 9) : byteAt(data, 9) << 8 | byteAt(data, 10);
    };
}

enum BandField { FreqHz, QByte, GainByte };

// An equaliser-band frame of group and band: one of its three values.
Reading bandFrame(int group, int band, BandField field)
{
    return [=](const QByteArray &data) -> std::optional<int> {
        // A band frame is 15 bytes, with item 1 at byte 8 and the band at byte 9. Q is at byte 10,
        // gain at byte 11 and the big-endian frequency index at bytes 12..13.
        if (data.size() != 15 || byteAt(data, 7) != group || byteAt(data, 8) != 1 || byteAt(data, 9) != band)
            return std::nullopt;
        switch (field) {
        // The frequency index is turned back into Hz, so it compares with the other readers, which
        // give Hz.
        case FreqHz: return AllData::IndexToFreq(byteAt(data, 12) << 8 | byteAt(data, 13));
        case QByte: return byteAt(data, 10);
        case GainByte: return byteAt(data, 11);
        }
        // Reached only if field holds none of the three enumerators.
        return std::nullopt;
    };
}

std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // A partial number such as "12dB" fails toInt and gives none.
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<int> withUnit(const QString &text, const QString &unit)
{
    // With unit "Hz", the text "30Hz" reads as 30, while "30" or "Hz" alone gives none.
    return text.endsWith(unit) ? wholeNumber(text.left(text.size() - unit.size())) : std::nullopt;
}

// "30Hz": a frequency on the link's grid, as its index.
std::optional<int> hzIndex(const QString &text)
{
    const std::optional<int> hz = withUnit(text, QStringLiteral("Hz"));
    if (!hz)
        return std::nullopt;
    const int index = AllData::FreqToIndex(*hz);
    // Only a frequency that survives the round trip through the index grid counts; any other gives
    // none.
    return AllData::IndexToFreq(index) == *hz ? std::optional<int>(index) : std::nullopt;
}

// A text the page writes for some value: text(value) gives it back exactly.
Showing exactly(std::function<std::optional<int>(const QString &)> read, std::function<QString(int)> write)
{
    return [=](const QString &text) -> std::optional<int> {
        const std::optional<int> value = read(text);
        // The round trip keeps only the page's own spelling: a text that reads as a value but is
        // written differently gives none.
        return value && write(*value) == text ? value : std::nullopt;
    };
}

// A band frequency: whole Hz. (Only one on the link's grid can be sent as it is.)
std::optional<int> storedHz(float hz)
{
    const int whole = static_cast<int>(hz);
    // For example, 2.5 Hz truncates to 2, which differs from 2.5, so it gives none.
    return float(whole) == hz ? std::optional<int>(whole) : std::nullopt;
}

// A value the store holds as a float: only exact tenths are link values.
std::optional<int> storedTenths(float value, int (*toByte)(float), float (*fromByte)(int))
{
    const int byte = toByte(value);
    // A value between two byte steps does not come back unchanged from its byte, so it gives none.
    return fromByte(byte) == value ? std::optional<int>(byte) : std::nullopt;
}

std::optional<int> typedTenths(const QString &text, const QString &unit, int (*toByte)(float))
{
    if (!text.endsWith(unit))
        return std::nullopt;
    bool ok = false;
    const float value = text.left(text.size() - unit.size()).toFloat(&ok);
    // No exactness check is made here; exactly() wraps this reader and compares the page's text
    // instead.
    return ok ? std::optional<int>(toByte(value)) : std::nullopt;
}

// The numbers values show as.
double asIs(int value) { return value; }
double hzOf(int index) { return AllData::IndexToFreq(index); }
// Step 0 shows 4 kHz, and step 100 shows 5 kHz.
double khzOf(int step) { return 4 + step / 100.0; }
double qOf(int byte) { return AllData::ByteToQ(byte); }
double gainOf(int byte) { return AllData::ByteToGain(byte); }
// "-∞dB" (step 0) lies below every level; -98..-40 dB in 2 dB steps, then 1 dB steps.
double dbOf(int step) { return step == 0 ? -100 : step <= 30 ? 2 * step - 100 : step - 70; }

// A plain decimal number as typed, the unit after it allowed (in any case); none
// for anything else.
std::optional<double> typedNumber(QString text, const QString &unit)
{
    // Accepts texts such as 12, -3., .5 or +1.25, but not an empty text, a lone point, exponents
    // or spaces.
    static const QRegularExpression plain(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    // The unit is dropped without regard to case, so 30hz and 30HZ both read as 30 when the unit
    // is Hz.
    if (!unit.isEmpty() && text.endsWith(unit, Qt::CaseInsensitive))
        text.chop(unit.size());
    return plain.match(text).hasMatch() ? std::optional<double>(text.toDouble()) : std::nullopt;
}
} // namespace

// Owns the pages under test: the hosts and the panel are children of window, while settings is a
// plain member.
struct NumberEdits::Built
{
    QWidget window;
    MainForm *hosts[6] = {};
    MainControl *panel = nullptr;
    SystemControl settings;
    // The store when the edits were built.
    EQ_Channel records[6];
    // Each pair holds a store variable and the value it had when the edits were built.
    std::vector<std::pair<int *, int>> values;
};

NumberEdits::NumberEdits() : built(new Built)
{
    Built &b = *built;
    MainForm::PageNum = 0;
    for (MainForm *&host : b.hosts) {
        // One host per page index 0..5; each page's widget is later found inside its own host.
        host = new MainForm(&b.window);
        host->refresh();
    }
    b.panel = new MainControl(&b.window);
    b.panel->refresh();
    b.settings.refresh();
    // A copy of all six EQ channel records, which reset() puts back.
    std::copy(std::begin(AllData::EQ), std::end(AllData::EQ), std::begin(b.records));
    // Every scalar setting an edit can change is listed, so that reset() restores it; an unlisted
    // one would carry one input's change into the next.
    for (int *value : {&AllData::MusicVolume, &AllData::MicVolume, &AllData::EffectVolume, &AllData::MusicMaxVolume,
                       &AllData::MicMaxVolume, &AllData::EffectMaxVolume, &AllData::MusicStartVolume,
                       &AllData::MicStartVolume, &AllData::EffectStartVolume, &AllData::MicLowCut, &AllData::MicHCurve,
                       &AllData::ReverbLowCut, &AllData::ReverbHighCut, &AllData::EchoLowCut, &AllData::EchoHighCut,
                       &AllData::SubLowCut, &AllData::SubHighCut, &AllData::SubVolume, &AllData::MicSubVolume,
                       &AllData::RearVolume, &AllData::CentreMusicVolume, &AllData::CentreMicVolume})
        b.values.emplace_back(value, *value);

    // stored() reads the variable when the check runs, not when the case is built.
    const auto plain = [](int *value) { return [value] { return std::optional<int>(*value); }; };
    const Showing number = wholeNumber;
    // A volume text counts only if volumeText writes the same step back.
    const Showing volume = exactly(
        [](const QString &text) { return readVolumeStep(text); }, [](int step) { return volumeText(step); });

    // The control panel's volumes and the system settings' six rows: 0..80, plain numbers.
    const char *const channels[3] = {"music", "microphone", "effect"};
    int *const volumes[3] = {&AllData::MusicVolume, &AllData::MicVolume, &AllData::EffectVolume};
    // Each pair is the group and item of the frame for that channel's panel volume: music 2/6,
    // microphone 3/7, effect 4/26.
    const int volumeItems[3][2] = {{2, 6}, {3, 7}, {4, 26}};
    for (int id = 0; id < 3; ++id) {
        // The fields are, in order: name, edit, sender, reload, low, high, stored value, sent
        // value, shown value, unit, the number a value shows as, and how far a typed number may
        // miss the sent one.
        list.push_back({QStringLiteral("panel %1 volume").arg(channels[id]),
                        b.panel->findChild<MyLineEdit *>(QStringLiteral("lineEdit_%1").arg(id + 1)), b.panel,
                        [&b] { b.panel->refresh(); }, 0, 80, plain(volumes[id]),
                        setting(volumeItems[id][0], volumeItems[id][1]), number, QString(), asIs, 0});
    }
    int *const rows[6] = {&AllData::MusicMaxVolume, &AllData::MicMaxVolume, &AllData::EffectMaxVolume,
                          &AllData::MusicStartVolume, &AllData::MicStartVolume, &AllData::EffectStartVolume};
    // Items of group 8 in row order: the maximums are 2, 4 and 6, and the power-on values are 1, 3
    // and 5.
    const int rowItems[6] = {2, 4, 6, 1, 3, 5};
    for (int row = 0; row < 6; ++row) {
        list.push_back({QStringLiteral("settings row %1").arg(row), b.settings.getEdit(row), &b.settings,
                        [&b] { b.settings.refresh(); }, 0, 80, plain(rows[row]), setting(8, rowItems[row]), number,
                        QString(), asIs, 0});
    }

    // The channel pages.
    auto *microphone = b.hosts[1]->findChild<Microphone *>();
    const auto reloadMicrophone = [microphone] { microphone->refresh(); };
    // The curve edit holds 0..3 and shows a whole number followed by dB.
    list.push_back({QStringLiteral("microphone curve"), microphone->getEdit(0), microphone, reloadMicrophone, 0, 3,
                    plain(&AllData::MicHCurve), setting(3, 4),
                    [](const QString &text) { return withUnit(text, QStringLiteral("dB")); }, QStringLiteral("dB"),
                    asIs, 0});
    // Cut frequencies lie 1 Hz apart up to 150 Hz, 2 Hz up to 500 Hz, 3 Hz up to 1400 Hz.
    list.push_back({QStringLiteral("microphone low cut"), microphone->getEdit(1), microphone, reloadMicrophone, 0, 155,
                    plain(&AllData::MicLowCut), setting(3, 2), hzIndex, QStringLiteral("Hz"), hzOf, 2});

    auto *effect = b.hosts[2]->findChild<Effect *>();
    const char *const cuts[4] = {"reverb low cut", "reverb high cut", "echo low cut", "echo high cut"};
    int *const cutValues[4] = {&AllData::ReverbLowCut, &AllData::ReverbHighCut, &AllData::EchoLowCut,
                               &AllData::EchoHighCut};
    const Showing highCut = exactly(
        [](const QString &text) { return InputUnits::highCutTextToStep(text); },
        [](int step) { return InputUnits::highCutText(step); });
    for (int id = 0; id < 4; ++id) {
        // Even ids are low cuts: Hz on the frequency grid, indexes 0..472, allowed to miss by 3
        // Hz. Odd ids are high cuts in kHz steps of 0.01. All are two-byte values at items 2..5 of
        // group 4.
        const bool low = id % 2 == 0;
        list.push_back({QString::fromLatin1(cuts[id]), effect->edit(id), effect, [effect] { effect->refresh(); }, 0,
                        low ? 472 : InputUnits::HighCutMaxStep, plain(cutValues[id]), setting(4, id + 2, 2),
                        low ? Showing(hzIndex) : highCut, low ? QStringLiteral("Hz") : QStringLiteral("KHz"),
                        low ? hzOf : khzOf, low ? 3 : 0.01});
    }

    auto *centre = b.hosts[3]->findChild<CentreOut *>();
    int *const centreValues[2] = {&AllData::CentreMusicVolume, &AllData::CentreMicVolume};
    for (int id = 0; id < 2; ++id) {
        list.push_back({QStringLiteral("centre volume %1").arg(id), centre->getEdit(id), centre,
                        [centre] { centre->refresh(); }, 0, 80, plain(centreValues[id]), setting(6, id + 2), number,
                        QString(), asIs, 0});
    }

    auto *subwoofer = b.hosts[4]->findChild<SubwooferOut *>();
    const auto reloadSubwoofer = [subwoofer] { subwoofer->refresh(); };
    int *const subValues[4] = {&AllData::SubLowCut, &AllData::SubHighCut, &AllData::SubVolume, &AllData::MicSubVolume};
    // Group 7 items in id order: low cut 2, high cut 3, volume 5, microphone volume 4.
    const int subItems[4] = {2, 3, 5, 4};
    for (int id = 0; id < 4; ++id) {
        // The cuts (ids 0 and 1) take indexes 0..255 on the Hz grid; the two volumes take steps
        // 0..80 shown in dB.
        list.push_back({QStringLiteral("subwoofer %1").arg(id), subwoofer->getEdit(id), subwoofer, reloadSubwoofer, 0,
                        id < 2 ? 255 : 80, plain(subValues[id]), setting(7, subItems[id]),
                        id < 2 ? Showing(hzIndex) : volume, id < 2 ? QStringLiteral("Hz") : QStringLiteral("dB"),
                        id < 2 ? hzOf : dbOf, 2});
    }

    auto *rear = b.hosts[5]->findChild<RearOutForm *>();
    // The rear volume is item 5 of group 20 and shows in dB like the subwoofer volumes.
    list.push_back({QStringLiteral("rear volume"), rear->getEdit(0), rear, [rear] { rear->refresh(); }, 0, 80,
                    plain(&AllData::RearVolume), setting(20, 5), volume, QStringLiteral("dB"), dbOf, 2});

    // The band editors: frequency, Q and gain of every shown band.
    for (int page = 0; page < 6; ++page) {
        Form1 *editor = b.hosts[page]->findChild<Form1 *>();
        const auto reloadEditor = [editor] { editor->refresh(); };
        const int group = BandText::eqGroup(page);
        // Only the bands a channel shows get cases, so the number of cases depends on each page's
        // BandCount.
        for (int band = 0; band < AllData::EQ[page].BandCount; ++band) {
            const QString at = QStringLiteral("page %1 band %2 ").arg(page).arg(band);
            EQ_Channel &r = AllData::EQ[page];
            // A frequency runs from 20 to 20000 Hz as a whole number, and a typed frequency may
            // miss the sent one by 10 Hz.
            list.push_back({at + "frequency", AllData::bandWidgets.getFreqEdit(band, editor->ui), editor,
                            reloadEditor, 20, 20000, [&r, band] { return storedHz(r.Freq[band]); },
                            bandFrame(group, band, FreqHz),
                            exactly([](const QString &text) { return withUnit(text, QStringLiteral("Hz")); },
                                    [](int hz) { return BandText::freqText(hz); }),
                            QStringLiteral("Hz"), asIs, 10});
            // The Q range is checked in bytes; a stored Q must be an exact byte step, and a typed
            // Q may miss the sent one by 0.1.
            list.push_back({at + "Q", AllData::bandWidgets.getQEdit(band, editor->ui), editor, reloadEditor,
                            AllData::QToByte(AllData::MinQ), AllData::QToByte(AllData::MaxQ),
                            [&r, band] { return storedTenths(r.Q[band], AllData::QToByte, AllData::ByteToQ); },
                            bandFrame(group, band, QByte),
                            exactly([](const QString &text) { return typedTenths(text, QString(), AllData::QToByte); },
                                    [](int byte) { return BandText::qText(AllData::ByteToQ(byte)); }),
                            QString(), qOf, 0.1});
            list.push_back({at + "gain", AllData::bandWidgets.getGainEdit(band, editor->ui), editor, reloadEditor,
                            AllData::GainToByte(AllData::MinGain), AllData::GainToByte(AllData::MaxGain),
                            [&r, band] {
                                // The cast selects the ByteToGain overload that takes int and
                                // returns float.
                                return storedTenths(r.Gain[band], AllData::GainToByte,
                                                    static_cast<float (*)(int)>(AllData::ByteToGain));
                            },
                            bandFrame(group, band, GainByte),
                            exactly([](const QString &text) {
                                        return typedTenths(text, QStringLiteral("dB"), AllData::GainToByte);
                                    },
                                    [](int byte) { return BandText::gainText(AllData::ByteToGain(byte)); }),
                            QStringLiteral("dB"), gainOf, 0.1});
        }
    }

    // Frames are read at the pages' own signal. Handed on to the transport's thread
    // they would only be dropped there, and each input would look like a leak to
    // libFuzzer, which then checks the whole heap after it.
    for (const Edit &edit : list)
        QObject::disconnect(edit.sender, nullptr, CommunicationThread::getInstance(), nullptr);
}

NumberEdits::~NumberEdits() = default;

void NumberEdits::reset(const Edit &edit)
{
    // Restores the EQ records and every listed setting, then reloads the edit's page so that it
    // shows the restored store.
    std::copy(std::begin(built->records), std::end(built->records), std::begin(AllData::EQ));
    for (const auto &value : built->values)
        *value.first = value.second;
    edit.refresh();
}

QString NumberEdits::enter(const Edit &edit, const QString &text, bool clear, Ending ending)
{
    // The spy listens on the page itself, since its connection to the transport was cut above.
    QSignalSpy sent(edit.sender, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    const auto press = [&edit](int key, const QString &keyText = QString()) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, keyText);
        QApplication::sendEvent(edit.edit, &event);
    };
    // What the operator meant: every keystroke taken, at the end of the text. Known
    // only while every key is one of a number's (digits, signs, the point, Backspace):
    // no number edit refuses those, while a refused letter's Backspace takes a digit.
    QString typed;
    bool numberKeys = true;
    // Clearing selects everything and deletes it, so typed starts empty; otherwise the cursor goes
    // to the end and typed starts with the current text.
    if (clear) {
        edit.edit->selectAll();
        press(Qt::Key_Delete);
    } else {
        edit.edit->end(false);
        typed = edit.edit->text();
    }
    for (const uint code : text.toUcs4()) {
        // A backspace character in the input becomes the Backspace key; every other code point is
        // sent as a key carrying that text.
        if (code == '\b') {
            press(Qt::Key_Backspace);
            typed.chop(1);
        } else {
            press(Qt::Key_unknown, QString::fromUcs4(&code, 1));
            typed += QString::fromUcs4(&code, 1);
            // A single letter or other key outside digits, signs and the point makes typed
            // unreliable, which skips the final number check.
            numberKeys = numberKeys && code < 128 && QByteArrayLiteral("0123456789+-.").contains(char(code));
        }
    }
    // Return and focus-out are the two ways the edit commits its text.
    if (ending == Ending::Return) {
        press(Qt::Key_Return);
    } else {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit.edit, &out);
    }

    const QString shownText = edit.edit->text();
    const std::optional<int> held = edit.stored();
    // The first check is that the store holds a value inside the edit's range; a value off the
    // link's steps reads as none and fails here.
    if (!held || *held < edit.low || *held > edit.high)
        return QStringLiteral("%1: the store holds %2").arg(edit.name, held ? QString::number(*held) : "no value");
    // The second check is that the shown text reads back as the stored value in the page's own
    // spelling.
    if (edit.shown(shownText) != held)
        return QStringLiteral("%1: shows \"%2\" while the store holds %3").arg(edit.name, shownText).arg(*held);
    // The third check is that every frame sent carries the stored value.
    for (const QList<QVariant> &frame : sent) {
        const QByteArray data = frame.at(1).toByteArray();
        if (edit.sent(data) != held)
            return QStringLiteral("%1: sent %2 while it shows \"%3\"")
                .arg(edit.name, QString::fromLatin1(data.toHex(' ')), shownText);
    }
    const std::optional<double> number = typedNumber(typed, edit.unit);
    // The typed-number check runs only when number keys alone were used, the text is a plain
    // number and at least one frame was sent.
    if (!numberKeys || !number || sent.isEmpty())
        return QString();
    // Values are compared as displayed numbers; for example, subwoofer volume step 30 compares as
    // -40 dB.
    const double sentNumber = edit.number(*held);
    const double top = edit.number(edit.high);
    const double bottom = edit.number(edit.low);
    // A number out of range must be clamped to the nearer end; inside the range, the sent number
    // may differ by the edit's grid. For example, 95 typed into a 0..80 volume must send 80, and a
    // Q typed as 1.23 passes against a sent 1.2.
    const bool meant = *number > top      ? sentNumber == top
                       : *number < bottom ? sentNumber == bottom
                                          : std::abs(sentNumber - *number) <= edit.grid + 1e-4;
    if (!meant)
        return QStringLiteral("%1: typed \"%2\", sent %3").arg(edit.name, typed).arg(sentNumber);
    return QString();
}

QString NumberEdits::replay(const QByteArray &input)
{
    // Inputs shorter than two bytes choose nothing and pass.
    if (input.size() < 2)
        return QString();
    // The first byte picks the case, modulo the number of cases. In the second byte, bit 0 asks
    // for clearing and bit 1 for ending with a focus-out. The rest is the UTF-8 text to type.
    const Edit &edit = list[static_cast<unsigned char>(input.at(0)) % list.size()];
    const int how = static_cast<unsigned char>(input.at(1));
    // Every input starts from the same store, so a find replays on its own.
    reset(edit);
    return enter(edit, QString::fromUtf8(input.mid(2)), how & 1, how & 2 ? Ending::FocusOut : Ending::Return);
}
