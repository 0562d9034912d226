#ifndef PARAMFILE_H
#define PARAMFILE_H

#include "alldata.h"

#include <QByteArray>
#include <QString>

// Parameter files on the PC (".sl"): a three-byte header naming the channel
// variant that wrote the file, then the parameter-file body.
namespace ParamFile {

constexpr int HeaderSize = 3;
constexpr int Size = HeaderSize + AllData::BodySize;

// 0xFA 0xFE 0xF3 for the subwoofer-output model (channelNum not 0),
// 0xFD 0xFC 0xF4 for the rear-output model (0).
QByteArray header(int channelNum);
QByteArray compose(int channelNum, const QByteArray &body);

enum class Verdict { Accepted, OtherVariant, WrongSize };
// A file that begins with the other variant's header is refused, whatever its
// size; any other file is refused unless it is exactly Size bytes long. Whatever
// its body holds is taken, as the pages show it (AllData::SettledBody).
Verdict check(const QByteArray &file, int channelNum);

// The first Size + 1 bytes of the file at most, enough to see its header and
// whether it is too long; empty when it is not a regular file or cannot be read.
QByteArray read(const QString &name);
// Replaces the file only once every byte is written; false when that failed
// (the old file, if any, is then left as it was).
bool write(const QString &name, const QByteArray &bytes);

} // namespace ParamFile

#endif // PARAMFILE_H
