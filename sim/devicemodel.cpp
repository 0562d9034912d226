/*
 * Holds the simulated device's state as two byte arrays, the parameter body and the 33-byte
 * block-5 system reply, and turns one whole frame into its reply. frameLength and checkOk let a
 * caller cut and vet frames from a byte stream before passing each to answer. answer sorts a frame
 * by header, size and leading bytes and hands it to setting, band, effectMode, blockReply or
 * wholeSet. Those read and write the two arrays through the Place and BandRun tables. reset
 * rebuilds the factory state but carries the variant byte across, which is why the constructor
 * stores the variant before calling it.
 */
#include "devicemodel.h"

#include "alldata.h"
#include "probe.h"

#include <cstring>

namespace {
// sizeof on the array gives its whole byte count, so Head holds every header byte.
const QByteArray Head(reinterpret_cast<const char *>(FrameHead), sizeof FrameHead);
// The device's own query frame uses a second header form.
const QByteArray PollHead = QByteArray::fromHex("A86735313130");
// A frame is LengthAt + 1 + length bytes: a length byte of 3 makes a 10-byte frame.
constexpr int LengthAt = 6;
constexpr int UploadMark = 0xC4;
// An upload carries the body after 8 bytes; with a 196-byte body that is 204 bytes, whatever its
// length byte says.
constexpr int UploadLength = 8 + AllData::BodySize;
// Effect mode 0's ten values lie at 142..151 and mode 4's at 152..161.
constexpr int EffectModeAt = 170;
constexpr int Effect1At = 142;
constexpr int Effect2At = 152;

// Reads 0..255 even where char is signed.
int byteAt(const QByteArray &bytes, int i) { return static_cast<unsigned char>(bytes.at(i)); }

QByteArray acknowledgement(int group, int item) { return AllData::BuildFlag(1, 19, group, item); }

// Where each equaliser's bands lie in the body, and their factory frequencies.
struct BandRun
{
    // A run is laid out as `bands` gains, then `bands` Q bytes, then two frequency-index bytes per
    // band, high first: 4 x bands bytes from `at`.
    int group;
    int at;
    int bands;
    int freqs[10];
};
// The runs and the Places fields fit end to end: group 2 fills 0..39 and its item 2 sits at 40;
// group 20 fills 171..190.
const BandRun BandRuns[] = {
    {2, 0, 10, {57, 134, 400, 1000, 2500, 6300, 16000, 6300, 10000, 16000}},
    {6, 57, 3, {100, 1001, 6300}},
    {7, 71, 3, {63, 120, 250}},
    {3, 88, 10, {57, 134, 400, 1000, 2500, 6300, 16000, 6300, 10000, 16000}},
    {4, 130, 3, {100, 1001, 6300}},
    {20, 171, 5, {63, 120, 250, 500, 2500}},
};
// Null for a group with no equaliser; band() checks for it.
const BandRun *bandRun(int group)
{
    for (const BandRun &run : BandRuns) {
        if (run.group == group)
            return &run;
    }
    return nullptr;
}

// An EQ reset sets the bands the panel shows, seven at most: the music and
// microphone bands 8 to 10 that no page shows keep their values, as they do on
// the panel. It sets a channel's factory frequencies again, but the rear output's
// (group 20) to those the panel shows after its reset.
constexpr int ShownBands = 7;
// Only groups listed in resetsBands reach this, and each has a run.
const int *eqResetFreqs(int group)
{
    static const int rear[5] = {63, 120, 320, 1000, 2300};
    return group == 20 ? rear : bandRun(group)->freqs;
}

// Where a setting (group, item) is kept: a system value of block 5 or a body field.
struct Place
{
    int group;
    int item;
    bool system;
    int at;
    int width;
};
// System entries index m_system, the others m_body; a width-2 value is copied in payload order.
const Place Places[] = {
    {2, 6, true, DeviceModel::MusicVolume, 1},
    {3, 7, true, DeviceModel::MicVolume, 1},
    {4, 26, true, DeviceModel::EffectVolume, 1},
    {8, 1, true, DeviceModel::MusicStartVolume, 1},
    {8, 2, true, DeviceModel::MusicMaxVolume, 1},
    {8, 3, true, DeviceModel::MicStartVolume, 1},
    {8, 4, true, DeviceModel::MicMaxVolume, 1},
    {8, 5, true, DeviceModel::EffectStartVolume, 1},
    {8, 6, true, DeviceModel::EffectMaxVolume, 1},
    {8, 10, true, DeviceModel::MusicTone, 1},
    {8, 11, true, DeviceModel::MusicInput, 1},
    {8, 12, true, DeviceModel::Mute, 1},
    {8, 13, true, DeviceModel::PanelLock, 1},
    {3, 3, true, DeviceModel::MicFeedback, 1},
    {2, 3, true, DeviceModel::MusicExciter, 1},
    {2, 2, false, 40, 1},
    {3, 2, false, 128, 1},
    {3, 4, false, 129, 1},
    {4, 2, false, 166, 2},
    {4, 3, false, 168, 2},
    {4, 4, false, 162, 2},
    {4, 5, false, 164, 2},
    {6, 2, false, 54, 1},
    {6, 3, false, 55, 1},
    {6, 4, false, 56, 1},
    {7, 2, false, 69, 1},
    {7, 3, false, 70, 1},
    {7, 4, false, 84, 1},
    {7, 5, false, 83, 1},
    {7, 6, false, 85, 1},
    {20, 5, false, 194, 1},
    {20, 6, false, 195, 1},
};
// Width 0: the device keeps nothing for it.
Place place(int group, int item)
{
    // Effect parameters: items 6..13 are mode 0's, 14..23 mode 4's.
    if (group == 4 && item >= 6 && item <= 23)
        return {4, item, false, item <= 13 ? Effect1At + item - 6 : Effect2At + item - 14, 1};
    // Unlisted settings are still acknowledged by setting(), but nothing is stored.
    for (const Place &p : Places) {
        if (p.group == group && p.item == item)
            return p;
    }
    // Width 0: the device keeps nothing for it.
    return {group, item, false, 0, 0};
}

// The items that reset a channel's equaliser.
bool resetsBands(int group, int item)
{
    // Each pair is a group and the item that resets it.
    static const int items[][2] = {{2, 4}, {3, 5}, {4, 24}, {6, 5}, {7, 7}, {20, 7}};
    for (const auto &p : items) {
        if (p[0] == group && p[1] == item)
            return true;
    }
    return false;
}

bool isMaximum(int at)
{
    return at == DeviceModel::MusicMaxVolume || at == DeviceModel::MicMaxVolume || at == DeviceModel::EffectMaxVolume;
}

// Keeps the low 8 bits: 300 is stored as 44.
void put(QByteArray &bytes, int at, int value) { bytes[at] = static_cast<char>(value & 0xFF); }

// Frames without a check byte: link hello/disconnect (and the unused type 15),
// block reads, the preset recall and the unused read frame: 0x00/0x09/0x11 x 0x10 y 0x08.
bool unchecked(const QByteArray &payload)
{
    // Any 2-byte payload has no check byte.
    if (payload.size() == 2)
        return true;
    const int first = byteAt(payload, 0);
    // The 5-byte form has 0x00, 0x09 or 0x11 at byte 0, 0x10 at byte 2 and 0x08 at byte 4.
    return payload.size() == 5 && (first == 0x00 || first == 0x09 || first == 0x11)
           && byteAt(payload, 2) == 0x10 && byteAt(payload, 4) == 0x08;
}
} // namespace

