/*
 * Qt Test suite that drives the main window and its title bar. It closes the window under scripted
 * answers to the exit question, presses Return in edits and in the question box, switches
 * language, drags and double-clicks the title, clicks its buttons, and checks the version label
 * and the effect rows' layout. Before each test, init gives it a fresh temporary working directory
 * and resets the shared AllData and MainForm values. After each test, cleanup closes the
 * communication thread's link, removes the translator and deletes the directory, so no test leaves
 * state behind. The anonymous-namespace helpers build expected frames, read tab texts and the ini
 * language, send synthetic mouse events and collect logged messages.
 */
#include "alldata.h"
#include "communicationthread.h"
#include "language.h"
#include "mainform.h"
#include "mainwindow.h"
#include "messagecatcher.h"
#include "simdevice.h"
#include "testmain.h"
#include "title.h"

#include <QSignalSpy>
#include <QTest>

#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QLayout>
#include <QScrollArea>
#include <QSet>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

namespace {
// The expected exit frame is built by AllData::BuildData rather than spelled out, so the tests
// compare against whatever that builder produces for these arguments.
QByteArray disconnectFrame() { return AllData::BuildData(-1, 1, 0); }

// Returns the labels of the child tab widget named "tabWidget", in tab order. The caller must pass
// a window that has this child, because the findChild result is used without a check.
QStringList tabTexts(const QWidget *window)
{
    const auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    return texts;
}

QString iniLanguage()
{
    // The ini path is relative, so it resolves inside the temporary directory that init made
    // current. A missing key reads as an empty string.
    return QSettings(QString::fromLatin1(LanguageIni), QSettings::IniFormat)
        .value(QStringLiteral("config/language"))
        .toString();
}

// A mouse event on the title bar at a given screen position.
void mouse(Title *title, QEvent::Type type, const QPoint &global)
{
    // Press and move report the left button as held, and release reports none, as in a real drag.
    // The local position is mapped from the global one, so the title sees both positions
    // consistently.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, title->mapFromGlobal(global), global, Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(title, &event);
}

// Notes every message the program writes while it lives: warnings, and the
// categories of its debug lines.
class MessageLog
{
public:
    // A QtMessageHandler is a plain function pointer, so note can only reach static lists. These
    // lists are never cleared here, so they keep entries from earlier MessageLog objects. The
    // previous handler is restored by the destructor.
    MessageLog() { previous = qInstallMessageHandler(note); }
    ~MessageLog() { qInstallMessageHandler(previous); }
    static QStringList warnings;
    static QSet<QString> debugCategories;

private:
    static void note(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // Debug lines are kept only by category, so their wording may change freely. Every other
        // message type, from info upward, is kept by its text.
        if (type == QtDebugMsg)
            debugCategories.insert(QString::fromLatin1(context.category));
        else
            warnings << message;
    }
    QtMessageHandler previous;
};
QStringList MessageLog::warnings;
QSet<QString> MessageLog::debugCategories;

// Both helpers render at the same 20x15 size, so two icons can be compared as equal QImages.
QImage iconImage(const QPushButton *button) { return button->icon().pixmap(20, 15).toImage(); }
QImage fileImage(const char *path) { return QIcon(QString::fromLatin1(path)).pixmap(20, 15).toImage(); }
} // namespace

class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void quietStart();
    void closeCancelled();
    void closeConfirmed();
    void closeWaitsForTheDisconnect();
    void returnInTheCloseQuestionCancels();
    void returnInAnEditPressesNoButton();
    void languageChange_data();
    void languageChange();
    void dragMovesInJumps();
    void windowButtons_data();
    void windowButtons();
    void doubleClickMaximisesAndRestores();
    void logoDoubleClickAsksToClose();
    void versionText_data();
    void versionText();
    void effectRowsFillTheirScrollArea();

private:
    // Created in init and deleted in cleanup, only after the current directory has been moved off
    // it.
    QTemporaryDir *work = nullptr;
    QTranslator *translator = nullptr;
};

// Points the link at the loopback address once, before any test builds a window.
void tst_MainWindow::initTestCase() { AllData::IP = QStringLiteral("127.0.0.1"); }

void tst_MainWindow::init()
{
    work = new QTemporaryDir;
    QDir::setCurrent(work->path());
    AllData::Language = 0;
    AllData::ChannelNum = 0;
    // 3 is the state that the second double-click in doubleClickMaximisesAndRestores leads back
    // to, so every test starts from it.
    AllData::WindowState = 3;
    MainForm::PageNum = 0; // the channel pages are built by the first six hosts only
    translator = new QTranslator;
}

