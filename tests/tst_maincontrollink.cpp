/*
 * Runs MainControl against a simulated device, reached over a serial link or the network, to test
 * the actions that need the link: connecting and disconnecting, recalling a preset, and saving or
 * loading parameter files. FilePanel replaces the file dialog with a name the test sets, so most
 * tests pick a path in a temporary directory, click a button and answer the single message through
 * ModalAnswer. init resets the store and reconnects over serial when a previous test closed the
 * link. It then builds a fresh panel, attaches the CommunicationWrite spy, and relays upload
 * acknowledgements from the transport to the panel. A good parameter file is a three-byte header
 * chosen by ChannelNum followed by the serialized store, 199 bytes in all.
 */
#include "alldata.h"
#include "communicationthread.h"
#include "fulldisk.h"
#include "linkrelay.h"
#include "maincontrol.h"
#include "modalanswer.h"
#include "paramfile.h"
#include "simdevice.h"
#include "simlink.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <sys/stat.h>
#include <memory>

namespace {
// The fixed bytes that start every frame sent to the device.
const QByteArray Head = QByteArray::fromHex("A56733313130");
// The save rows show which header goes with which model: this one with ChannelNum 1 and RearHeader
// with ChannelNum 0.
const QByteArray SubwooferHeader = QByteArray::fromHex("FAFEF3");
const QByteArray RearHeader = QByteArray::fromHex("FDFCF4");
// Expected message texts; the tests check that the shown text contains them, not that it is equal.
const QString Offline = QStringLiteral("此功能在联机状态下才可使用！");
const QString DataError = QStringLiteral("数据错误，请核对数据!");

using Writes = QList<QList<QVariant>>;

// The panel with the file question answered by the test.
class FilePanel : public MainControl
{
public:
    // The path handed to the panel instead of a dialog choice; it starts empty, which the cancel
    // test relies on.
    QString fileName;
    // Runs while the panel is inside its click handler, so a test can check the busy state or drop
    // the link at that moment.
    std::function<void()> whileAsking;
    // Counts every request for a name, whether or not the real dialog was used.
    int asked = 0;
    // When set, the base implementation runs, so a timer in the test has to drive a real
    // QFileDialog.
    bool realDialog = false;

protected:
    QString askFileName(bool saving) override
    {
        ++asked;
        if (realDialog)
            return MainControl::askFileName(saving);
        if (whileAsking)
            whileAsking();
        return fileName;
    }
};

// Returns an empty array when the file cannot be opened, so a missing file compares as empty.
QByteArray readAll(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed QVERIFY or QCOMPARE here returns only from this helper, but the test is still marked
// failed.
void writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A body unlike the store's start values, so a load shows in the store.
QByteArray distinctBody()
{
    // Changes four fields of a freshly initialized store, serializes it, and initializes again.
    // The test thus starts from defaults while holding a body that differs from them.
    AllData::Init();
    AllData::MusicLimit = 5;
    AllData::MicLowCut = 33;
    AllData::EQ[0].Gain[2] = 4.5f;
    AllData::EffectMode = 4;
    const QByteArray body = AllData::SerializeFileData();
    AllData::Init();
    return body;
}
} // namespace

// init needs the link to be up, or reconnectable over serial, before each test; tests that close
// it leave the reconnect to the next init.
class tst_MainControlLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void connectAndDisconnect();
    void networkLinkIgnoresConnectButton();
    void presetWithLinkWaitsForTheWholeSet();
    void fileActionsNeedTheLink_data();
    void fileActionsNeedTheLink();
    void save_data();
    void save();
    void saveFailureIsReported();
    void saveOnFullDiskKeepsOldFile_data();
    void saveOnFullDiskKeepsOldFile();
    void typedNameGetsSuffix_data();
    void typedNameGetsSuffix();
    void overwriteIsAskedUnderTheFullName_data();
    void overwriteIsAskedUnderTheFullName();
    void cancelledFileDialog_data();
    void cancelledFileDialog();
    void loadGoodFile();
    void loadAccepted_data();
    void loadAccepted();
    void loadRefused_data();
    void loadRefused();
    void loadRefusesWhatIsNotAFile_data();
    void loadRefusesWhatIsNotAFile();
    void linkLostWhileChoosingFile();

private:
    QPushButton *button(const char *name) const { return panel->findChild<QPushButton *>(name); }
    void clickAnswered(const char *name, const QString &message);
    void loadAnswered(const QString &message);

