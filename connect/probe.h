#ifndef PROBE_H
#define PROBE_H

// Identification probe: the panel sends one byte, the device answers with two
// fixed bytes at the front of what it returns. Same on serial and TCP.
namespace Probe {
constexpr char Request = 0x3F;
constexpr char Answer[2] = {0x4F, 0x4B};
} // namespace Probe

#endif // PROBE_H
