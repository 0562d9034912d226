#include "alldata.h"

#include <QtTest>

class tst_FileBody : public QObject
{
    Q_OBJECT

private slots:
    void init() { AllData::Init(); }
    void startStoreAtItsOffsets();
    void parseOfSerializeKeepsEveryByte();
    void frequencyGrid();
    void rearBytesReadSigned();
    void shortBodyIsIgnored();
};

void tst_FileBody::startStoreAtItsOffsets()
{
    const QByteArray body = AllData::SerializeFileData();
    QCOMPARE(body.size(), 196);
    auto at = [&](int offset) { return static_cast<unsigned char>(body.at(offset)); };
    for (int offset : {0, 9, 57, 71, 88, 130, 171, 175})
        QCOMPARE(at(offset), 120);
    for (int offset : {10, 19, 60, 74, 98, 133, 176})
        QCOMPARE(at(offset), 10);
    const int indexes[10] = {37, 114, 255, 471, 880, 1485, 2455, 1485, 1855, 2455};
    for (int band = 0; band < 10; ++band)
        QCOMPARE(at(20 + 2 * band) << 8 | at(21 + 2 * band), indexes[band]);
    QCOMPARE(at(69), 0x0A);
    QCOMPARE(at(70), 0xFF);
    QCOMPARE(body.mid(41, 13), QByteArray(13, '\0'));
}

void tst_FileBody::parseOfSerializeKeepsEveryByte()
{
    QByteArray body(196, '\0');
    for (int i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>((i * 37 + 11) & 0xFF);
    // The zero runs are not read back; frequency indexes beyond 2855 stay as they are.
    body.replace(41, 13, QByteArray(13, '\0'));
    body.replace(86, 2, QByteArray(2, '\0'));
    AllData::ParseFileData(body);
    QCOMPARE(AllData::SerializeFileData().toHex(' '), body.toHex(' '));
}

void tst_FileBody::frequencyGrid()
{
    AllData::EQ[0].Freq[0] = 1000;
    AllData::EQ[0].Freq[1] = 1001;
    AllData::ParseFileData(AllData::SerializeFileData());
    QCOMPARE(AllData::EQ[0].Freq[0], 998.0f);
    QCOMPARE(AllData::EQ[0].Freq[1], 1001.0f);
}

void tst_FileBody::rearBytesReadSigned()
{
    AllData::RearPhase = 255;
    AllData::SubPhase = 255;
    const QByteArray body = AllData::SerializeFileData();
    QCOMPARE(static_cast<unsigned char>(body.at(195)), 0xFF);
    AllData::ParseFileData(body);
    QCOMPARE(AllData::RearPhase, -1);
    QCOMPARE(AllData::SubPhase, 255);
    QCOMPARE(AllData::SerializeFileData(), body);
}

void tst_FileBody::shortBodyIsIgnored()
{
    AllData::MusicLimit = 3;
    AllData::ParseFileData(QByteArray(195, 0x7F));
    QCOMPARE(AllData::MusicLimit, 3);
}

QTEST_GUILESS_MAIN(tst_FileBody)
#include "tst_filebody.moc"
