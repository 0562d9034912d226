#include "paramfile.h"

#include <QFileDevice>
#include <QFileInfo>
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
    const QByteArray head = file.left(HeaderSize);
    if ((channelNum == 1 && head == headerBytes(RearHeader))
        || (channelNum == 0 && head == headerBytes(SubwooferHeader)))
        return Verdict::OtherVariant;
    return file.size() == Size ? Verdict::Accepted : Verdict::WrongSize;
}

QByteArray read(const QString &name)
{
    // Opening a FIFO would wait for a writer, and a device may never end.
    if (!QFileInfo(name).isFile())
        return QByteArray();
    std::unique_ptr<QFileDevice> file(AllData::OpenFile(name, false));
    return file->isOpen() ? file->read(Size + 1) : QByteArray();
}

bool write(const QString &name, const QByteArray &bytes)
{
    std::unique_ptr<QFileDevice> file(AllData::OpenFile(name, true));
    auto *saveFile = qobject_cast<QSaveFile *>(file.get());
    // The write only fills a buffer: a full disk shows when it is flushed, and
    // the commit would still put the short file in place of the old one.
    if (!saveFile || !saveFile->isOpen() || saveFile->write(bytes) != bytes.size() || !saveFile->flush()) {
        if (saveFile)
            saveFile->cancelWriting();
        return false;
    }
    return saveFile->commit();
}

} // namespace ParamFile