// The variant goes in before reset(), because reset() reads it back from byte 32 and keeps it.
DeviceModel::DeviceModel(Variant variant) : m_body(AllData::BodySize, '\0'), m_system(33, '\0')
{
    put(m_system, ChannelVariant, variant);
    reset();
}

// The variant is saved before the fill clears byte 32.
void DeviceModel::reset()
{
    const int variant = systemValue(ChannelVariant);
    m_system.fill('\0');
    // Block 5's reply opens with 0x10 0x05, the tag replyIs and the other blocks use.
    put(m_system, 0, 0x10);
    put(m_system, 1, 0x05);
    const int volumes[] = {40, 80, 30};
    // Each channel has three bytes from MusicVolume + 3 x channel: live 40, maximum 80, power-on
    // 30.
    for (int channel = 0; channel < 3; ++channel) {
        for (int i = 0; i < 3; ++i)
            put(m_system, MusicVolume + channel * 3 + i, volumes[i]);
    }
    put(m_system, ModeNum, 1);
    put(m_system, MusicInput, 1);
    put(m_system, Parametric, 127);
    put(m_system, MusicTone, 5);
    put(m_system, PanelLock, 255);
    put(m_system, ChannelVariant, variant);

    m_body.fill('\0');
    // Every band of every run goes back to its factory frequency.
    for (const BandRun &run : BandRuns)
        resetBands(run.group, run.freqs, run.bands);
    put(m_body, 69, 10);  // subwoofer low cut
    put(m_body, 70, 255); // subwoofer high cut
    put(m_body, 83, 70);  // subwoofer volume
    const int effect1[10] = {8, 5, 60, 50, 40, 64, 30, 40, 0, 0};
    const int effect2[10] = {8, 5, 60, 50, 25, 30, 35, 20, 50, 60};
    for (int i = 0; i < 10; ++i) {
        put(m_body, Effect1At + i, effect1[i]);
        put(m_body, Effect2At + i, effect2[i]);
    }
    put(m_body, 165, 150); // echo high cut step 150, 5.5 kHz
    put(m_body, 169, 150); // reverb high cut
    put(m_body, 194, 70);  // rear volume
}

