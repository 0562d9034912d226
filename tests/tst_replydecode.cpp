/*
 * Checks how ReplyDecode turns the device's replies into the AllData store. A block reply keeps
 * only the body bytes that block carries, and a short reply reads its missing bytes as zero. Block
 * 5 fills the system values, and effect values land in one of two arrays by mode. Most rows go
 * through checkStoreHoldsTheDevice, where a DeviceModel answers one read and then takes settings
 * built from the store; the decoder gets those later frames too, so the store must end equal to
 * the device. init resets the store before every test, and storeOperatorValues must run before any
 * Sending is called, since frames read the store when called.
 */
#include "alldata.h"
#include "devicemodel.h"
#include "form1.h"
#include "panelonsim.h"
#include "patternbody.h"
#include "replydecode.h"
#include "settingeffects.h"

#include <QTest>

#include <functional>

// Builds a reply as the decoder reads it: a 0x10 byte, the block number as one byte, then the
// payload, which therefore begins at index 2.
static QByteArray blockReply(int block, const QByteArray &payload)
{
    return QByteArray(1, 0x10) + char(block) + payload;
}

namespace {
// A command frame as the page that sends it builds it, from what the store holds.
using Sending = std::function<QByteArray()>;

// The replies that carry values, by the command they answer.
enum Answer { Block1 = 1, Block2, Block3, Block5 = 5, Block6, WholeSet, EchoReverbValues };

Sending setting(int group, int item, const int &value)
{
    // The lambda holds a reference to the stored value, not a copy, so the frame carries whatever
    // the store holds when it is called; in checkStoreHoldsTheDevice that is after
    // storeOperatorValues. The referenced value must outlive the lambda, as the AllData statics
    // passed here do.
    return [group, item, &value] { return AllData::BuildData(19, group, item, value); };
}

// As setting, with 20 in place of 19 as BuildData's first argument; the rows use it for the reverb
// and echo cuts.
Sending wordSetting(int group, int item, const int &value)
{
    return [group, item, &value] { return AllData::BuildData(20, group, item, value); };
}

// A system setting as its page sends it: stored with what it does on the device.
Sending sent(int group, int item, int value)
{
    // Captures value by copy and writes it through SettingEffects::Store before building the
    // frame, so the store already shows the setting's side effects when the frame is replayed.
    return [group, item, value] {
        SettingEffects::Store(group, item, value);
        return AllData::BuildData(19, group, item, value);
    };
}

Sending recall(int preset)
{
    // checkStoreHoldsTheDevice sends this same frame with preset 3 as the command a WholeSet reply
    // answers.
    return [preset] { return AllData::BuildData(24, 9, preset, 1); };
}

Sending effectMode(int mode)
{
    // The same frame that asks for the echo + reverb values with mode 4, and that AskedEffectMode
    // reads the mode back from.
    return [mode] { return AllData::BuildData(23, 27, mode); };
}

Sending band(int page, int band)
{
    // Built by BandText::bandData when called, not when the row is made.
    return [page, band] { return BandText::bandData(page, band); };
}

// The page's EQ reset: the store takes the panel's reset values, the device its own.
Sending eqReset(int page, int item)
{
    // The store is reset before the frame is built, and the frame carries 0 for the page's EQ
    // group and the given item.
    return [page, item] {
        AllData::ResetEQ(page);
        return AllData::BuildData(19, BandText::eqGroup(page), item, 0);
    };
}

// The body bytes a reply carries.
struct BodyPart
{
    // Offset of the first carried byte in the body.
    int first;
    // Number of carried bytes from first on.
    int count;
};
// Block 1 carries bytes 0..87, block 2 88..129, block 3 130..170, block 6 171..195, and the echo +
// reverb values the ten bytes 152..161 inside block 3. WholeSet falls to the default, the whole
// body; Block5 carries no body bytes and is never looked up here.
BodyPart carriedPart(int answer)
{
    switch (answer) {
    case Block1:
        return {0, 88};
    case Block2:
        return {88, 42};
    case Block3:
        return {130, 41};
    case Block6:
        return {171, 25};
    case EchoReverbValues:
        return {152, 10};
    default:
        return {0, AllData::BodySize};
    }
}

// The operator's values: others than the device's in every setting.
void storeOperatorValues()
{
    // The store's body starts from patternBody(11), the device's from patternBody(90).
    AllData::ParseFileData(patternBody(11));
    int *const volumes[] = {&AllData::MusicVolume, &AllData::MusicMaxVolume, &AllData::MusicStartVolume,
                            &AllData::MicVolume,   &AllData::MicMaxVolume,   &AllData::MicStartVolume,
                            &AllData::EffectVolume, &AllData::EffectMaxVolume, &AllData::EffectStartVolume};
    const int values[] = {21, 75, 11, 22, 76, 12, 23, 77, 13};
    // The arrays pair up by index: MusicVolume takes 21, MusicMaxVolume 75, and so on to
    // EffectStartVolume 13.
    for (int i = 0; i < 9; ++i)
        *volumes[i] = values[i];
    AllData::ModeNum = 6;
    AllData::Mute = 255;
    AllData::MicFeedback = 3;
    AllData::MusicInput = 5;
    AllData::MusicExciter = 255;
    AllData::MusicTone = 9;
    AllData::PanelLock = 0;
}

} // namespace
// Registering these types lets them be data columns and QFETCH targets.
Q_DECLARE_METATYPE(Sending)
Q_DECLARE_METATYPE(QList<Sending>)

