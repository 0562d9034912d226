#ifndef FUZZSUPPORT_H
#define FUZZSUPPORT_H

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// Set-up shared by the fuzz targets.
namespace FuzzSupport {

// Drops debug lines and warnings: every reply and frame is logged, which would
// slow the fuzzer down to a crawl. Fatal messages still abort.
void quiet();

// An offscreen QApplication for targets that build widgets, made once. Every
// modal dialog that opens while the target runs is closed at once (Cancel), so
// message boxes never stall the run.
void application();

// What a target that builds pages needs first: application() and quiet(), and the
// store set up as the main window does it, with the device address on loopback.
void startPanel();

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<int>(size));
}

} // namespace FuzzSupport

#endif // FUZZSUPPORT_H