void tst_MainWindow::cleanup()
{
    // BlockingQueuedConnection runs Close in the thread object's own event loop and waits for it
    // to finish, so the link is down before the next test builds a window. It deadlocks if that
    // object lives in the test thread.
    QMetaObject::invokeMethod(CommunicationThread::getInstance(), "Close", Qt::BlockingQueuedConnection);
    QCoreApplication::removeTranslator(translator);
    delete translator;
    QDir::setCurrent(QDir::tempPath());
    delete work;
}

// A normal start writes no warning, and its debug lines only in the program's own
// categories, which QT_LOGGING_RULES can silence.
void tst_MainWindow::quietStart()
{
    MessageLog log;
    MainWindow window;
    window.setTranslator(translator);
    // Switching language also loads translations, so any warning raised by that loading fails the
    // test as well.
    window.LanguageChange(1);
    QCoreApplication::processEvents();

    QCOMPARE(MessageLog::warnings, QStringList());
    // Debug lines may be silenced by QT_LOGGING_RULES; those written are the panel's.
    QVERIFY((MessageLog::debugCategories - QSet<QString>{"panel"}).isEmpty());
}

void tst_MainWindow::closeCancelled()
{
    MainWindow window;
    window.show();
    // The string-based SIGNAL form needs the exact normalised signature; otherwise the spy is
    // invalid and counts nothing.
    QSignalSpy writes(&window, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    MessageCatcher answer(QStringLiteral("取消"));

    window.close();

    // Exactly one question is shown, with the system title and the exit text. Cancelling keeps the
    // window open and sends nothing.
    QCOMPARE(answer.shown().size(), 1);
    QCOMPARE(answer.shown().first().first, QStringLiteral("系统"));
    QCOMPARE(answer.shown().first().second, QStringLiteral("\n你确定要退出系统？\n"));
    QVERIFY(window.isVisible());
    QCOMPARE(writes.count(), 0);
}

void tst_MainWindow::closeConfirmed()
{
    MainWindow window;
    window.show();
    QSignalSpy writes(&window, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    MessageCatcher answer(QStringLiteral("确定"));

    window.close();

    QVERIFY(!window.isVisible());
    QCOMPARE(writes.count(), 1);
    // One confirmed close writes exactly once: a fixed four-byte first argument, then the frame
    // from disconnectFrame.
    QCOMPARE(writes.first().at(0).toByteArray(), QByteArray("\x35\x82\x01\x00", 4));
    QCOMPARE(writes.first().at(1).toByteArray(), disconnectFrame());
    // No window is left open: the hidden placeholder dialogs do not keep the program alive.
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY2(!widget->isVisible(), qPrintable(widget->objectName()));
}

void tst_MainWindow::closeWaitsForTheDisconnect()
{
    SimDevice sim;
    // The simulated device listens on a pseudo terminal, whose path is exported under
    // PortsVariable before the window is built.
    QVERIFY(sim.startPty());
    qputenv(CommunicationThread::PortsVariable, sim.path().toLocal8Bit());
    MainWindow window;
    window.show();
    {
        // This scoped catcher takes the single box shown once the link comes up; init is queued to
        // the thread and is given up to 10 s. Its scope ends before the close answer is set up.
        MessageCatcher connected;
        QMetaObject::invokeMethod(CommunicationThread::getInstance(), "init", Qt::QueuedConnection,
                                  Q_ARG(int, 1));
        QTRY_COMPARE_WITH_TIMEOUT(connected.shown().size(), 1, 10000);
    }
    MessageCatcher answer(QStringLiteral("确定"));

    window.close();

    // When close() returns the device has the disconnect; its answer closes the link.
    QVERIFY(!window.isVisible());
    QCOMPARE(sim.frames().last(), disconnectFrame());
    // The link drops only after the device answers, which happens asynchronously, so the check
    // polls.
    QTRY_COMPARE(bool(CommunicationThread::getInstance()->connected), false);
}

void tst_MainWindow::returnInTheCloseQuestionCancels()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy writes(&window, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    QString answer;
    // window.close() opens the question modally and returns only when it is closed. The nested
    // event loop keeps this 10 ms timer firing, which lets it find the box and act inside it.
    QTimer typist;
    connect(&typist, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        typist.stop();
        // The box is shown before it has the keyboard focus: press Return only once it has.
        if (!QTest::qWaitFor([box] { return box->isAncestorOf(QApplication::focusWidget()); }, 10000)) {
            answer = QStringLiteral("the focus never reached the box");
            // Rejecting lets close() return even on failure, with the reason left in answer.
            box->reject();
            return;
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // clickedButton is set only if Return reached a button, and "none" records the case where
        // it did not. The following reject closes the box if it is still open.
        answer = box->clickedButton() ? box->clickedButton()->text() : QStringLiteral("none");
        box->reject();
    });
    typist.start(10);

    window.close();

    QCOMPARE(answer, QStringLiteral("取消"));
    QVERIFY(window.isVisible());
    QCOMPARE(writes.count(), 0);
}

// Return in any edit of any page commits that edit at most: no button of the
// window is pressed and no question opens.
void tst_MainWindow::returnInAnEditPressesNoButton()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    int clicks = 0;
    // Every button in the window, including those on hidden tabs, is counted if clicked.
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
        connect(button, &QAbstractButton::clicked, &window, [&clicks] { ++clicks; });
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    MessageCatcher questions;
    int edits = 0;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        for (QLineEdit *edit : window.findChildren<QLineEdit *>()) {
            // findChildren searches the whole window, but only the current tab's edits are
            // visible, so each edit is pressed on its own tab.
            if (!edit->isVisible() || !edit->isEnabled())
                continue;
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_Return);
            ++edits;
        }
    }
    // More than 20 edits guards against a loop that silently found nothing to press.
    QVERIFY(edits > 20);
    QCOMPARE(clicks, 0);
    QVERIFY(questions.shown().isEmpty());
}