    bool linkUp();

    // One simulated device serves every test in the class, and its frame log is cleared in init.
    SimDevice sim;
    // Holds the files the tests create and is removed with the test object.
    QTemporaryDir dir;
    std::unique_ptr<FilePanel> panel;
    std::unique_ptr<QSignalSpy> writes;
};

void tst_MainControlLink::initTestCase()
{
    // The network link points at the local host, where the simulated device listens.
    AllData::IP = QStringLiteral("127.0.0.1");
    QVERIFY(sim.startPty());
    QVERIFY(sim.startTcp());
}

// Stops the transport's singleton after the last test.
void tst_MainControlLink::cleanupTestCase() { CommunicationThread::getInstance()->shutdown(); }

bool tst_MainControlLink::linkUp()
{
    // Keeps a link that is already open; otherwise it connects over serial and treats a status of
    // 2 as success, the same status the connect test reads from CommunicationCheckout.
    return CommunicationThread::getInstance()->connected || SimLink::connectSerial(sim) == 2;
}

void tst_MainControlLink::init()
{
    AllData::Init();
    AllData::Busy = false;
    AllData::Language = 0;
    // ChannelNum 1 makes SubwooferHeader the expected header unless a test changes it.
    AllData::ChannelNum = 1;
    AllData::ModeNum = 1;
    AllData::LoadedFile.clear();
    QVERIFY(linkUp());
    // Drops frames from earlier tests, so frames() holds only this test's traffic.
    sim.clearLog();
    panel.reset(new FilePanel);
    panel->refresh();
    writes.reset(new QSignalSpy(panel.get(), SIGNAL(CommunicationWrite(QByteArray,QByteArray))));
    // The main view's part: the device's acknowledgement of an upload reaches the panel.
    QObject::connect(CommunicationThread::getInstance(), &CommunicationThread::ReadyRead, panel.get(),
                     [this](const QByteArray &reply) {
                         // Only replies starting with the upload flag count. The panel is the
                         // connection's context object, so the connection ends when cleanup
                         // deletes the panel.
                         if (reply.startsWith(QByteArray::fromHex("358213C4")))
                             panel->uploadAcknowledged();
                     });
}

void tst_MainControlLink::cleanup()
{
    // The spy goes first because it watches the panel.
    writes.reset();
    panel.reset();
}

// Clicks the button and answers the one message it shows, which must say `message`.
void tst_MainControlLink::clickAnswered(const char *name, const QString &message)
{
    // Set up before the click, because the modal message opens while the click is still being
    // handled.
    ModalAnswer answer(1);
    QTest::mouseClick(button(name), Qt::LeftButton);
    QVERIFY(answer.answered());
    QVERIFY2(answer.text().contains(message), qPrintable(answer.text()));
    // Whatever path the click took, it must leave busy cleared.
    QVERIFY(!AllData::Busy);
}

// Clicks the load button: the import message comes only once the device has
// taken the upload, after the click has ended the busy state.
void tst_MainControlLink::loadAnswered(const QString &message)
{
    ModalAnswer answer(1);
    QTest::mouseClick(button("pushButton_outDevice"), Qt::LeftButton);
    // The first two checks show that the message did not open during the click; QTRY_VERIFY then
    // processes events until init's relay has passed the device's acknowledgement to the panel.
    QVERIFY(!AllData::Busy);
    QVERIFY(!answer.answered());
    QTRY_VERIFY(answer.answered());
    QVERIFY2(answer.text().contains(message), qPrintable(answer.text()));
}

