#include "settingtargets.h"

#include "alldata.h"

namespace {
constexpr int LengthAt = 6;
constexpr int PayloadAt = 7;
// A parameter-file upload has 0xC4 where other frames have their length.
constexpr int UploadMark = 0xC4;
constexpr int BandItem = 1;
constexpr int BandPayloadSize = 8;

// Settings in the body: items first..last of a group, the first one's value from
// body offset at on, width bytes each.
struct BodySetting
{
    int group;
    int first;
    int last;
    int at;
    int width;
};
const BodySetting BodySettings[] = {
    {2, 2, 2, 40, 1},    // music output limit
    {3, 2, 2, 128, 1},   // microphone low cut
    {3, 4, 4, 129, 1},   // microphone high curve
    {4, 2, 2, 166, 2},   // reverb low cut
    {4, 3, 3, 168, 2},   // reverb high cut
    {4, 4, 4, 162, 2},   // echo low cut
    {4, 5, 5, 164, 2},   // echo high cut
    {4, 6, 13, 142, 1},  // the echo + echo values
    {4, 14, 23, 152, 1}, // the echo + reverb values
    {4, 27, 27, 170, 1}, // effect mode
    {6, 2, 4, 54, 1},    // centre music and microphone volumes, effect switch
    {7, 2, 3, 69, 1},    // subwoofer low and high cut
    {7, 4, 4, 84, 1},    // microphone-to-subwoofer volume
    {7, 5, 5, 83, 1},    // subwoofer volume
    {7, 6, 6, 85, 1},    // subwoofer phase
    {20, 5, 6, 194, 1},  // rear volume and phase
};

// Each channel's equaliser: its page, group and reset item, and where the body
// keeps its bands (all gains, then all Qs, then all frequencies in two bytes).
struct Equaliser
{
    int page;
    int group;
    int resetItem;
    int at;
    int bands;
};
const Equaliser Equalisers[] = {
    {0, 2, 4, 0, 10}, {1, 3, 5, 88, 10}, {2, 4, 24, 130, 3}, {3, 6, 5, 57, 3}, {4, 7, 7, 71, 3}, {5, 20, 7, 171, 5},
};

const Equaliser *equaliser(int group)
{
    for (const Equaliser &eq : Equalisers) {
        if (eq.group == group)
            return &eq;
    }
    return nullptr;
}

void mark(QBitArray &bytes, int first, int count)
{
    for (int i = first; i < first + count; ++i)
        bytes.setBit(i);
}
} // namespace

SettingTargets::SettingTargets(const QList<QByteArray> &frames)
    : body(AllData::BodySize)
{
    for (const QByteArray &frame : frames)
        add(frame);
}

bool SettingTargets::setsBody(int offset) const { return offset >= 0 && offset < body.size() && body.testBit(offset); }

bool SettingTargets::setsNothing() const { return body.count(true) == 0; }

void SettingTargets::add(const QByteArray &frame)
{
    if (AllData::ReplyByte(frame, LengthAt) == UploadMark) {
        mark(body, 0, AllData::BodySize);
        return;
    }
    const QByteArray payload = frame.mid(PayloadAt);
    const int group = AllData::ReplyByte(payload, 0);
    const int second = AllData::ReplyByte(payload, 1);
    if (payload.size() == BandPayloadSize && second == BandItem)
        addBand(group, AllData::ReplyByte(payload, 2));
    else
        addSetting(group, second);
}

void SettingTargets::addBand(int group, int band)
{
    const Equaliser *eq = equaliser(group);
    if (!eq || band >= eq->bands)
        return;
    mark(body, eq->at + band, 1);
    mark(body, eq->at + eq->bands + band, 1);
    mark(body, eq->at + 2 * eq->bands + 2 * band, 2);
}

// A reset sets the bands its page shows.
void SettingTargets::addBands(int group)
{
    const Equaliser *eq = equaliser(group);
    const int shown = qMin(eq->bands, AllData::EQ[eq->page].BandCount);
    for (int band = 0; band < shown; ++band)
        addBand(group, band);
}

void SettingTargets::addSetting(int group, int item)
{
    for (const BodySetting &s : BodySettings) {
        if (s.group == group && item >= s.first && item <= s.last)
            mark(body, s.at + (item - s.first) * s.width, s.width);
    }
    const Equaliser *eq = equaliser(group);
    if (eq && eq->resetItem == item)
        addBands(group);
}