void DeviceModel::resetBands(int group, const int *freqs, int count)
{
    const BandRun *run = bandRun(group);
    // A 3-band run asked for 7 bands resets only its 3.
    for (int band = 0; band < qMin(count, run->bands); ++band) {
        const int index = AllData::FreqToIndex(freqs[band]);
        put(m_body, run->at + band, AllData::GainToByte(0.0f));
        put(m_body, run->at + run->bands + band, AllData::QToByte(1.0f));
        // The frequency index is split over two bytes, high then low: index 300 gives 1 then 44.
        put(m_body, run->at + 2 * run->bands + 2 * band, index >> 8);
        put(m_body, run->at + 2 * run->bands + 2 * band + 1, index);
    }
}

DeviceModel::Variant DeviceModel::variant() const
{
    // Any nonzero byte 32 counts as Subwoofer.
    return systemValue(ChannelVariant) ? Subwoofer : Rear;
}

void DeviceModel::setVariant(Variant variant)
{
    put(m_system, ChannelVariant, variant);
}

void DeviceModel::setBody(const QByteArray &body)
{
    // A body of the wrong size is ignored, so m_body keeps its size.
    if (body.size() == AllData::BodySize)
        m_body = body;
}

void DeviceModel::setSystemValue(SystemByte at, int value)
{
    put(m_system, at, value);
}

int DeviceModel::frameLength(const QByteArray &input)
{
    if (input.isEmpty())
        return 0;
    // A lone probe byte is a frame of its own.
    if (input.at(0) == Probe::Request)
        return 1;
    // Only as many bytes as the input has are matched, so a partial header waits for more input
    // instead of being dropped.
    const QByteArray start = input.left(Head.size());
    if (!Head.startsWith(start) && !PollHead.startsWith(start))
        return -1;
    // The length byte is not in yet.
    if (input.size() <= LengthAt)
        return 0;
    const int length = byteAt(input, LengthAt);
    // The upload mark counts only after the main header; otherwise a length of 5 gives 12 bytes.
    const int whole = input.startsWith(Head) && length == UploadMark ? UploadLength : LengthAt + 1 + length;
    return input.size() >= whole ? whole : 0;
}

bool DeviceModel::checkOk(const QByteArray &frame)
{
    // Frames with no payload and uploads are not summed.
    if (frame.size() <= LengthAt + 1 || (frame.startsWith(Head) && byteAt(frame, LengthAt) == UploadMark))
        return true;
    const QByteArray payload = frame.mid(LengthAt + 1);
    if (unchecked(payload))
        return true;
    // The payload's bytes but the last are summed mod 256: 02 06 28 adds to 0x30, so a last byte
    // of 30 passes.
    unsigned sum = 0;
    for (int i = 0; i < payload.size() - 1; ++i)
        sum += byteAt(payload, i);
    return (sum & 0xFF) == static_cast<unsigned>(byteAt(payload, payload.size() - 1));
}

QByteArray DeviceModel::answer(const QByteArray &frame)
{
    // The probe is answered before any size check, as it is one byte.
    if (frame.size() == 1 && frame.at(0) == Probe::Request)
        return QByteArray(Probe::Answer, 2);
    // A frame with no payload gets no reply.
    if (frame.size() <= LengthAt + 1 || !checkOk(frame))
        return QByteArray();
    // The poll header is tested before the upload mark, so a poll frame is only ever acknowledged.
    if (frame.startsWith(PollHead))
        return acknowledgement(byteAt(frame, 7), byteAt(frame, 8));
    if (byteAt(frame, LengthAt) == UploadMark) {
        setBody(frame.mid(8, AllData::BodySize));
        return acknowledgement(0x13, UploadMark);
    }
    const QByteArray payload = frame.mid(LengthAt + 1);
    if (payload.size() == 2)
        return byteAt(payload, 0) == 0x01 ? acknowledgement(0x01, byteAt(payload, 1)) : QByteArray();
    if (unchecked(payload)) {
        if (byteAt(payload, 0) == 0x00)
            return blockReply(byteAt(payload, 3));
        // The 0x11 form gets no reply.
        if (byteAt(payload, 0) != 0x09)
            return QByteArray();
        put(m_system, ModeNum, byteAt(payload, 1));
        return wholeSet();
    }
    // Band payload: group, 0x01, band, Q, gain, frequency high and low bytes, check byte.
    if (payload.size() == 8 && byteAt(payload, 1) == 0x01)
        return band(payload);
    if (payload.size() == 4 && byteAt(payload, 0) == 0x04 && byteAt(payload, 1) == 0x1B)
        return effectMode(byteAt(payload, 2));
    if (payload.size() == 3 && byteAt(payload, 0) == 0x08 && byteAt(payload, 1) == 0xFF) {
        reset();
        return acknowledgement(0x08, 0xFF);
    }
    return setting(payload);
}