void tst_MainControlLink::connectAndDisconnect()
{
    // Starts with no link, so the button begins a search instead of a disconnect.
    SimLink::close();
    CommunicationThread *transport = CommunicationThread::getInstance();
    QSignalSpy start(panel.get(), SIGNAL(CommunicationStart(int)));
    LinkRelay link;
    QSignalSpy status(&link, &LinkRelay::CommunicationCheckout);
    QTest::mouseClick(button("pushButton_conn"), Qt::LeftButton);
    // While the search runs, the status label shows a wait text and the panel is busy.
    QCOMPARE(panel->findChild<QLabel *>("label_conn")->text(), QStringLiteral("请稍后......"));
    QVERIFY(AllData::Busy);
    // CommunicationStart is emitted once, carrying 1.
    QCOMPARE(start, Writes{{1}});
    // A second click during the search does nothing.
    QTest::mouseClick(button("pushButton_conn"), Qt::LeftButton);
    QCOMPARE(start.size(), 1);
    // Waits up to five seconds for one status report; 2 there goes with transport->connected being
    // true.
    QVERIFY(SimLink::waitFor(status, 1, 5000));
    QCOMPARE(status.first().first().toInt(), 2);
    QVERIFY(transport->connected);

    // The read-out (the view's business) ends the busy state; then the same
    // button asks the device to disconnect, which it acknowledges.
    AllData::Busy = false;
    QSignalSpy replies(&link, &LinkRelay::ReadyRead);
    QTest::mouseClick(button("pushButton_conn"), Qt::LeftButton);
    const Writes disconnect{{QByteArray::fromHex("35820100"), Head + QByteArray::fromHex("020100")}};
    QCOMPARE(*writes, disconnect);
    QVERIFY(AllData::Busy);
    // The device's reply starts with the request's flag, and its log ends with the frame it
    // received, so both ends of the exchange are checked.
    QVERIFY(SimLink::waitFor(replies, 1, 5000));
    QVERIFY(replies.first().first().toByteArray().startsWith(QByteArray::fromHex("35820100")));
    QCOMPARE(sim.frames().last(), Head + QByteArray::fromHex("020100"));
    // The disconnect must not start another search.
    QCOMPARE(start.size(), 1);
}

void tst_MainControlLink::networkLinkIgnoresConnectButton()
{
    SimLink::close();
    // Over the network link, whose linkType is 2 here, the connect button does nothing: no busy
    // state, no search and no write.
    QCOMPARE(SimLink::connectNetwork(sim), 1);
    QCOMPARE(int(CommunicationThread::getInstance()->linkType), 2);
    QSignalSpy start(panel.get(), SIGNAL(CommunicationStart(int)));
    QTest::mouseClick(button("pushButton_conn"), Qt::LeftButton);
    QVERIFY(!AllData::Busy);
    QVERIFY(start.isEmpty());
    QVERIFY(writes->isEmpty());
    // Closes the network link so the next init reconnects over serial.
    SimLink::close();
}

void tst_MainControlLink::presetWithLinkWaitsForTheWholeSet()
{
    LinkRelay link;
    QSignalSpy replies(&link, &LinkRelay::ReadyRead);
    // With the link up, the preset click sends the recall and stays busy until the device's reply
    // arrives.
    QTest::mouseClick(button("mode_4"), Qt::LeftButton);
    QVERIFY(AllData::Busy);
    QCOMPARE(AllData::ModeNum, 4);
    const Writes recall{{QByteArray::fromHex("35820904"), Head + QByteArray::fromHex("050904100108")}};
    QCOMPARE(*writes, recall);
    // Another preset waits until the reply has cleared the busy state.
    QTest::mouseClick(button("mode_5"), Qt::LeftButton);
    QCOMPARE(AllData::ModeNum, 4);
    QVERIFY(SimLink::waitFor(replies, 1, 5000));
    const QByteArray set = replies.first().first().toByteArray();
    QVERIFY(set.startsWith(QByteArray::fromHex("35820904")));
    // The size check separates the full parameter set from a short reply.
    QVERIFY(set.size() >= 200);
}

