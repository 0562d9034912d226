#ifndef DEVICEMODEL_H
#define DEVICEMODEL_H

#include <QByteArray>

// What the simulated device remembers and how it answers one frame. No ports,
// no timing: SimDevice feeds it the frames it cuts from the link.
class DeviceModel
{
public:
    // Block 5, byte 32: which output the model has.
    enum Variant { Rear = 0, Subwoofer = 1 };

    // Offsets of the system values in the block-5 reply.
    enum SystemByte {
        MusicVolume = 2, MusicMaxVolume, MusicStartVolume,
        MicVolume, MicMaxVolume, MicStartVolume,
        EffectVolume, EffectMaxVolume, EffectStartVolume,
        ModeNum,
        Mute = 18, MicFeedback, MusicInput, MusicExciter, Parametric, MusicTone, PanelLock,
        ChannelVariant = 32
    };

    explicit DeviceModel(Variant variant = Subwoofer);

    // Factory defaults; the variant stays.
    void reset();
    Variant variant() const;
    void setVariant(Variant variant);

    // The 196-byte parameter-file body and the 33-byte block-5 reply.
    QByteArray body() const { return m_body; }
    void setBody(const QByteArray &body);
    QByteArray systemValues() const { return m_system; }
    int systemValue(SystemByte at) const { return static_cast<unsigned char>(m_system.at(at)); }
    void setSystemValue(SystemByte at, int value);

    // Length of the frame at the front of input: >0 a whole frame, 0 not complete
    // yet, -1 the first byte begins no frame (drop it and look again).
    static int frameLength(const QByteArray &input);
    // False for a frame whose check byte does not add up (the device ignores it).
    static bool checkOk(const QByteArray &frame);
    // The reply to one whole frame (empty: no answer); settings change the state.
    QByteArray answer(const QByteArray &frame);
    QByteArray blockReply(int block) const;
    // 0x35 0x82 0x09, the current preset, the body: the reply to a preset recall.
    QByteArray wholeSet() const;
    // The ten values the effect-mode reply carries for mode 0 or mode 4.
    void setEffectValues(int mode, const QByteArray &values);

    // Kinds of reply, for misbehaviour aimed at one of them: any reply, parameter
    // block n (ReplyKind(n)), the effect-mode reply or the whole set.
    enum class ReplyKind { Any, Block1, Block2, Block3, Block4, Block5, Block6, EffectMode, WholeSet };
    static bool replyIs(const QByteArray &reply, ReplyKind kind);

private:
    QByteArray setting(const QByteArray &payload);
    // A lowered maximum pulls the channel's live and power-on volumes down to it.
    void holdAtMaximum(int maximumAt);
    QByteArray band(const QByteArray &payload);
    QByteArray effectMode(int mode);
    // Bands 0..count-1 of group's equaliser to 0 dB, Q 1 and freqs.
    void resetBands(int group, const int *freqs, int count);

    QByteArray m_body;
    QByteArray m_system;
};

#endif // DEVICEMODEL_H
