/*
 * Checks how SentCommands keeps track of outgoing frames. Each row passes its frames to sent() in
 * order, then feeds its answers to answered(), and compares the list returned by the last answer
 * with the frames still waiting after it.
 */
#include "sentcommands.h"

#include <QTest>

// The frames are only told apart by their bytes, so short names stand for them.
class tst_SentCommands : public QObject
{
    Q_OBJECT

private slots:
    void sentSinceTheAnswered_data();
    void sentSinceTheAnswered();
};

void tst_SentCommands::sentSinceTheAnswered_data()
{
    QTest::addColumn<QList<QByteArray>>("sent");
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<QList<QByteArray>>("sentSince");

    // An answer matches a sent frame with equal bytes, and answered() returns the frames sent
    // after that one; frames sent before it are dropped too.
    QTest::newRow("settings sent after it") << QList<QByteArray>{"read", "gain 1", "gain 2"}
                                            << QList<QByteArray>{"read"} << QList<QByteArray>{"gain 1", "gain 2"};
    QTest::newRow("a setting sent before it is not") << QList<QByteArray>{"gain 1", "read", "gain 2"}
                                                     << QList<QByteArray>{"read"} << QList<QByteArray>{"gain 2"};
    // The transport sent only the newer of two effect modes.
    QTest::newRow("the newer of its kind") << QList<QByteArray>{"mode 4", "mode 0", "slider"}
                                           << QList<QByteArray>{"mode 0"} << QList<QByteArray>{"slider"};
    // Among equal frames still waiting, the oldest is matched, so in the next row a second equal
    // answer matches the later copy.
    QTest::newRow("of equal frames the oldest") << QList<QByteArray>{"mode 4", "slider", "mode 4"}
                                                << QList<QByteArray>{"mode 4"}
                                                << QList<QByteArray>{"slider", "mode 4"};
    QTest::newRow("the second of equal frames") << QList<QByteArray>{"mode 4", "slider", "mode 4", "gain"}
                                                << QList<QByteArray>{"mode 4", "mode 4"} << QList<QByteArray>{"gain"};
    // gain 1 was dropped when read was answered, so answering it afterwards returns an empty list.
    QTest::newRow("what went before an answer is done")
        << QList<QByteArray>{"gain 1", "read", "gain 2"} << QList<QByteArray>{"read", "gain 1"} << QList<QByteArray>{};
    // poll was never sent, and the following answer still finds gain 1 as if poll had not come.
    QTest::newRow("a frame never noted changes nothing")
        << QList<QByteArray>{"gain 1", "gain 2"} << QList<QByteArray>{"poll", "gain 1"} << QList<QByteArray>{"gain 2"};
    // An empty frame given to sent() leaves nothing to match, so answering one returns an empty
    // list.
    QTest::newRow("an empty frame never goes out") << QList<QByteArray>{"", "gain"} << QList<QByteArray>{""}
                                                   << QList<QByteArray>{};
}

void tst_SentCommands::sentSinceTheAnswered()
{
    QFETCH(QList<QByteArray>, sent);
    QFETCH(QList<QByteArray>, answers);
    QFETCH(QList<QByteArray>, sentSince);
    SentCommands commands;
    for (const QByteArray &frame : sent)
        commands.sent(frame);
    // Only the final answer's result is compared; earlier answers count only through what they
    // remove.
    QList<QByteArray> last;
    for (const QByteArray &frame : answers)
        last = commands.answered(frame);
    QCOMPARE(last, sentSince);
}

QTEST_GUILESS_MAIN(tst_SentCommands)
#include "tst_sentcommands.moc"
