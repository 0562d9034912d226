#include "qsingleapplication.h"
#include "testmain.h"

#include <QtTest>

#include <QLocalServer>
#include <QLocalSocket>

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
    QTRY_VERIFY_WITH_TIMEOUT((errors += panel.readAllStandardError()).contains("does not answer as the panel"), 15000);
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
