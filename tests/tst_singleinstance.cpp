#include "qsingleapplication.h"
#include "testmain.h"

#include <QSignalSpy>
#include <QTest>

#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <unistd.h>

namespace {
QString panelProgram() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../RX-726D-LP"); }

// Where the panel of this user puts its channel in the runtime directory `dir`.
QString channelIn(const QString &dir)
{
    return dir + QStringLiteral("/solenRX-726D-LP-") + QString::number(getuid());
}

// Starts the panel with its runtime directory and its ini file in directories of the test.
void startPanel(QProcess &process, const QString &runtimeDir, const QString &workDir, const QStringList &args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workDir);
    process.start(panelProgram(), args);
}

// True once the panel of runtime directory `dir` greets on its channel.
bool panelAnswersIn(const QString &dir)
{
    const QByteArray greeting("solenRX-726D-LP panel\n");
    QLocalSocket probe;
    probe.connectToServer(channelIn(dir));
    if (!probe.waitForConnected(1000))
        return false;
    while (probe.bytesAvailable() < greeting.size() && probe.waitForReadyRead(1000)) {
    }
    return probe.readAll() == greeting;
}

// The panel's report that it runs without the channel, if it made one.
bool reportsNoChannel(QProcess &process)
{
    return process.readAllStandardError().contains("without the single-instance channel");
}

bool finishes(QProcess &process)
{
    // The running panel is this process: its event loop must run to greet the second start.
    return QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 15000);
}
} // namespace

// This process is the first instance: main() builds its QSingleApplication
// with XDG_RUNTIME_DIR pointing at a directory of its own.
class tst_SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit tst_SingleInstance(QSingleApplication *app) : app(app) {}

private slots:
    void initTestCase();
    void channelIsTheUsersOwn();
    void secondStartHandsOverAndExits_data();
    void secondStartHandsOverAndExits();
    void staleSocketOfACrashedInstance();
    void crashedPanelsLockDoesNotStopTheNextStart();
    void simultaneousStartsGiveOnePanel();
    void squattedNameStillStarts_data();
    void squattedNameStillStarts();
    void silentClientsDoNotHoldUpTheWindow();

private:
    QSingleApplication *app;
    QTemporaryDir work;
};

void tst_SingleInstance::initTestCase()
{
    QVERIFY(QFile::exists(panelProgram()));
    QVERIFY(!app->isRunning());
}

void tst_SingleInstance::channelIsTheUsersOwn()
{
    const QFileInfo channel(channelIn(qEnvironmentVariable("XDG_RUNTIME_DIR")));
    QVERIFY(channel.exists());
    QCOMPARE(channel.ownerId(), uint(getuid()));
    QCOMPARE(channel.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                                       | QFile::WriteUser | QFile::ExeUser),
             QFile::Permissions());
}

void tst_SingleInstance::secondStartHandsOverAndExits_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no arguments") << QStringList();
    QTest::newRow("arguments") << QStringList{"first", "last"};
}

void tst_SingleInstance::secondStartHandsOverAndExits()
{
    QFETCH(QStringList, args);
    QSignalSpy handOvers(app, SIGNAL(activateWindow()));
    QProcess second;

    startPanel(second, qEnvironmentVariable("XDG_RUNTIME_DIR"), work.path(), args);

    QVERIFY(finishes(second));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QTRY_COMPARE(handOvers.count(), 1);
    // One line tells whoever started it where the start went.
    const QList<QByteArray> said = second.readAllStandardError().trimmed().split('\n');
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().contains("a panel is already running; this start was handed to it"), said.first());
}

void tst_SingleInstance::staleSocketOfACrashedInstance()
{
    QTemporaryDir runtimeDir;
    // What a crashed instance leaves behind: the name exists, nobody answers on it.
    QFile stale(channelIn(runtimeDir.path()));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    QProcess first;
    startPanel(first, runtimeDir.path(), work.path(), {});
    QVERIFY(first.waitForStarted());
    QLocalSocket probe;
    QTRY_VERIFY_WITH_TIMEOUT((probe.abort(), probe.connectToServer(stale.fileName()), probe.waitForConnected(100)), 10000);
    probe.abort();

    QProcess second;
    startPanel(second, runtimeDir.path(), work.path(), {QStringLiteral("again")});

    QVERIFY(second.waitForFinished(15000));
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
}

