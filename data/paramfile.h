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
// A file of any size but Size is refused before its header is looked at; a file
// that carries the other variant's header is refused; any other header passes.
Verdict check(const QByteArray &file, int channelNum);

// The whole file when it is exactly Size bytes, else empty. Reads no more than
// Size bytes, whatever the file's size.
QByteArray read(const QString &name);
// Replaces the file only once every byte is written; false when that failed
// (the old file, if any, is then left as it was).
bool write(const QString &name, const QByteArray &bytes);

} // namespace ParamFile

#endif // PARAMFILE_H
