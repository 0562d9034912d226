#ifndef SETTINGTARGETS_H
#define SETTINGTARGETS_H

#include <QBitArray>
#include <QByteArray>
#include <QList>

// The bytes of the parameter-file body that a run of command frames sets on the
// device, where blocks 1, 2, 3 and 6, the whole set and the effect values carry
// them, each by its offset. Frames that set nothing in the body (block reads, the
// link hello, a bypass, the system values, a recall or a factory reset, whose
// values only the device knows) add nothing.
class SettingTargets
{
public:
    explicit SettingTargets(const QList<QByteArray> &frames);
    bool setsBody(int offset) const;
    bool setsNothing() const;

private:
    void add(const QByteArray &frame);
    void addBand(int group, int band);
    void addBands(int group);
    void addSetting(int group, int item);

    QBitArray body;
};

#endif // SETTINGTARGETS_H