class tst_ReplyDecode : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function, so each starts from a freshly initialised store.
    void init() { AllData::Init(); }
    void blockStoresOnlyItsBodyRange_data();
    void blockStoresOnlyItsBodyRange();
    void shortBlockReadsMissingBytesAsZero();
    void blockFourStoresNothing();
    void wholeSetStoresTheBody();
    void systemValues();
    void shortSystemBlock();
    void effectValues_data();
    void effectValues();
    void askedEffectMode_data();
    void askedEffectMode();
    void laterSettingStaysOnTheReply_data();
    void laterSettingStaysOnTheReply();
    void laterSettingsActOnTheReply_data();
    void laterSettingsActOnTheReply();

private:
    static void checkStoreHoldsTheDevice(int answer, const QList<Sending> &later, bool carried);
};

// Each row's first..last matches carriedPart for that block.
void tst_ReplyDecode::blockStoresOnlyItsBodyRange_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("block 1") << 1 << 0 << 87;
    QTest::newRow("block 2") << 2 << 88 << 129;
    QTest::newRow("block 3") << 3 << 130 << 170;
    QTest::newRow("block 6") << 6 << 171 << 195;
}

void tst_ReplyDecode::blockStoresOnlyItsBodyRange()
{
    QFETCH(int, block);
    QFETCH(int, first);
    QFETCH(int, last);
    // Two different patterns, so a byte taken from the reply is told apart from one kept.
    const QByteArray before = patternBody(11);
    const QByteArray device = patternBody(90);
    AllData::ParseFileData(before);

    // Only the block's own slice of the device body is sent, with no frames since; for block 2
    // that is 42 bytes from 88, and the expected body replaces just those.
    ReplyDecode::StoreBlock(block, blockReply(block, device.mid(first, last - first + 1)), {});

    QByteArray expected = before;
    expected.replace(first, last - first + 1, device.mid(first, last - first + 1));
    // Comparing hex strings prints the differing bytes when the check fails.
    QCOMPARE(AllData::SerializeFileData().toHex(' '), expected.toHex(' '));
}

void tst_ReplyDecode::shortBlockReadsMissingBytesAsZero()
{
    AllData::ParseFileData(patternBody(11));
    const QByteArray device = patternBody(90);
    // 50 of block 3's 41 body bytes are missing from byte 20 on.
    ReplyDecode::StoreBlock(3, blockReply(3, device.mid(130, 20)), {});

    QByteArray expected = patternBody(11);
    // The 20 bytes sent plus 21 zero bytes fill block 3's 41 bytes from 130.
    expected.replace(130, 41, device.mid(130, 20) + QByteArray(21, '\0'));
    QCOMPARE(AllData::SerializeFileData().toHex(' '), expected.toHex(' '));
    // The effect mode must come out 0 after this short block.
    QCOMPARE(AllData::EffectMode, 0);
}

