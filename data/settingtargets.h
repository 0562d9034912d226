#ifndef SETTINGTARGETS_H
#define SETTINGTARGETS_H

#include <QBitArray>
#include <QByteArray>
#include <QList>

// The values a run of command frames sets on the device, where the replies carry
// them: bytes of the parameter-file body (blocks 1, 2, 3 and 6, the whole set, the
// effect values) and bytes of block 5 (the system values), each by its offset.
// Frames that set nothing a reply carries (block reads, the link hello, a bypass,
// a factory reset, whose values only the device knows) add nothing.
class SettingTargets
{
public:
    explicit SettingTargets(const QList<QByteArray> &frames);
    bool setsBody(int offset) const;
    bool setsSystem(int offset) const;
    bool setsNothing() const;

private:
    void add(const QByteArray &frame);
    void addBand(int group, int band);
    void addBands(int group);
    void addSetting(int group, int item);

    QBitArray body;
    QBitArray system;
};

#endif // SETTINGTARGETS_H