void tst_MainControlLink::fileActionsNeedTheLink_data()
{
    // cancelledFileDialog reuses these rows and reads only buttonName.
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("title");
    QTest::newRow("save") << "pushButton_save" << "存储到电脑";
    QTest::newRow("load") << "pushButton_outDevice" << "从电脑调用";
}

void tst_MainControlLink::fileActionsNeedTheLink()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, title);
    // With the link closed, both buttons refuse before asking for a name: asked stays 0 and no
    // file appears, although a name is ready.
    SimLink::close();
    panel->fileName = dir.filePath(QStringLiteral("never.sl"));
    ModalAnswer answer(1);
    QTest::mouseClick(panel->findChild<QPushButton *>(buttonName), Qt::LeftButton);
    QVERIFY(answer.answered());
    QVERIFY(answer.text().contains(Offline));
    QCOMPARE(panel->asked, 0);
    QVERIFY(!AllData::Busy);
    QVERIFY(writes->isEmpty());
    QVERIFY(!QFile::exists(panel->fileName));
}

void tst_MainControlLink::save_data()
{
    // channelNum picks the header the save must write. existing puts a 500-byte file at the path,
    // so the size check shows that the save replaced it rather than writing over its start.
    QTest::addColumn<int>("channelNum");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<bool>("existing");
    QTest::newRow("subwoofer model") << 1 << SubwooferHeader << false;
    QTest::newRow("rear model") << 0 << RearHeader << false;
    QTest::newRow("over a longer file") << 1 << SubwooferHeader << true;
}

void tst_MainControlLink::save()
{
    QFETCH(int, channelNum);
    QFETCH(QByteArray, header);
    QFETCH(bool, existing);
    AllData::ChannelNum = channelNum;
    AllData::MusicLimit = 9;
    // The data tag differs per row, so each row writes its own file.
    panel->fileName = dir.filePath(QStringLiteral("saved%1.sl").arg(QTest::currentDataTag()));
    if (existing)
        writeFile(panel->fileName, QByteArray(500, 'x'));
    // Checks that the panel asks for the name only after it has set busy.
    panel->whileAsking = [] { QVERIFY(AllData::Busy); };
    clickAnswered("pushButton_save", QStringLiteral("数据保存完成"));
    const QByteArray file = readAll(panel->fileName);
    // 199 bytes are the three-byte header plus the serialized store, which must equal the store as
    // it is now, MusicLimit 9 included.
    QCOMPARE(file.size(), 199);
    QCOMPARE(file.left(3), header);
    QCOMPARE(file.mid(3), AllData::SerializeFileData());
    // Saving touches only the disk; nothing goes to the device.
    QVERIFY(writes->isEmpty());
}

void tst_MainControlLink::saveFailureIsReported()
{
    // The path's folder does not exist, so the file cannot be created and the save must report
    // failure.
    panel->fileName = dir.filePath(QStringLiteral("missing/saved.sl"));
    clickAnswered("pushButton_save", QStringLiteral("数据保存失败"));
    QVERIFY(!QFile::exists(panel->fileName));
}

void tst_MainControlLink::saveOnFullDiskKeepsOldFile_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("tmpfs") << int(FullDisk::Tmpfs);
    QTest::newRow("file-size limit") << int(FullDisk::FileSizeLimit);
}

// The disk fills up while the new file is written: the failure is reported and
// the file saved before is still there, whole.
void tst_MainControlLink::saveOnFullDiskKeepsOldFile()
{
    QFETCH(int, kind);
    QTemporaryDir disk;
    FullDisk full(FullDisk::Kind(kind), disk.path());
    // FullDisk tells through ready() whether this machine lets it fill a disk; otherwise the row
    // is skipped.
    if (!full.ready())
        QSKIP("no tmpfs can be mounted here");
    panel->fileName = disk.filePath(QStringLiteral("old.sl"));
    // A well-formed file whose body of BodySize 'o' bytes differs from anything the store would
    // serialize.
    const QByteArray old = ParamFile::compose(0, QByteArray(AllData::BodySize, 'o'));
    writeFile(panel->fileName, old);
    // The disk is full before the save begins writing.
    QVERIFY(full.fill());
    clickAnswered("pushButton_save", QStringLiteral("数据保存失败，请检查文件位置与权限！"));
    full.release();
    QCOMPARE(readAll(panel->fileName), old);
    // Only old.sl is left, hidden entries included, so the failed save left neither a partial file
    // nor a temporary one.
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.sl")});
}