// A panel killed outright leaves its socket and its lock file; the next start
// must see that their holder is gone and run as the panel.
void tst_SingleInstance::crashedPanelsLockDoesNotStopTheNextStart()
{
    QTemporaryDir runtimeDir;
    QProcess crashed;
    startPanel(crashed, runtimeDir.path(), work.path(), {});
    QTRY_VERIFY_WITH_TIMEOUT(panelAnswersIn(runtimeDir.path()), 15000);
    crashed.kill();
    QVERIFY(crashed.waitForFinished());
    QVERIFY(QFile::exists(channelIn(runtimeDir.path()) + QStringLiteral(".lock")));

    QProcess next;
    startPanel(next, runtimeDir.path(), work.path(), {});

    QTRY_VERIFY_WITH_TIMEOUT(panelAnswersIn(runtimeDir.path()), 15000);
    QCOMPARE(next.state(), QProcess::Running);
    QVERIFY(!reportsNoChannel(next));
    next.kill();
    next.waitForFinished();
}

// Two starts at the same instant: one runs the panel and serves the channel,
// the other hands over to it and exits, round after round.
void tst_SingleInstance::simultaneousStartsGiveOnePanel()
{
    for (int round = 0; round < 30; ++round) {
        QTemporaryDir runtimeDir;
        QProcess starts[2];
        startPanel(starts[0], runtimeDir.path(), work.path(), {QStringLiteral("one")});
        startPanel(starts[1], runtimeDir.path(), work.path(), {QStringLiteral("two")});
        QTRY_VERIFY_WITH_TIMEOUT(starts[0].state() == QProcess::NotRunning || starts[1].state() == QProcess::NotRunning,
                                 60000);
        QProcess &handedOver = starts[0].state() == QProcess::NotRunning ? starts[0] : starts[1];
        QProcess &panel = &handedOver == &starts[0] ? starts[1] : starts[0];

        QCOMPARE(handedOver.exitStatus(), QProcess::NormalExit);
        QCOMPARE(handedOver.exitCode(), 0);
        QVERIFY(!reportsNoChannel(handedOver));
        QCOMPARE(panel.state(), QProcess::Running);
        QVERIFY(panelAnswersIn(runtimeDir.path()));
        QVERIFY(!reportsNoChannel(panel));
        panel.kill();
        panel.waitForFinished();
    }
}

void tst_SingleInstance::squattedNameStillStarts_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("silent") << QByteArray();
    QTest::newRow("something else") << QByteArray("HTTP/1.0 400 Bad Request\r\n\r\n");
}

// Something that is not the panel listens on the panel's name: the panel starts
// all the same, and says why it has no single-instance channel.
void tst_SingleInstance::squattedNameStillStarts()
{
    QFETCH(QByteArray, answer);
    QTemporaryDir runtimeDir;
    QLocalServer squatter;
    QVERIFY(squatter.listen(channelIn(runtimeDir.path())));
    QByteArray heard;
    connect(&squatter, &QLocalServer::newConnection, this, [&] {
        QLocalSocket *client = squatter.nextPendingConnection();
        connect(client, &QLocalSocket::readyRead, client, [&heard, client] { heard += client->readAll(); });
        client->write(answer);
    });
    QProcess panel;

    startPanel(panel, runtimeDir.path(), work.path(), {QStringLiteral("secret.sl")});

    QVERIFY(panel.waitForStarted());
    QByteArray errors;
    QTRY_VERIFY_WITH_TIMEOUT((errors += panel.readAllStandardError()).contains("is held by a program that is not the panel"), 15000);
    QVERIFY2(errors.contains("starting without the single-instance channel"), errors.constData());
    QCOMPARE(panel.state(), QProcess::Running);
    QVERIFY(!heard.contains("secret.sl"));
    panel.kill();
    panel.waitForFinished();
}

// Clients that connect and say nothing must not stop this instance from
// serving the next one (nor from running its window meanwhile).
void tst_SingleInstance::silentClientsDoNotHoldUpTheWindow()
{
    const QString channel = channelIn(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    QSignalSpy handOvers(app, SIGNAL(activateWindow()));
    std::vector<std::unique_ptr<QLocalSocket>> silent;
    for (int i = 0; i < 10; ++i) {
        silent.emplace_back(new QLocalSocket);
        silent.back()->connectToServer(channel);
    }
    QLocalSocket talker;
    talker.connectToServer(channel);
    talker.write("word");
    talker.disconnectFromServer();

    QTRY_COMPARE(handOvers.count(), 1);
    for (const auto &client : silent) {
        QTRY_VERIFY(client->bytesAvailable() > 0);
        QCOMPARE(client->state(), QLocalSocket::ConnectedState);
    }
}

int main(int argc, char *argv[])
{
    QTemporaryDir runtimeDir;
    qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    QSingleApplication app(argc, argv);
    tst_SingleInstance test(&app);
    return execWithThreadSafeLog(&test, argc, argv);
}

#include "tst_singleinstance.moc"
