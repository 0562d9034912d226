/*
 * Checks PromptDialog. The constructor must set title, text, icon and a fixed 404×123 size.
 * setMessage picks the icon and buttons by type: 0 error, 1 device, 2 a question with Cancel. The
 * tests also cover exec results, which keys may answer, long-text wrapping, the icon resources and
 * retranslation. Prompt wraps one dialog and finds its parts by object name, so renaming a widget
 * in the form breaks these lookups.
 */
#include "promptdialog.h"
#include "testmain.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTranslator>

// Expected style sheets on the icon button, one per icon.
static const QString ErrorIcon = QStringLiteral("border-image: url(:/Image/img/error1.png);");
static const QString DeviceIcon = QStringLiteral("border-image: url(:/Image/img/devices1.png);");

// The parts of the form a test looks at.
struct Prompt
{
    // Type 0 by default, with fixed title and text the constructor test checks.
    explicit Prompt(int type = 0) : dialog(QStringLiteral("错误提示"), QStringLiteral("错误文本"), type) {}

    QPushButton *ok() { return buttons()->button(QDialogButtonBox::Ok); }
    QPushButton *cancel() { return buttons()->button(QDialogButtonBox::Cancel); }
    QDialogButtonBox *buttons() { return dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox")); }
    QLabel *label() { return dialog.findChild<QLabel *>(QStringLiteral("label")); }
    QString icon() { return dialog.findChild<QPushButton *>(QStringLiteral("pushButton"))->styleSheet(); }

    PromptDialog dialog;
};

class tst_PromptDialog : public QObject
{
    Q_OBJECT

private slots:
    void constructor_data();
    void constructor();
    void setMessageByType_data();
    void setMessageByType();
    void execResult_data();
    void execResult();
    void keys_data();
    void keys();
    void longMessageWrapsInFixedSize();
    void iconsAreResources();
    void englishButtonsAndRetranslate();
};

void tst_PromptDialog::constructor_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("icon");
    QTest::newRow("error") << 0 << ErrorIcon;
    // Built directly with type 1, the icon button has no style sheet until setMessage sets one.
    QTest::newRow("device: no icon yet") << 1 << QString();
}

void tst_PromptDialog::constructor()
{
    QFETCH(int, type);
    Prompt prompt(type);

    QCOMPARE(prompt.dialog.windowTitle(), QStringLiteral("错误提示"));
    QCOMPARE(prompt.label()->text(), QStringLiteral("错误文本"));
    QTEST(prompt.icon(), "icon");
    QCOMPARE(prompt.dialog.minimumSize(), QSize(404, 123));
    QCOMPARE(prompt.dialog.maximumSize(), QSize(404, 123));
    QVERIFY(prompt.dialog.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(prompt.dialog.windowFlags() & Qt::WindowMinMaxButtonsHint));
    // 11 points in pixels at the screen's DPI: at 96 dpi, 96 × 11 / 72 = 14.67, so 14.
    const int pixels = int(QGuiApplication::primaryScreen()->logicalDotsPerInch() * 11 / 72);
    QCOMPARE(prompt.label()->font().pixelSize(), pixels);
    QCOMPARE(prompt.label()->font().family(), QStringLiteral("Microsoft YaHei"));
}

void tst_PromptDialog::setMessageByType_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("cancelShown");
    QTest::addColumn<QString>("icon");
    // Each row sets a first type, then a second, to show what the second keeps or replaces.
    QTest::newRow("error") << 2 << 0 << false << ErrorIcon;
    QTest::newRow("device") << 2 << 1 << false << DeviceIcon;
    // A question keeps the error icon, whatever came before.
    QTest::newRow("question after error") << 0 << 2 << true << ErrorIcon;
    QTest::newRow("question after device") << 1 << 2 << true << ErrorIcon;
    // An unknown type changes only title and text: after a device notice the device icon stays and
    // Cancel stays hidden.
    QTest::newRow("unknown keeps device") << 1 << 7 << false << DeviceIcon;
    QTest::newRow("unknown keeps question") << 2 << -1 << true << ErrorIcon;
}

void tst_PromptDialog::setMessageByType()
{
    QFETCH(int, before);
    QFETCH(int, type);
    QFETCH(bool, cancelShown);
    Prompt prompt;
    prompt.dialog.setMessage(QStringLiteral("first"), QStringLiteral("first text"), before);

    prompt.dialog.setMessage(QStringLiteral("设备未连接"), QStringLiteral("请检查设备"), type);
    prompt.dialog.show();

    QCOMPARE(prompt.dialog.windowTitle(), QStringLiteral("设备未连接"));
    QCOMPARE(prompt.label()->text(), QStringLiteral("请检查设备"));
    QCOMPARE(prompt.cancel()->isVisible(), cancelShown);
    QVERIFY(prompt.ok()->isVisible());
    QCOMPARE(prompt.ok()->text(), QStringLiteral("确定"));
    if (cancelShown)
        QCOMPARE(prompt.cancel()->text(), QStringLiteral("取消"));
    QTEST(prompt.icon(), "icon");
}

void tst_PromptDialog::execResult_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << "ok" << 1;
    QTest::newRow("Cancel") << "cancel" << 0;
    QTest::newRow("close button") << "close" << 0;
}