void tst_ReplyDecode::blockFourStoresNothing()
{
    const QByteArray before = AllData::SerializeFileData();
    const int volume = AllData::MusicVolume;
    // Block 4's 42 bytes of 0x55 must leave both the body and the system values as they were.
    ReplyDecode::StoreBlock(4, blockReply(4, QByteArray(42, char(0x55))), {});
    QCOMPARE(AllData::SerializeFileData(), before);
    QCOMPARE(AllData::MusicVolume, volume);
}

void tst_ReplyDecode::wholeSetStoresTheBody()
{
    const QByteArray body = patternBody(200);
    // Four header bytes come before the body, which is taken whole.
    ReplyDecode::StoreWholeSet(QByteArray("\x35\x82\x09\x03", 4) + body, {});
    QCOMPARE(AllData::SerializeFileData().toHex(' '), body.toHex(' '));
}

void tst_ReplyDecode::systemValues()
{
    // 33 bytes: 0x10, the block number and 31 payload bytes; reply[i] = 100 + i gives 102 at index
    // 2, the first payload byte, up to 131 at index 31.
    QByteArray reply = blockReply(5, QByteArray(31, '\0'));
    for (int i = 2; i < 32; ++i)
        reply[i] = char(100 + i);
    // The last payload byte, which ends up in ChannelNum.
    reply[32] = 1;
    ReplyDecode::StoreBlock(5, reply, {});

    const int stored[] = {AllData::MusicVolume, AllData::MusicMaxVolume, AllData::MusicStartVolume,
                          AllData::MicVolume, AllData::MicMaxVolume, AllData::MicStartVolume,
                          AllData::EffectVolume, AllData::EffectMaxVolume,
                          AllData::EffectStartVolume, AllData::ModeNum};
    // Payload bytes at indices 2..11 land in the nine volumes and ModeNum as 102..111; indices
    // 12..17 are not checked.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(stored[i], 102 + i);
    // Index 18 holds 118 and goes to Mute; indices 19..24 follow in order through PanelLock at
    // 124.
    QCOMPARE(AllData::Mute, 118);
    QCOMPARE(AllData::MicFeedback, 119);
    QCOMPARE(AllData::MusicInput, 120);
    QCOMPARE(AllData::MusicExciter, 121);
    // The single byte at index 22 goes into every EQ record's Parametric.
    for (const EQ_Channel &record : AllData::EQ)
        QCOMPARE(record.Parametric, 122);
    QCOMPARE(AllData::MusicTone, 123);
    QCOMPARE(AllData::PanelLock, 124);
    QCOMPARE(AllData::ChannelNum, 1);
}

void tst_ReplyDecode::shortSystemBlock()
{
    // Set nonzero first, so the zeros checked below show the missing bytes were written as zero
    // rather than skipped.
    AllData::ChannelNum = 1;
    AllData::PanelLock = 255;
    // One payload byte only: MusicVolume gets 0x20 and every later value reads 0.
    ReplyDecode::StoreBlock(5, QByteArray("\x10\x05\x20", 3), {});
    QCOMPARE(AllData::MusicVolume, 0x20);
    QCOMPARE(AllData::MusicMaxVolume, 0);
    QCOMPARE(AllData::PanelLock, 0);
    QCOMPARE(AllData::ChannelNum, 0);
}

void tst_ReplyDecode::effectValues_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("sent");
    QTest::addColumn<QList<int>>("first");
    QTest::addColumn<QList<int>>("second");
    const QList<int> zeros{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const QList<int> values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Mode 0 stores into Effect1Values and mode 4 into Effect2Values; the other array keeps the
    // zeros effectValues sets first.
    QTest::newRow("mode 0") << 0 << values << values << zeros;
    QTest::newRow("mode 4") << 4 << values << zeros << values;
    QTest::newRow("mode 2 stores nothing") << 2 << values << zeros << zeros;
    // Four values fill the first four entries; the rest read 0.
    QTest::newRow("8 bytes") << 0 << QList<int>{1, 2, 3, 4} << QList<int>{1, 2, 3, 4, 0, 0, 0, 0, 0, 0} << zeros;
    // Held as each panel's slider shows them; mode 0's last two have no slider.
    const QList<int> high{200, 200, 200, 200, 200, 200, 200, 200, 200, 200};
    // 200 in every byte comes out at each slider's top, 15, 15, 80, 80 and so on, with mode 0's
    // last two kept at 200.
    QTest::newRow("mode 0, above every slider") << 0 << high << QList<int>{15, 15, 80, 80, 100, 127, 100, 127, 200, 200} << zeros;
    QTest::newRow("mode 4, above every slider") << 4 << high << zeros << QList<int>{15, 15, 80, 80, 60, 60, 60, 40, 100, 100};
}