void tst_MainControlLink::typedNameGetsSuffix_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("typed");
    // A typed value starting with .. is entered as it is; any other is joined to the target
    // folder. Either way the file must land as plainname.sl.
    QTest::newRow("path") << QStringLiteral("plain") << QStringLiteral("plainname");
    // A dot in a folder name is no suffix of the file.
    QTest::newRow("path through a dotted folder") << QStringLiteral("j.doe") << QStringLiteral("plainname");
    // The relative path resolves against the dialog's directory, which the typist sets to the
    // target before typing.
    QTest::newRow("relative to a dotted folder") << QStringLiteral("k.doe") << QStringLiteral("../k.doe/plainname");
}

// The operator types a bare name into the save dialog and presses Return.
void tst_MainControlLink::typedNameGetsSuffix()
{
    QFETCH(QString, folder);
    QFETCH(QString, typed);
    QDir target(dir.path());
    QVERIFY(target.mkdir(folder) && target.cd(folder));
    panel->realDialog = true;
    // The real dialog is modal and blocks inside the click, so a 10 ms timer polls for it and
    // types once it is visible.
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout, [&] {
        auto *files = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!files || !files->isVisible())
            return;
        // Stopped first so that it types only once, even though the key presses below let it fire
        // again.
        typist.stop();
        files->setDirectory(target);
        auto *edit = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        edit->clear();
        QTest::keyClicks(edit, typed.startsWith(QLatin1String("..")) ? typed : target.filePath(typed));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    typist.start(10);
    clickAnswered("pushButton_save", QStringLiteral("数据保存完成"));
    // Exactly one file, carrying the suffix the panel adds, and none under the bare name.
    QCOMPARE(target.entryList(QDir::Files), QStringList{QStringLiteral("plainname.sl")});
    QCOMPARE(readAll(target.filePath(QStringLiteral("plainname.sl"))).size(), 199);
}

void tst_MainControlLink::overwriteIsAskedUnderTheFullName_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain folder") << QStringLiteral("again");
    QTest::newRow("dotted folder") << QStringLiteral("again.d");
}

// The bare name of a file saved before: the dialog asks before replacing it,
// naming it as it is on disk, and the answer Yes replaces it.
void tst_MainControlLink::overwriteIsAskedUnderTheFullName()
{
    QFETCH(QString, folder);
    QDir target(dir.path());
    QVERIFY(target.mkdir(folder) && target.cd(folder));
    // A three-byte file, so the size check at the end shows it was replaced by a full save.
    writeFile(target.filePath(QStringLiteral("plainname.sl")), "old");
    panel->realDialog = true;
    QString question;
    QString message;
    // One timer plays the operator for all three modal windows in turn: the file dialog, the
    // overwrite question and the result message.
    QTimer operatorHand;
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            auto *edit = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (edit->text() == target.filePath(QStringLiteral("plainname")))
                return; // typed already, the question is coming
            edit->setText(target.filePath(QStringLiteral("plainname")));
            // The question opens inside this key press; let this timer run meanwhile.
            QTimer::singleShot(0, edit, [edit] { QTest::keyClick(edit, Qt::Key_Return); });
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            question = box->text();
            // Answering Yes lets the save go ahead over the old file.
            box->button(QMessageBox::Yes)->click();
        } else {
            // Any other modal window is taken for the result message; its label's text is kept and
            // done(1) closes it.
            message = modal->findChild<QLabel *>(QStringLiteral("label"))->text();
            qobject_cast<QDialog *>(modal)->done(1);
        }
    });
    operatorHand.start(10);
    QTest::mouseClick(button("pushButton_save"), Qt::LeftButton);
    // The question must name the file with its suffix, the name it has on disk.
    QVERIFY2(question.contains(QLatin1String("plainname.sl")), qPrintable(question));
    QCOMPARE(message, QStringLiteral("数据保存完成"));
    QCOMPARE(target.entryList(QDir::Files), QStringList{QStringLiteral("plainname.sl")});
    QCOMPARE(readAll(target.filePath(QStringLiteral("plainname.sl"))).size(), 199);
}

