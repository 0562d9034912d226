#ifndef PROBE_H
#define PROBE_H

#include <QByteArray>

// Identification probe: the panel sends one byte, the device answers with two
// fixed bytes. Same on serial and TCP.
namespace Probe {
constexpr char Request = 0x3F;
constexpr char Answer[2] = {0x4F, 0x4B};

inline QByteArray answer() { return QByteArray(Answer, sizeof Answer); }

// The device answers the probes in order, after anything it was still sending for a
// link before this one: the probe is answered once the answer stands anywhere in
// what came back since the first probe went out.
inline bool answered(const QByteArray &read) { return read.contains(answer()); }

// Probes sent that the device still owes an answer to, once it has answered.
inline int owed(const QByteArray &read, int sent)
{
    return sent - read.mid(read.indexOf(answer())).count(answer());
}
} // namespace Probe

#endif // PROBE_H