void tst_MainWindow::languageChange_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("qtCancel");
    // 1 selects English and 0 Chinese. 5 matches neither, so the labels must stay as they were
    // before the change.
    QTest::newRow("English") << 1 << QStringList{"Music", "MIC", "EFF", "SUR"} << "Cancel";
    QTest::newRow("Chinese") << 0 << QStringList{"音乐", "麦克风", "效果", "后置输出"} << "取消";
    // The texts stay as they were, Qt's own in Chinese as at the start.
    QTest::newRow("unknown loads nothing") << 5 << QStringList() << "取消";
}

void tst_MainWindow::languageChange()
{
    QFETCH(int, language);
    QFETCH(QStringList, texts);
    QFETCH(QString, qtCancel);
    MainWindow window;
    window.setTranslator(translator);
    window.show();
    QCoreApplication::processEvents();
    const QStringList before = tabTexts(&window);

    window.LanguageChange(language);
    QCoreApplication::processEvents();

    QCOMPARE(tabTexts(&window), texts.isEmpty() ? before : texts);
    // Translating QPlatformTheme's "Cancel" checks that Qt's own translations follow the language,
    // not only the program's.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), qtCancel);
    // The ini stores the requested number as given, even the unknown 5.
    QCOMPARE(iniLanguage(), QString::number(language));
}

void tst_MainWindow::dragMovesInJumps()
{
    Title title;
    title.show();
    QSignalSpy pulls(&title, SIGNAL(titlePull(QPoint)));
    const int d = QApplication::startDragDistance();
    const QPoint start(200, 100);

    // A pull needs a Manhattan length above d from the reference point. (d-1,1) sums to d and
    // emits nothing, while (d,1) sums to d+1 and emits that offset. The reference then moves to
    // start+(d,1), so (0,d) emits nothing and (-3,d) emits (-3,d).
    mouse(&title, QEvent::MouseButtonPress, start);
    mouse(&title, QEvent::MouseMove, start + QPoint(d - 1, 1));
    QCOMPARE(pulls.count(), 0);
    mouse(&title, QEvent::MouseMove, start + QPoint(d, 1));
    QCOMPARE(pulls.count(), 1);
    QCOMPARE(pulls.at(0).at(0).toPoint(), QPoint(d, 1));
    // The next jump is measured from the point of the last one.
    mouse(&title, QEvent::MouseMove, start + QPoint(d, 1) + QPoint(0, d));
    QCOMPARE(pulls.count(), 1);
    mouse(&title, QEvent::MouseMove, start + QPoint(d, 1) + QPoint(-3, d));
    QCOMPARE(pulls.count(), 2);
    QCOMPARE(pulls.at(1).at(0).toPoint(), QPoint(-3, d));
    mouse(&title, QEvent::MouseButtonRelease, start);
    // After release, even a move of 5*d emits nothing.
    mouse(&title, QEvent::MouseMove, start + QPoint(5 * d, 0));
    QCOMPARE(pulls.count(), 2);
}