void tst_ReplyDecode::effectValues()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, sent);
    QFETCH(QList<int>, first);
    QFETCH(QList<int>, second);
    // Zeroed so any entry the decoder leaves shows as 0.
    for (int i = 0; i < 10; ++i)
        AllData::Effect1Values[i] = AllData::Effect2Values[i] = 0;
    QByteArray reply("\x35\x82\x04\x1B", 4);
    for (int value : sent)
        reply.append(char(value));

    ReplyDecode::StoreEffectValues(reply, mode, {});

    QCOMPARE(QList<int>(AllData::Effect1Values, AllData::Effect1Values + 10), first);
    QCOMPARE(QList<int>(AllData::Effect2Values, AllData::Effect2Values + 10), second);
}

void tst_ReplyDecode::askedEffectMode_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("mode");
    const QByteArray echoReverb = AllData::BuildData(23, 27, 4);
    QTest::newRow("echo + echo") << AllData::BuildData(23, 27, 0) << 0;
    QTest::newRow("echo + reverb") << echoReverb << 4;
    QTest::newRow("mode 2") << AllData::BuildData(23, 27, 2) << 2;
    // Only the effect-mode command gives a mode; any other command, a block read, a damaged or cut
    // frame, or no frame gives -1.
    QTest::newRow("echo low cut") << AllData::BuildData(20, 4, 4, 130) << -1;
    QTest::newRow("a block read") << AllData::BuildData(-2, 3, 0) << -1;
    // The first ten bytes of the echo + reverb frame with 0x24 appended; like the ten bytes alone,
    // it must give -1.
    QTest::newRow("check byte off") << echoReverb.left(10) + char(0x24) << -1;
    QTest::newRow("cut short") << echoReverb.left(10) << -1;
    QTest::newRow("none") << QByteArray() << -1;
}

void tst_ReplyDecode::askedEffectMode()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, mode);
    QCOMPARE(ReplyDecode::AskedEffectMode(frame), mode);
}

