// The pages' sliders and the ranges a body's fields are held in (AllData::SettledBody)
// are one rule seen from two sides: every value an operator can set through a page
// is saved as a body that loads, every value a body may hold is shown by its page
// as itself, and a value past that is named by the page's own caption and text.
#include "alldata.h"
#include "heldvalues.h"
#include "communicationthread.h"
#include "mainform.h"
#include "mainview.h"
#include "testmain.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {
int fieldOf(const QByteArray &body, int offset, int width)
{
    int value = 0;
    for (int i = 0; i < width; ++i)
        value = value << 8 | static_cast<unsigned char>(body.at(offset + i));
    return value;
}

QByteArray withField(QByteArray body, int offset, int width, int value)
{
    for (int i = width - 1; i >= 0; --i, value >>= 8)
        body[offset + i] = static_cast<char>(value & 0xFF);
    return body;
}

// The most a body's field may hold: the largest the settling leaves of any bytes.
int top(int offset, int width)
{
    int most = 0;
    for (char fill : {'\xFF', '\x7F'})
        most = std::max(most, fieldOf(AllData::SettledBody(QByteArray(AllData::BodySize, fill)), offset, width));
    return most;
}
} // namespace

class tst_BodyRanges : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { AllData::IP = QStringLiteral("127.0.0.1"); }
    void cleanupTestCase() { CommunicationThread::getInstance()->shutdown(); }
    void init();
    void cleanup() { view.reset(); }
    void slidersAndBodyAgree_data();
    void slidersAndBodyAgree();

private:
    std::unique_ptr<MainView> view;
};

void tst_BodyRanges::init()
{
    AllData::Init();
    AllData::ChannelNum = 1;
    MainForm::PageNum = 0; // the channel pages are built by the first six hosts only
    view.reset(new MainView);
    view->show();
}

void tst_BodyRanges::slidersAndBodyAgree_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("effectMode");
    auto row = [](const char *name, const char *host, const char *slider, int offset, int width, int mode = 0) {
        QTest::newRow(name) << QString::fromLatin1(host) << QString::fromLatin1(slider) << offset << width << mode;
    };
    row("output limit", "widget_0", "horizontalSlider", 40, 1);
    row("centre music volume", "widget_3", "horizontalSlider_1", 54, 1);
    row("centre microphone volume", "widget_3", "horizontalSlider_2", 55, 1);
    row("subwoofer low cut", "widget_4", "horizontalSlider_1", 69, 1);
    row("subwoofer volume", "widget_4", "horizontalSlider_3", 83, 1);
    row("microphone subwoofer volume", "widget_4", "horizontalSlider_4", 84, 1);
    row("microphone low cut", "widget_1", "horizontalSlider_2", 128, 1);
    row("microphone H-curve", "widget_1", "horizontalSlider_1", 129, 1);
    for (int i = 0; i < 8; ++i)
        QTest::addRow("echo + echo row %d", i + 1)
            << "widget_2" << QStringLiteral("mode_effect1/horizontalSlider_%1").arg(i + 1) << 142 + i << 1 << 0;
    for (int i = 0; i < 10; ++i)
        QTest::addRow("echo + reverb row %d", i + 1)
            << "widget_2" << QStringLiteral("mode_effect2/horizontalSlider_%1").arg(i + 1) << 152 + i << 1 << 4;
    row("reverb low cut", "widget_2", "Effect/horizontalSlider_1", 166, 2);
    row("reverb high cut", "widget_2", "Effect/horizontalSlider_2", 168, 2);
    row("echo low cut", "widget_2", "Effect/horizontalSlider_3", 162, 2);
    row("echo high cut", "widget_2", "Effect/horizontalSlider_4", 164, 2);
    row("rear volume", "widget_6", "horizontalSlider_1", 194, 1);
}

void tst_BodyRanges::slidersAndBodyAgree()
{
    QFETCH(QString, host);
    QFETCH(QString, slider);
    QFETCH(int, offset);
    QFETCH(int, width);
    QFETCH(int, effectMode);
    QWidget *page = view->findChild<MainForm *>(host);
    QVERIFY(page);
    // Effect page and panels share slider names: "class/slider" picks the one.
    const QStringList path = slider.split('/');
    if (path.size() == 2) {
        const QList<QWidget *> widgets = page->findChildren<QWidget *>();
        page = *std::find_if(widgets.begin(), widgets.end(), [&](QWidget *w) {
            return path.first() == QLatin1String(w->metaObject()->className());
        });
    }
    auto *control = page->findChild<QSlider *>(path.last());
    QVERIFY(control);
    QByteArray body = AllData::SerializeFileData();
    body[170] = static_cast<char>(effectMode);

    // The most a body may hold shows as itself.
    const int most = top(offset, width);
    AllData::ParseFileData(withField(body, offset, width, most));
    view->refreshPages();
    QCOMPARE(control->value(), most);

    // A value past the most is held there and named as the page shows it: the
    // page's caption, and its text for the value now shown. A row the page hides
    // is named by no page.
    if (most < (1 << (8 * width)) - 1) {
        QVector<HeldValue> held;
        const QByteArray past = withField(body, offset, width, most + 1);
        AllData::SettledBody(past, &held);
        QCOMPARE(held.size(), 1);
        const HeldValue &value = held.first();
        QCOMPARE(value.offset, offset);
        QCOMPARE(value.now, most);
        const bool rowShown = control->isVisibleTo(page);
        const int pageType = host == QLatin1String("widget_6") ? 5 : host.back().digitValue();
        QCOMPARE(value.field.page, rowShown ? pageType : -1);
        if (rowShown) {
            AllData::ParseFileData(past);
            view->refreshPages();
            view->retranslate();
            // "page control：was → now"
            const QString line = HeldValues::line(value);
            const QString control = line.section(QStringLiteral("："), 0, 0).section(QLatin1Char(' '), 1);
            QStringList captions;
            QStringList texts;
            for (QLabel *label : page->findChildren<QLabel *>()) {
                captions << label->text().remove(QRegularExpression(QStringLiteral("[:：\\s]+$")));
                texts << label->text();
            }
            for (QLineEdit *edit : page->findChildren<QLineEdit *>())
                texts << edit->text();
            QVERIFY2(captions.contains(control), qPrintable(line));
            QVERIFY2(texts.contains(HeldValues::valueText(value.field.unit, value.now)), qPrintable(line));
        }
    }

    // Each end the operator can set is saved within the body's range.
    for (int end : {control->minimum(), control->maximum()}) {
        control->setValue(end == control->minimum() ? control->maximum() : control->minimum());
        control->setValue(end);
        const QByteArray saved = AllData::SerializeFileData();
        QCOMPARE(fieldOf(saved, offset, width), end);
        QCOMPARE(AllData::SettledBody(saved).toHex(' '), saved.toHex(' '));
    }
}

PANEL_TEST_MAIN(tst_BodyRanges)
#include "tst_bodyranges.moc"