void tst_MainWindow::windowButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("way");
    // Each button emits one windowChange: 1 for minimise, 2 for maximise and 0 for close.
    QTest::newRow("minimise") << "pushButton_Min" << 1;
    QTest::newRow("maximise") << "pushButton_Max" << 2;
    QTest::newRow("close") << "pushButton_Close" << 0;
}

void tst_MainWindow::windowButtons()
{
    QFETCH(QString, button);
    QFETCH(int, way);
    Title title;
    title.show();
    QSignalSpy changes(&title, SIGNAL(windowChange(int)));

    QTest::mouseClick(title.findChild<QPushButton *>(button), Qt::LeftButton);

    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.first().at(0).toInt(), way);
}

void tst_MainWindow::doubleClickMaximisesAndRestores()
{
    Title title;
    title.show();
    QSignalSpy changes(&title, SIGNAL(windowChange(int)));
    auto *max = title.findChild<QPushButton *>(QStringLiteral("pushButton_Max"));

    // Each double-click flips WindowState between 3 and 2, swaps the maximise icon between restore
    // and max, and emits one windowChange carrying the new state.
    QTest::mouseDClick(&title, Qt::LeftButton, Qt::NoModifier, QPoint(300, 10));
    QCOMPARE(AllData::WindowState, 2);
    QCOMPARE(iconImage(max), fileImage(":/Image/img/white_restore.png"));
    QTest::mouseDClick(&title, Qt::LeftButton, Qt::NoModifier, QPoint(300, 10));
    QCOMPARE(AllData::WindowState, 3);
    QCOMPARE(iconImage(max), fileImage(":/Image/img/white_max.png"));

    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(0).at(0).toInt(), 2);
    QCOMPARE(changes.at(1).at(0).toInt(), 3);
}

void tst_MainWindow::logoDoubleClickAsksToClose()
{
    Title title;
    title.show();
    QSignalSpy changes(&title, SIGNAL(windowChange(int)));
    // A double-click on the logo emits 0, the same value as the close button.
    QTest::mouseDClick(title.findChild<QPushButton *>(QStringLiteral("pushButton_Img")), Qt::LeftButton);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.first().at(0).toInt(), 0);
}

void tst_MainWindow::versionText_data()
{
    QTest::addColumn<bool>("earlier");
    QTest::addColumn<QString>("text");
    QTest::newRow("main build") << false << "Mel_vox_CH_VH3.4";
    QTest::newRow("earlier build") << true << "Mel_vox_CH_V3.4";
}

void tst_MainWindow::versionText()
{
    QFETCH(bool, earlier);
    QFETCH(QString, text);
    AllData::EarlierBuild = earlier;
    Title title;
    // EarlierBuild matters here only while Title is built. It is reset before the compare, so a
    // failing compare cannot leave it set for later tests.
    AllData::EarlierBuild = false;
    QCOMPARE(title.findChild<QLabel *>(QStringLiteral("label"))->text(), text);
}

// The effect panels' rows sit in scroll areas that are first shown only when the
// operator turns to the effect tab; their rows must be laid out over the whole
// scrolled area then, not at the height the rows had before the window was shown.
void tst_MainWindow::effectRowsFillTheirScrollArea()
{
    // Effect mode 0 shows the echo panel; the echo + reverb panel is built the same way.
    AllData::EffectMode = 0;
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    // Index 2 is the effect tab, as the third label in languageChange_data shows.
    tabs->setCurrentIndex(2);
    // The content widget of the first scroll area inside mode_effect1 holds the rows.
    QWidget *rows = window.findChild<QWidget *>(QStringLiteral("mode_effect1"))->findChild<QScrollArea *>()->widget();
    QTRY_VERIFY(rows->isVisible());
    // The layout geometry settles only after the deferred show and layout events, so the check
    // polls until it fills the widget.
    QTRY_COMPARE(rows->layout()->geometry(), rows->rect());
    // Matching the size hint means the rows were laid out at their natural height, neither
    // stretched nor squashed.
    QCOMPARE(rows->height(), rows->layout()->sizeHint().height());
}

PANEL_TEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