QByteArray DeviceModel::setting(const QByteArray &payload)
{
    const int group = byteAt(payload, 0);
    const int item = byteAt(payload, 1);
    const Place p = place(group, item);
    // Checked payloads end in the check byte, so a width-1 setting is group, item, value, check: 4
    // bytes. Any other size is acknowledged but not stored.
    if (p.width > 0 && payload.size() == 3 + p.width) {
        QByteArray &target = p.system ? m_system : m_body;
        for (int i = 0; i < p.width; ++i)
            put(target, p.at + i, byteAt(payload, 2 + i));
        if (p.system && isMaximum(p.at))
            holdAtMaximum(p.at);
    }
    // The reset runs after the store, so a setting that is also stored keeps its new value.
    if (resetsBands(group, item))
        resetBands(group, eqResetFreqs(group), ShownBands);
    return acknowledgement(group, item);
}

// Block 5 holds each channel's live volume just before its maximum and its
// power-on volume just after it.
void DeviceModel::holdAtMaximum(int maximumAt)
{
    // With a maximum lowered to 50, a live volume of 60 becomes 50 and a power-on volume of 30
    // stays.
    const int maximum = byteAt(m_system, maximumAt);
    for (int at : {maximumAt - 1, maximumAt + 1}) {
        if (byteAt(m_system, at) > maximum)
            put(m_system, at, maximum);
    }
}

QByteArray DeviceModel::band(const QByteArray &payload)
{
    const int group = byteAt(payload, 0);
    const int band = byteAt(payload, 2);
    const BandRun *run = bandRun(group);
    // Bands beyond those the body carries are acknowledged but not kept.
    if (run && band < run->bands) {
        put(m_body, run->at + band, byteAt(payload, 4));
        put(m_body, run->at + run->bands + band, byteAt(payload, 3));
        put(m_body, run->at + 2 * run->bands + 2 * band, byteAt(payload, 5));
        put(m_body, run->at + 2 * run->bands + 2 * band + 1, byteAt(payload, 6));
    }
    return acknowledgement(group, 0x01);
}

void DeviceModel::setEffectValues(int mode, const QByteArray &values)
{
    // leftJustified pads with zero bytes or truncates to exactly 10, so the body never changes
    // size.
    m_body.replace(mode == 0 ? Effect1At : Effect2At, 10, values.leftJustified(10, 0, true));
}

QByteArray DeviceModel::effectMode(int mode)
{
    // The mode is stored even when it is neither 0 nor 4.
    put(m_body, EffectModeAt, mode);
    QByteArray reply = acknowledgement(0x04, 0x1B);
    if (mode == 0)
        reply += m_body.mid(Effect1At, 10);
    else if (mode == 4)
        reply += m_body.mid(Effect2At, 10);
    else
        reply += QByteArray(10, '\0');
    return reply;
}

QByteArray DeviceModel::wholeSet() const
{
    return acknowledgement(0x09, systemValue(ModeNum)) + m_body;
}

bool DeviceModel::replyIs(const QByteArray &reply, ReplyKind kind)
{
    switch (kind) {
    case ReplyKind::Any:
        return true;
    case ReplyKind::EffectMode:
        return reply.startsWith(acknowledgement(0x04, 0x1B));
    case ReplyKind::WholeSet:
        return reply.startsWith(QByteArray::fromHex("358209"));
    default:
        // Block1..Block6 are 1..6, so a block reply is matched by its 0x10 tag and block number.
        return reply.size() >= 2 && reply.at(0) == 0x10 && reply.at(1) == static_cast<char>(kind);
    }
}

QByteArray DeviceModel::blockReply(int block) const
{
    switch (block) {
    case 1:
        // The body is split into four replies at 0, 88, 130 and 171; block 4 carries none of it.
        return QByteArray("\x10\x01", 2) + m_body.mid(0, 88);
    case 2:
        return QByteArray("\x10\x02", 2) + m_body.mid(88, 42);
    case 3:
        return QByteArray("\x10\x03", 2) + m_body.mid(130, 41);
    case 4:
        return QByteArray("\x10\x04", 2) + QByteArray(42, '\0');
    case 5:
        // Block 5 is returned whole, as it carries its own tag.
        return m_system;
    case 6:
        return QByteArray("\x10\x06", 2) + m_body.mid(171, 25);
    default:
        return QByteArray();
    }
}
