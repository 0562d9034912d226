/*
 * Checks the parameter file format and its file I/O in ParamFile. compose puts a 3-byte header,
 * picked by channel number, in front of a body, 199 bytes in all. check sorts a file into
 * accepted, other variant or wrong size; the header check comes before the size check. read stops
 * after 200 bytes, and write must replace the whole file or report failure. Files go in a
 * temporary folder.
 */
#include "paramfile.h"
#include "patternbody.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Expected headers, compared byte for byte with what compose writes.
const QByteArray Subwoofer = QByteArray::fromHex("FAFEF3");
const QByteArray Rear = QByteArray::fromHex("FDFCF4");

// Since compose gives 199 bytes with a 3-byte header, this body is 196 bytes.
QByteArray body() { return patternBody(0x21); }

void writeRaw(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The write must store every byte, or the test fails.
    QCOMPARE(file.write(bytes), bytes.size());
}
} // namespace

// Lets the verdict enum be a test data column.
Q_DECLARE_METATYPE(ParamFile::Verdict)

class tst_ParamFile : public QObject
{
    Q_OBJECT

private slots:
    void headerFollowsVariant_data();
    void headerFollowsVariant();
    void check_data();
    void check();
    void readIsBounded_data();
    void readIsBounded();
    void endlessFileIsNotRead();
    void writeReplacesWholeFile();
    void failedWriteReportsFalse();

private:
    // Holds the test files and is removed with them when the test object is destroyed.
    QTemporaryDir dir;
};

void tst_ParamFile::headerFollowsVariant_data()
{
    QTest::addColumn<int>("channelNum");
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("rear model") << 0 << Rear;
    QTest::newRow("subwoofer model") << 1 << Subwoofer;
    // Any channel number other than 0 gets the subwoofer header.
    QTest::newRow("unknown model") << 2 << Subwoofer;
}

void tst_ParamFile::headerFollowsVariant()
{
    QFETCH(int, channelNum);
    QFETCH(QByteArray, header);
    const QByteArray file = ParamFile::compose(channelNum, body());
    QCOMPARE(file.size(), 199);
    QCOMPARE(file.left(3), header);
    QCOMPARE(file.mid(3), body());
}

void tst_ParamFile::check_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("channelNum");
    QTest::addColumn<ParamFile::Verdict>("verdict");
    const auto accepted = ParamFile::Verdict::Accepted;
    const auto other = ParamFile::Verdict::OtherVariant;
    const auto size = ParamFile::Verdict::WrongSize;
    QTest::newRow("own subwoofer file") << Subwoofer + body() << 1 << accepted;
    QTest::newRow("own rear file") << Rear + body() << 0 << accepted;
    QTest::newRow("rear file on subwoofer model") << Rear + body() << 1 << other;
    QTest::newRow("subwoofer file on rear model") << Subwoofer + body() << 0 << other;
    QTest::newRow("unknown model takes any header") << Rear + body() << 2 << accepted;
    QTest::newRow("zero header passes") << QByteArray(3, '\0') + body() << 1 << accepted;
    // 3 + 195 = 198 bytes, one short of 199.
    QTest::newRow("198 bytes") << Subwoofer + body().left(195) << 1 << size;
    // One byte too many: 200.
    QTest::newRow("200 bytes") << Subwoofer + body() + 'x' << 1 << size;
    // The other variant's header is refused whatever the size.
    QTest::newRow("short file, other header") << Rear + body().left(10) << 1 << other;
    QTest::newRow("long file, other header") << Subwoofer + body() + 'x' << 0 << other;
    // Even a bare 3-byte header of the other variant is refused for its header.
    QTest::newRow("header only, other") << Rear << 1 << other;
    // The size speaks before the body.
    QTest::newRow("198 bytes of 0xFF") << Subwoofer + QByteArray(195, '\xFF') << 1 << size;
    // Files shorter than a header are judged by size alone.
    QTest::newRow("empty") << QByteArray() << 1 << size;
    QTest::newRow("1 byte") << QByteArray(1, '\xFA') << 1 << size;
    QTest::newRow("2 bytes") << QByteArray::fromHex("FAFE") << 1 << size;
    // Any body of the right size is taken; the load holds its values where the pages show them.
    QTest::newRow("body of 0xFF") << Subwoofer + QByteArray(AllData::BodySize, '\xFF') << 1 << accepted;
    QByteArray reserved = body();
    // Changing one body byte away from 0 does not change the verdict.
    reserved[87] = 1;
    QTest::newRow("reserved byte not 0") << Subwoofer + reserved << 1 << accepted;
    // The other variant's header speaks before the body.
    QTest::newRow("body of 0xFF, other header") << Rear + QByteArray(AllData::BodySize, '\xFF') << 1 << other;
}

void tst_ParamFile::check()
{
    QFETCH(QByteArray, file);
    QFETCH(int, channelNum);
    QFETCH(ParamFile::Verdict, verdict);
    QCOMPARE(ParamFile::check(file, channelNum), verdict);
}

void tst_ParamFile::readIsBounded_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("read");
    // Files up to 200 bytes are read whole.
    for (int size : {0, 1, 2, 198, 199, 200})
        QTest::addRow("%d bytes", size) << size << size;
    // A 50 MB file yields only its first 200 bytes, enough for check to report the wrong size.
    QTest::newRow("50 MB") << 50 * 1024 * 1024 << 200;
}

void tst_ParamFile::readIsBounded()
{
    QFETCH(int, size);
    QFETCH(int, read);
    const QString name = dir.filePath(QStringLiteral("sized.sl"));
    {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(size)); // sparse: a huge file costs no disk
    }
    // A resized file reads back as zeros, so the expected bytes are that many zeros.
    QCOMPARE(ParamFile::read(name), QByteArray(read, '\0'));
}

void tst_ParamFile::endlessFileIsNotRead()
{
    // Reading such a file whole would never end.
    QCOMPARE(ParamFile::read(QStringLiteral("/dev/zero")), QByteArray());
    // A missing file reads as empty.
    QCOMPARE(ParamFile::read(dir.filePath(QStringLiteral("absent.sl"))), QByteArray());
}

void tst_ParamFile::writeReplacesWholeFile()
{
    const QString name = dir.filePath(QStringLiteral("over.sl"));
    // A longer file is written first; reading back exactly 199 bytes proves the old tail is gone.
    writeRaw(name, QByteArray(500, 'x'));
    const QByteArray bytes = ParamFile::compose(1, body());
    QVERIFY(ParamFile::write(name, bytes));
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
}

void tst_ParamFile::failedWriteReportsFalse()
{
    // A missing folder, and a folder where the file should be.
    const QString name = dir.filePath(QStringLiteral("missing/file.sl"));
    QVERIFY(!ParamFile::write(name, ParamFile::compose(1, body())));
    QVERIFY(!QFile::exists(name));
    // A directory as the target must fail and leave the directory in place.
    QVERIFY(!ParamFile::write(dir.path(), ParamFile::compose(1, body())));
    QVERIFY(QFileInfo(dir.path()).isDir());
}

QTEST_GUILESS_MAIN(tst_ParamFile)
#include "tst_paramfile.moc"