void tst_PromptDialog::execResult()
{
    QFETCH(QString, action);
    Prompt prompt;
    prompt.dialog.setMessage(QStringLiteral("恢复出厂设置！"), QStringLiteral("是否恢复出厂设置？"), 2);
    prompt.dialog.setModal(true);
    // The zero-delay timer runs once exec's own event loop has started, so the click reaches the
    // open dialog.
    QTimer::singleShot(0, &prompt.dialog, [&] {
        if (action == QLatin1String("ok"))
            QTest::mouseClick(prompt.ok(), Qt::LeftButton);
        else if (action == QLatin1String("cancel"))
            QTest::mouseClick(prompt.cancel(), Qt::LeftButton);
        else
            prompt.dialog.close();
    });

    // OK accepts (1); Cancel and closing the window both reject (0).
    QTEST(prompt.dialog.exec(), "result");
}

void tst_PromptDialog::keys_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("result"); // -1: still open
    QTest::newRow("message, Return") << 0 << QList<int>{Qt::Key_Return} << 1;
    QTest::newRow("notice, Enter") << 1 << QList<int>{Qt::Key_Enter} << 1;
    // Neither Return nor Enter may answer a question.
    QTest::newRow("question, Return") << 2 << QList<int>{Qt::Key_Return, Qt::Key_Enter} << -1;
    // In a question the focus starts on Cancel, so Space clicks it and gives 0.
    QTest::newRow("question, Space starts on Cancel") << 2 << QList<int>{Qt::Key_Space} << 0;
    QTest::newRow("question, Return on OK") << 2 << QList<int>{Qt::Key_Tab, Qt::Key_Return} << -1;
    // Tab moves the focus to OK, and Space then accepts with 1.
    QTest::newRow("question, Space on OK") << 2 << QList<int>{Qt::Key_Tab, Qt::Key_Space} << 1;
}

// A question (the factory reset, for one) is answered only by a click or by
// Space on the focused button, never by a Return meant for something else.
void tst_PromptDialog::keys()
{
    QFETCH(int, type);
    QFETCH(QList<int>, keys);
    QFETCH(int, result);
    Prompt prompt;
    prompt.dialog.setMessage(QStringLiteral("恢复出厂设置！"), QStringLiteral("是否恢复出厂设置？"), type);
    QSignalSpy finished(&prompt.dialog, SIGNAL(finished(int)));
    prompt.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&prompt.dialog));
    for (int key : keys)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    // The finished signal's argument is the result; no signal means the dialog is still open.
    QCOMPARE(finished.isEmpty() ? -1 : finished.first().first().toInt(), result);
}

void tst_PromptDialog::longMessageWrapsInFixedSize()
{
    Prompt prompt;
    const QString text = QStringLiteral(
        "Connection failed!Please check whether the data connection is good! "
        "Please check the device status and whether the USB interface is loose!");
    prompt.dialog.setMessage(QStringLiteral("Error"), text, 0);
    prompt.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&prompt.dialog));

    QCOMPARE(prompt.dialog.size(), QSize(404, 123));
    // The label's geometry stays fixed however long the text is.
    QCOMPARE(prompt.label()->geometry(), QRect(100, 25, 291, 41));
    QVERIFY(prompt.label()->wordWrap());
    // The text needs more than one line at width 291, so it must wrap inside the fixed size.
    QVERIFY(prompt.label()->heightForWidth(291) > prompt.label()->fontMetrics().height());
}

void tst_PromptDialog::iconsAreResources()
{
    for (const char *path : {":/Image/img/error1.png", ":/Image/img/devices1.png"}) {
        const QImage image(QString::fromLatin1(path));
        QVERIFY2(!image.isNull(), path);
        // The icons must have an alpha channel.
        QVERIFY(image.hasAlphaChannel());
    }
}

// The owners' dialogs pick up a new language at their next message; the main
// view's calls retranslate without one.
void tst_PromptDialog::englishButtonsAndRetranslate()
{
    QTranslator english, chinese;
    QVERIFY(english.load(QStringLiteral(":/language/en.qm")));
    QVERIFY(chinese.load(QStringLiteral(":/language/ch.qm")));
    Prompt prompt;
    QCoreApplication::installTranslator(&english);

    prompt.dialog.setMessage(QStringLiteral("Error"), QStringLiteral("Sure?"), 2);
    QCOMPARE(prompt.ok()->text(), QStringLiteral("OK"));
    // The English file gives a lower-case "cancel".
    QCOMPARE(prompt.cancel()->text(), QStringLiteral("cancel"));

    QCoreApplication::removeTranslator(&english);
    QCoreApplication::installTranslator(&chinese);
    // Swapping translators alone leaves the buttons in English until retranslate runs.
    QCOMPARE(prompt.cancel()->text(), QStringLiteral("cancel"));
    prompt.dialog.retranslate();
    QCOMPARE(prompt.ok()->text(), QStringLiteral("确定"));
    QCOMPARE(prompt.cancel()->text(), QStringLiteral("取消"));
    QCoreApplication::removeTranslator(&chinese);
}

PANEL_TEST_MAIN(tst_PromptDialog)
#include "tst_promptdialog.moc"
