// The link in time as real devices keep it: the simulated device answers late (and so
// answers resends too) or pauses inside its replies. Through the real transport and
// the main view, the store must end equal to the device's own state. (tst_linkfaults
// does the same for devices that garble their bytes.)
#include "alldata.h"
#include "communicationthread.h"
#include "panelonsim.h"
#include "simdevice.h"
#include "testmain.h"

#include <QtTest>

class tst_LinkTiming : public PanelOnSimTest
{
    Q_OBJECT

private slots:
    void storeMatchesDevice_data();
    void storeMatchesDevice();
};

void tst_LinkTiming::storeMatchesDevice_data()
{
    QTest::addColumn<QByteArray>("stray");
    QTest::addColumn<int>("splitPause");
    QTest::addColumn<int>("splitAt");
    QTest::addColumn<int>("late");
    const QByteArray none;
    // A pause longer than a read interval: the pieces come in different reads.
    for (int at : {1, 2, 3, 13, 26, 43, 89, 150})
        QTest::addRow("split after byte %d", at) << none << 100 << at << 0;
    QTest::newRow("split in the middle") << none << 100 << -1 << 0;
    // Block 3 behind its own start, cut where both look whole.
    QTest::newRow("stray start of block 3, split after byte 43") << QByteArray::fromHex("1003") << 30 << 43 << 0;
    for (int late : {100, 150, 300})
        QTest::addRow("late %d ms", late) << none << 0 << -1 << late;
    QTest::newRow("late, stray, split") << QByteArray::fromHex("1003") << 30 << -1 << 150;
}

// A session of connect, preset, band and effect modes: the store ends equal to the device.
void tst_LinkTiming::storeMatchesDevice()
{
    QFETCH(QByteArray, stray);
    QFETCH(int, splitPause);
    QFETCH(int, splitAt);
    QFETCH(int, late);
    panel->device().setStrayPrefix(stray);
    panel->device().setSplitReplies(splitPause, splitAt);
    panel->device().setReplyDelay(late);
    panel->playSession();
}

PANEL_TEST_MAIN(tst_LinkTiming)
#include "tst_linktiming.moc"