void tst_ReplyDecode::laterSettingStaysOnTheReply_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<Sending>("later");
    // True when the later frame changes the device inside the part the answer carries, so the
    // store must take the later value; false when that part stays as answered.
    QTest::addColumn<bool>("carried");

    // A default Sending is empty, so no later frame is passed and the device stays as it answered.
    QTest::newRow("nothing sent since") << int(WholeSet) << Sending() << false;
    // Every setting the pages send, after a preset recall.
    QTest::newRow("music band 2") << int(WholeSet) << band(0, 1) << true;
    QTest::newRow("microphone band 7") << int(WholeSet) << band(1, 6) << true;
    QTest::newRow("effect band 3") << int(WholeSet) << band(2, 2) << true;
    QTest::newRow("centre band 1") << int(WholeSet) << band(3, 0) << true;
    QTest::newRow("subwoofer band 2") << int(WholeSet) << band(4, 1) << true;
    QTest::newRow("rear band 5") << int(WholeSet) << band(5, 4) << true;
    QTest::newRow("music output limit") << int(WholeSet) << setting(2, 2, AllData::MusicLimit) << true;
    QTest::newRow("microphone low cut") << int(WholeSet) << setting(3, 2, AllData::MicLowCut) << true;
    QTest::newRow("microphone high curve") << int(WholeSet) << setting(3, 4, AllData::MicHCurve) << true;
    QTest::newRow("reverb low cut") << int(WholeSet) << wordSetting(4, 2, AllData::ReverbLowCut) << true;
    QTest::newRow("reverb high cut") << int(WholeSet) << wordSetting(4, 3, AllData::ReverbHighCut) << true;
    QTest::newRow("echo low cut") << int(WholeSet) << wordSetting(4, 4, AllData::EchoLowCut) << true;
    QTest::newRow("echo high cut") << int(WholeSet) << wordSetting(4, 5, AllData::EchoHighCut) << true;
    QTest::newRow("echo + echo, first value") << int(WholeSet) << setting(4, 6, AllData::Effect1Values[0]) << true;
    QTest::newRow("echo + echo, last value") << int(WholeSet) << setting(4, 13, AllData::Effect1Values[7]) << true;
    QTest::newRow("echo + reverb, first value") << int(WholeSet) << setting(4, 14, AllData::Effect2Values[0]) << true;
    QTest::newRow("echo + reverb, last value") << int(WholeSet) << setting(4, 23, AllData::Effect2Values[9]) << true;
    // Built from the store's EffectMode at call time.
    QTest::newRow("effect mode") << int(WholeSet)
                                 << Sending([] { return AllData::BuildData(23, 27, AllData::EffectMode); }) << true;
    QTest::newRow("centre music volume") << int(WholeSet) << setting(6, 2, AllData::CentreMusicVolume) << true;
    QTest::newRow("centre microphone volume") << int(WholeSet) << setting(6, 3, AllData::CentreMicVolume) << true;
    QTest::newRow("centre effect switch") << int(WholeSet) << setting(6, 4, AllData::CentreEffectSwitch) << true;
    QTest::newRow("subwoofer low cut") << int(WholeSet) << setting(7, 2, AllData::SubLowCut) << true;
    QTest::newRow("subwoofer high cut") << int(WholeSet) << setting(7, 3, AllData::SubHighCut) << true;
    QTest::newRow("microphone-to-subwoofer volume") << int(WholeSet) << setting(7, 4, AllData::MicSubVolume) << true;
    QTest::newRow("subwoofer volume") << int(WholeSet) << setting(7, 5, AllData::SubVolume) << true;
    QTest::newRow("subwoofer phase") << int(WholeSet) << setting(7, 6, AllData::SubPhase) << true;
    QTest::newRow("rear volume") << int(WholeSet) << setting(20, 5, AllData::RearVolume) << true;
    QTest::newRow("rear phase") << int(WholeSet) << setting(20, 6, AllData::RearPhase) << true;
    QTest::newRow("music EQ reset") << int(WholeSet) << eqReset(0, 4) << true;
    QTest::newRow("microphone EQ reset") << int(WholeSet) << eqReset(1, 5) << true;
    QTest::newRow("effect EQ reset") << int(WholeSet) << eqReset(2, 24) << true;
    QTest::newRow("subwoofer EQ reset") << int(WholeSet) << eqReset(4, 7) << true;
    QTest::newRow("rear EQ reset") << int(WholeSet) << eqReset(5, 7) << true;
    // The store and LoadedFile take a new body before the upload command is built; carried is
    // true, so the upload must change the device's body.
    QTest::newRow("parameter file upload") << int(WholeSet) << Sending([] {
        AllData::LoadedFile = patternBody(55);
        AllData::ParseFileData(AllData::LoadedFile);
        return AllData::BuildData(16, -1, -1);
    }) << true;
    // The bypass and link frames must leave the device's body as it answered.
    QTest::newRow("bypass") << int(WholeSet) << setting(2, 5, AllData::EQ[0].Bypass) << false;
    QTest::newRow("link hello") << int(WholeSet) << Sending([] { return AllData::BuildData(-1, 1, 0x7F); }) << false;

    // Each block keeps only what it carries.
    QTest::newRow("block 1, music band 2") << int(Block1) << band(0, 1) << true;
    // Block 1 does not carry the microphone band, while block 2 does.
    QTest::newRow("block 1, microphone band 1") << int(Block1) << band(1, 0) << false;
    QTest::newRow("block 2, microphone band 1") << int(Block2) << band(1, 0) << true;
    QTest::newRow("block 3, echo low cut") << int(Block3) << wordSetting(4, 4, AllData::EchoLowCut) << true;
    QTest::newRow("block 6, rear band 1") << int(Block6) << band(5, 0) << true;
    QTest::newRow("block 6, rear volume") << int(Block6) << setting(20, 5, AllData::RearVolume) << true;
    QTest::newRow("echo + reverb values, its first") << int(EchoReverbValues)
                                                     << setting(4, 14, AllData::Effect2Values[0]) << true;
    // The echo + reverb values cover only Effect2Values, so a change to Effect1Values[0] lies
    // outside them.
    QTest::newRow("echo + reverb values, an echo + echo value") << int(EchoReverbValues)
                                                               << setting(4, 6, AllData::Effect1Values[0]) << false;

    // Block 5 and every system setting.
    QTest::newRow("music volume") << int(Block5) << setting(2, 6, AllData::MusicVolume) << true;
    QTest::newRow("microphone volume") << int(Block5) << setting(3, 7, AllData::MicVolume) << true;
    QTest::newRow("effect volume") << int(Block5) << setting(4, 26, AllData::EffectVolume) << true;
    QTest::newRow("music power-on volume") << int(Block5) << setting(8, 1, AllData::MusicStartVolume) << true;
    QTest::newRow("music maximum") << int(Block5) << setting(8, 2, AllData::MusicMaxVolume) << true;
    QTest::newRow("microphone power-on volume") << int(Block5) << setting(8, 3, AllData::MicStartVolume) << true;
    QTest::newRow("microphone maximum") << int(Block5) << setting(8, 4, AllData::MicMaxVolume) << true;
    QTest::newRow("effect power-on volume") << int(Block5) << setting(8, 5, AllData::EffectStartVolume) << true;
    QTest::newRow("effect maximum") << int(Block5) << setting(8, 6, AllData::EffectMaxVolume) << true;
    QTest::newRow("music key") << int(Block5) << setting(8, 10, AllData::MusicTone) << true;
    QTest::newRow("music input") << int(Block5) << setting(8, 11, AllData::MusicInput) << true;
    QTest::newRow("mute") << int(Block5) << setting(8, 12, AllData::Mute) << true;
    QTest::newRow("panel lock") << int(Block5) << setting(8, 13, AllData::PanelLock) << true;
    QTest::newRow("feedback") << int(Block5) << setting(3, 3, AllData::MicFeedback) << true;
    QTest::newRow("exciter") << int(Block5) << setting(2, 3, AllData::MusicExciter) << true;
    QTest::newRow("preset recall") << int(Block5)
                                   << Sending([] { return AllData::BuildData(24, 9, AllData::ModeNum, 1); }) << true;
    // A band changes no system value.
    QTest::newRow("block 5, a band") << int(Block5) << band(0, 0) << false;
}

