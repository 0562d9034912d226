#include "paramfile.h"

#include <QFileDevice>
#include <QSaveFile>

#include <memory>

namespace ParamFile {

namespace {
const char SubwooferHeader[HeaderSize] = {'\xFA', '\xFE', '\xF3'};
const char RearHeader[HeaderSize] = {'\xFD', '\xFC', '\xF4'};

QByteArray headerBytes(const char (&bytes)[HeaderSize]) { return QByteArray(bytes, HeaderSize); }
} // namespace

QByteArray header(int channelNum)
{
    return headerBytes(channelNum != 0 ? SubwooferHeader : RearHeader);
}

QByteArray compose(int channelNum, const QByteArray &body)
{
    return header(channelNum) + body;
}

Verdict check(const QByteArray &file, int channelNum)
{
    if (file.size() != Size)
        return Verdict::WrongSize;
    const QByteArray head = file.left(HeaderSize);
    if ((channelNum == 1 && head == headerBytes(RearHeader))
        || (channelNum == 0 && head == headerBytes(SubwooferHeader)))
        return Verdict::OtherVariant;
    return Verdict::Accepted;
}

QByteArray read(const QString &name)
{
    std::unique_ptr<QFileDevice> file(AllData::OpenFile(name, false));
    if (!file->isOpen() || file->size() != Size)
        return QByteArray();
    const QByteArray bytes = file->read(Size);
    return bytes.size() == Size ? bytes : QByteArray();
}

bool write(const QString &name, const QByteArray &bytes)
{
    std::unique_ptr<QFileDevice> file(AllData::OpenFile(name, true));
    if (!file->isOpen() || file->write(bytes) != bytes.size())
        return false;
    auto *saveFile = qobject_cast<QSaveFile *>(file.get());
    return saveFile && saveFile->commit();
}

} // namespace ParamFile