// The same rows as fileActionsNeedTheLink.
void tst_MainControlLink::cancelledFileDialog_data() { fileActionsNeedTheLink_data(); }

void tst_MainControlLink::cancelledFileDialog()
{
    QFETCH(QString, buttonName);
    // FilePanel's empty default name stands for a cancelled dialog: the panel asks once, then
    // stops with no message, no busy state and no write.
    ModalAnswer answer(1, 200);
    QTest::mouseClick(panel->findChild<QPushButton *>(buttonName), Qt::LeftButton);
    QVERIFY(!answer.answered());
    QCOMPARE(panel->asked, 1);
    QVERIFY(!AllData::Busy);
    QVERIFY(writes->isEmpty());
}

void tst_MainControlLink::loadGoodFile()
{
    // distinctBody ends by resetting the store, so the file's body differs from the store the
    // panel starts with.
    const QByteArray body = distinctBody();
    panel->fileName = dir.filePath(QStringLiteral("good.sl"));
    writeFile(panel->fileName, SubwooferHeader + body);
    // refreshData must fire once, so the views redraw from the loaded store.
    QSignalSpy refreshed(panel.get(), SIGNAL(refreshData()));
    loadAnswered(QStringLiteral("参数导入完成！"));
    QCOMPARE(AllData::SerializeFileData().toHex(' '), body.toHex(' '));
    QCOMPARE(AllData::MusicLimit, 5);
    QCOMPARE(AllData::LoadedFile, body);
    // The upload frame is the header, the bytes C4 13 and the body; its flag 35 82 13 C4 is the
    // prefix init's relay watches for.
    const QByteArray upload = Head + QByteArray::fromHex("C413") + body;
    QCOMPARE(*writes, (Writes{{QByteArray::fromHex("358213C4"), upload}}));
    QCOMPARE(refreshed.size(), 1);
    // Checked last, and waited for, because the frame reaches the simulated device through the
    // transport asynchronously.
    QTRY_VERIFY(sim.frames().contains(upload));
}

void tst_MainControlLink::loadAccepted_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<int>("channelNum");
    QTest::addColumn<bool>("readOnly");
    // Cases that must load: a read-only file, a rear header on the rear model, an all-zero header,
    // and a rear header with ChannelNum 2.
    QTest::newRow("read-only file") << SubwooferHeader << 1 << true;
    QTest::newRow("rear file on rear model") << RearHeader << 0 << false;
    QTest::newRow("zero header") << QByteArray(3, '\0') << 1 << false;
    QTest::newRow("unknown model") << RearHeader << 2 << false;
}

void tst_MainControlLink::loadAccepted()
{
    QFETCH(QByteArray, header);
    QFETCH(int, channelNum);
    QFETCH(bool, readOnly);
    AllData::ChannelNum = channelNum;
    const QByteArray body = distinctBody();
    panel->fileName = dir.filePath(QStringLiteral("accepted%1.sl").arg(QTest::currentDataTag()));
    writeFile(panel->fileName, header + body);
    if (readOnly)
        QVERIFY(QFile::setPermissions(panel->fileName, QFile::ReadOwner | QFile::ReadGroup));
    loadAnswered(QStringLiteral("参数导入完成！"));
    QCOMPARE(AllData::SerializeFileData(), body);
    QCOMPARE(writes->size(), 1);
    // The file is left exactly as it was written.
    QCOMPARE(readAll(panel->fileName), header + body);
}