void tst_ReplyDecode::laterSettingStaysOnTheReply()
{
    QFETCH(int, answer);
    QFETCH(Sending, later);
    QFETCH(bool, carried);
    // An empty Sending converts to false and gives an empty list.
    checkStoreHoldsTheDevice(answer, later ? QList<Sending>{later} : QList<Sending>(), carried);
}

// What a setting does on the device beyond its own value, each after the device
// answered: the device starts at volume 40, maximum 80 and power-on volume 30 on
// every channel.
void tst_ReplyDecode::laterSettingsActOnTheReply_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QList<Sending>>("later");

    // Maximum 15 is below both volume 40 and power-on 30; the next row's 35 lies between 30 and
    // 40.
    QTest::newRow("music maximum below volume and power-on") << int(Block5) << QList<Sending>{sent(8, 2, 15)};
    QTest::newRow("microphone maximum between them") << int(Block5) << QList<Sending>{sent(8, 4, 35)};
    // Two frames in a row: the decoder must replay both, in order.
    QTest::newRow("effect maximum lowered, then raised")
        << int(Block5) << QList<Sending>{sent(8, 6, 15), sent(8, 6, 60)};
    QTest::newRow("volume set below a lowered maximum")
        << int(Block5) << QList<Sending>{sent(8, 2, 15), sent(2, 6, 10)};
    QTest::newRow("volume set, then the maximum below it")
        << int(Block5) << QList<Sending>{sent(3, 7, 70), sent(8, 4, 20)};
    QTest::newRow("power-on set, then the maximum below it")
        << int(Block5) << QList<Sending>{sent(8, 1, 50), sent(8, 2, 45)};
    QTest::newRow("power-on set below a lowered maximum")
        << int(Block5) << QList<Sending>{sent(8, 5, 5), sent(8, 6, 15), sent(8, 5, 10)};
    QTest::newRow("device mute leaves the volumes") << int(Block5) << QList<Sending>{sent(8, 12, 255)};
    QTest::newRow("channel muted, then its maximum lowered")
        << int(Block5) << QList<Sending>{sent(2, 6, 0), sent(8, 2, 15)};
    QTest::newRow("recall, then a lowered maximum") << int(Block5) << QList<Sending>{recall(3), sent(8, 4, 15)};
    QTest::newRow("recall, then a band") << int(Block1) << QList<Sending>{recall(3), band(0, 1)};
    // Effect mode 0 is sent after the device answered the mode-4 read; the later value still lies
    // in the echo + reverb values the reply carries.
    QTest::newRow("another effect mode, then a value of the asked one")
        << int(EchoReverbValues) << QList<Sending>{effectMode(0), setting(4, 14, AllData::Effect2Values[0])};
}

