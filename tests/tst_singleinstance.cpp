#include "qsingleapplication.h"

#include <QtTest>

#include <QLocalSocket>

namespace {
const char ServerName[] = "solenRX-726D-LP";

QString panelProgram() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../RX-726D-LP"); }

// Starts the panel with its local socket and its ini file in directories of the test.
void startPanel(QProcess &process, const QString &socketDir, const QString &workDir, const QStringList &args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), socketDir);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workDir);
    process.start(panelProgram(), args);
}
} // namespace

// This process is the first instance: main() builds its QSingleApplication
// with TMPDIR pointing at a directory of its own.
class tst_SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit tst_SingleInstance(QSingleApplication *app) : app(app) {}

private slots:
    void initTestCase();
    void secondStartHandsOverAndExits_data();
    void secondStartHandsOverAndExits();
    void staleSocketOfACrashedInstance();

private:
    QSingleApplication *app;
    QTemporaryDir work;
};

void tst_SingleInstance::initTestCase()
{
    QVERIFY(QFile::exists(panelProgram()));
    QVERIFY(!app->isRunning());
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

    startPanel(second, QDir::tempPath(), work.path(), args);

    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QTRY_COMPARE(handOvers.count(), 1);
}

void tst_SingleInstance::staleSocketOfACrashedInstance()
{
    QTemporaryDir socketDir;
    // What a crashed instance leaves behind: the name exists, nobody answers on it.
    QFile stale(socketDir.filePath(QString::fromLatin1(ServerName)));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    QProcess first;
    startPanel(first, socketDir.path(), work.path(), {});
    QVERIFY(first.waitForStarted());
    QLocalSocket probe;
    QTRY_VERIFY_WITH_TIMEOUT((probe.connectToServer(stale.fileName()), probe.waitForConnected(100)), 10000);
    probe.disconnectFromServer();

    QProcess second;
    startPanel(second, socketDir.path(), work.path(), {QStringLiteral("again")});

    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
}

int main(int argc, char *argv[])
{
    QTemporaryDir socketDir;
    qputenv("TMPDIR", socketDir.path().toLocal8Bit());
    QSingleApplication app(argc, argv);
    tst_SingleInstance test(&app);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