void tst_MainControlLink::loadRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("message");
    // 196 body bytes, so SubwooferHeader + body has the good size of 199. The size rows change it
    // by one byte, 195 + 3 = 198 and 199 + 1 = 200.
    const QByteArray body(196, '\x05');
    QTest::newRow("rear file on subwoofer model") << RearHeader + body << 0 << "调用的数据文件，与当前的通道不符！";
    QTest::newRow("rear file, English")
        << RearHeader + body << 1 << "The data file called，Does not match the current channel！";
    QTest::newRow("198 bytes") << SubwooferHeader + body.left(195) << 0 << DataError;
    QTest::newRow("200 bytes") << SubwooferHeader + body + '\x05' << 0 << DataError;
    // Files shorter than a header must be refused as data errors too.
    QTest::newRow("empty") << QByteArray() << 0 << DataError;
    QTest::newRow("1 byte") << QByteArray(1, '\xFA') << 0 << DataError;
    QTest::newRow("2 bytes") << QByteArray::fromHex("FAFE") << 0 << DataError;
    // The other model's header speaks first, whatever the size.
    const QString mismatch = QStringLiteral("调用的数据文件，与当前的通道不符！");
    QTest::newRow("other header, short") << RearHeader + body.left(100) << 0 << mismatch;
    QTest::newRow("other header, 200 bytes") << RearHeader + body + '\x05' << 0 << mismatch;
    QTest::newRow("other header only") << RearHeader << 0 << mismatch;
}

void tst_MainControlLink::loadRefused()
{
    QFETCH(QByteArray, file);
    QFETCH(int, language);
    QFETCH(QString, message);
    AllData::Language = language;
    // A refused file must leave the store, the device and the views untouched.
    const QByteArray before = AllData::SerializeFileData();
    panel->fileName = dir.filePath(QStringLiteral("refused.sl"));
    writeFile(panel->fileName, file);
    QSignalSpy refreshed(panel.get(), SIGNAL(refreshData()));
    clickAnswered("pushButton_outDevice", message);
    QCOMPARE(AllData::SerializeFileData(), before);
    QVERIFY(writes->isEmpty());
    QVERIFY(refreshed.isEmpty());
}

void tst_MainControlLink::loadRefusesWhatIsNotAFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("directory") << "directory";
    QTest::newRow("endless device") << "device";
}

// Opening a FIFO would hang the panel until someone writes to it.
void tst_MainControlLink::loadRefusesWhatIsNotAFile()
{
    QFETCH(QString, kind);
    panel->fileName = dir.filePath(kind + QStringLiteral(".sl"));
    // Each kind exists under the name the panel is given; the device row instead uses /dev/zero,
    // which reads without end.
    if (kind == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(panel->fileName).constData(), 0600), 0);
    else if (kind == QLatin1String("directory"))
        QVERIFY(QDir(dir.path()).mkdir(kind + QStringLiteral(".sl")));
    else
        panel->fileName = QStringLiteral("/dev/zero");
    const QByteArray before = AllData::SerializeFileData();
    // All three kinds are refused with the data error.
    clickAnswered("pushButton_outDevice", DataError);
    QCOMPARE(AllData::SerializeFileData(), before);
    QVERIFY(writes->isEmpty());
}

void tst_MainControlLink::linkLostWhileChoosingFile()
{
    const QByteArray before = AllData::SerializeFileData();
    panel->fileName = dir.filePath(QStringLiteral("late.sl"));
    writeFile(panel->fileName, SubwooferHeader + distinctBody());
    // The link drops while the name is being asked, so the panel has to check the link again after
    // the answer and refuse with the offline message.
    panel->whileAsking = [this] { SimLink::close(); };
    QSignalSpy refreshed(panel.get(), SIGNAL(refreshData()));
    clickAnswered("pushButton_outDevice", Offline);
    QCOMPARE(AllData::SerializeFileData(), before);
    QVERIFY(writes->isEmpty());
    QVERIFY(refreshed.isEmpty());
}

PANEL_TEST_MAIN(tst_MainControlLink)
#include "tst_maincontrollink.moc"