void tst_ReplyDecode::laterSettingsActOnTheReply()
{
    QFETCH(int, answer);
    QFETCH(QList<Sending>, later);
    // carried is always true here: each list must change what the reply carried.
    checkStoreHoldsTheDevice(answer, later, true);
}

// The device answers a command, then takes the settings the operator made since; the
// store, which holds the operator's values, must end with what the device holds.
void tst_ReplyDecode::checkStoreHoldsTheDevice(int answer, const QList<Sending> &later, bool carried)
{
    DeviceModel device;
    device.setBody(patternBody(90));
    storeOperatorValues();
    // The command the reply answers: a preset 3 recall for WholeSet, the mode-4 effect-mode frame
    // for EchoReverbValues, otherwise a read of the block numbered answer.
    const QByteArray asked = answer == WholeSet           ? AllData::BuildData(24, 9, 3, 1)
                             : answer == EchoReverbValues ? AllData::BuildData(23, 27, 4)
                                                          : AllData::BuildData(-2, answer, 0);
    // The device answers before any later frame, so the reply holds its values from before them;
    // bodyAnswered and systemAnswered keep that state to tell what the later frames changed.
    const QByteArray reply = device.answer(asked);
    const QByteArray bodyAnswered = device.body();
    const QList<int> systemAnswered = PanelOnSim::systemValuesOf(device);
    QList<QByteArray> sentSince;
    // Each frame is built now, from the store holding the operator's values, then taken by the
    // device in the order sent.
    for (const Sending &sending : later) {
        sentSince << sending();
        device.answer(sentSince.last());
    }

    // The decoder gets the reply together with every frame sent since.
    if (answer == WholeSet)
        ReplyDecode::StoreWholeSet(reply, sentSince);
    else if (answer == EchoReverbValues)
        ReplyDecode::StoreEffectValues(reply, 4, sentSince);
    else
        ReplyDecode::StoreBlock(answer, reply, sentSince);

    // Block 5 is judged on system values read through PanelOnSim instead of body bytes.
    if (answer == Block5) {
        QCOMPARE(systemAnswered != PanelOnSim::systemValuesOf(device), carried);
        QCOMPARE(PanelOnSim::storedSystemValues(), PanelOnSim::systemValuesOf(device));
        return;
    }
    const BodyPart part = carriedPart(answer);
    // Only the answer's carried bytes are compared; bytes outside it are not checked.
    const auto inPart = [&](const QByteArray &body) { return body.mid(part.first, part.count).toHex(' '); };
    // Checks the row's carried flag against whether the later frames changed those bytes on the
    // device.
    QCOMPARE(inPart(bodyAnswered) != inPart(device.body()), carried);
    QCOMPARE(inPart(AllData::SerializeFileData()), inPart(device.body()));
}

// Runs the tests under a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(tst_ReplyDecode)
#include "tst_replydecode.moc"
