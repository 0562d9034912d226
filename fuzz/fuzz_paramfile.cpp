// Parameter-file loading: any bytes as the content of a file the operator opens,
// taken the way the control panel takes it (read, model and size check, settling,
// body parse, upload frame, the notice of held values), for both channel variants;
// and any bytes as a body on its own.
#include "alldata.h"
#include "fuzzsupport.h"
#include "heldvalues.h"
#include "paramfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {
QTemporaryDir *dir = nullptr;
QString fileName;

void require(bool condition)
{
    if (!condition)
        abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::quiet();
    dir = new QTemporaryDir;
    fileName = dir->filePath(QStringLiteral("fuzz.sl"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    AllData::ParseFileData(bytes);
    require(AllData::SerializeFileData().size() == AllData::BodySize);
    // A body is stored as its pages show it, whatever its bytes.
    if (bytes.size() >= AllData::BodySize)
        require(AllData::SerializeFileData() == AllData::SettledBody(bytes));

    QFile file(fileName);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
    file.close();
    const QByteArray loaded = ParamFile::read(fileName);
    require(loaded == bytes.left(ParamFile::Size + 1));
    for (int channelNum : {0, 1}) {
        AllData::ChannelNum = channelNum;
        // Only the size and the other model's header refuse a file.
        const bool otherModel = loaded.startsWith(ParamFile::header(channelNum == 0 ? 1 : 0));
        const bool taken = ParamFile::check(loaded, channelNum) == ParamFile::Verdict::Accepted;
        require(taken == (loaded.size() == ParamFile::Size && !otherModel));
        if (!taken)
            continue;
        const QByteArray body = loaded.mid(ParamFile::HeaderSize);
        QVector<HeldValue> held;
        AllData::LoadedFile = AllData::SettledBody(body, &held);
        AllData::ParseFileData(AllData::LoadedFile);
        const QByteArray upload = AllData::BuildData(16, -1, -1);
        require(upload.endsWith(AllData::LoadedFile));
        // What the device gets is what the pages now show and a save writes.
        require(AllData::SerializeFileData() == AllData::LoadedFile);
        // Settling again changes nothing; the operator is told exactly when it changed something.
        QVector<HeldValue> again;
        require(AllData::SettledBody(AllData::LoadedFile, &again) == AllData::LoadedFile && again.isEmpty());
        require(held.isEmpty() == (AllData::LoadedFile == body));
        require(HeldValues::notice(held).isEmpty() == held.isEmpty());
    }
    return 0;
}
