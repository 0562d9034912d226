/*
 * Checks that the main window at its minimum size shows every text uncut and keeps every band
 * slider tall enough, across two languages, start or widest band values, and six tab views.
 * clipped walks every visible child widget and compares the room its style gives a text with what
 * the font needs. turnTo sets the global effect mode and channel number, rebuilds the pages and
 * switches tab. Each test runs in a fresh temporary working directory with a fresh translator,
 * both set up in init and removed in cleanup, and the AllData globals are reset before every test.
 */
#include "alldata.h"
#include "communicationthread.h"
#include "dslider.h"
#include "language.h"
#include "mainform.h"
#include "mainview.h"
#include "mainwindow.h"
#include "testmain.h"

#include <QTest>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTranslator>

namespace {
// A band slider still worth dragging leaves its handle (12 px) more than twice
// its own length to travel.
constexpr int UsableSliderHeight = 40;

QString named(const QWidget *widget, const QString &text)
{
    // Formats the class, object name and quoted text, so failures name the widget and filters can
    // match by class or object name.
    return QStringLiteral("%1 %2 \"%3\"").arg(QLatin1String(widget->metaObject()->className()),
                                               widget->objectName(), text);
}

// A button's text as it is drawn: "&&" is a plain ampersand, a single "&" marks a shortcut.
QString shownText(QString text)
{
    // The double ampersand is parked as a control character so that removing single ampersands
    // leaves it alone: Save && &Load becomes Save & Load.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// Where each kind of widget draws its text, by its style (style sheets included).
QRect textRoom(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        const int m = label->margin();
        // A label's text area is its contents rect less its margin on every side.
        return label->contentsRect().adjusted(m, m, -m, -m);
    }
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->rect();
        // The frame width is set only for a framed edit, so the style subtracts a frame only when
        // one is drawn.
        option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        const QMargins margins = edit->textMargins();
        // QLineEdit keeps two pixels free at either side of its text.
        return edit->style()
            ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
            .marginsRemoved(margins)
            .adjusted(2, 0, -2, 0);
    }
    // Only buttons reach this point: clipped calls textRoom only when textOf found text, and
    // textOf returns text only for labels, line edits and buttons.
    const auto *button = qobject_cast<const QAbstractButton *>(widget);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(button))
        contents = QStyle::SE_RadioButtonContents;
    QRect room = button->style()->subElementRect(contents, &option, button);
    if (!button->icon().isNull() && contents == QStyle::SE_PushButtonContents)
        room.setWidth(room.width() - button->iconSize().width() - 4);
    return room;
}

QString textOf(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()) ? QString() : label->text();
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return shownText(button->text());
    return QString();
}

// Every text on screen that its widget cuts, and every band slider squeezed
// below a usable height.
QStringList clipped(QWidget *window)
{
    QStringList found;
    // findChildren returns every descendant, so nested pages are covered. Hidden widgets, such as
    // those on tabs not shown, are skipped.
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        if (auto *slider = qobject_cast<DSlider *>(widget)) {
            if (slider->height() < UsableSliderHeight)
                found << QStringLiteral("%1 height %2").arg(named(slider, QString())).arg(slider->height());
            continue;
        }
        if (auto *box = qobject_cast<QGroupBox *>(widget)) {
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            const QRect room = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
            // A title counts as cut when it is wider than the label rect or when that rect runs
            // past the box's right edge.
            if (box->fontMetrics().horizontalAdvance(shownText(box->title())) > room.width() || room.right() > box->width())
                found << named(box, box->title());
            continue;
        }
        if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                QStyleOptionTab option;
                option.initFrom(tabs);
                option.rect = tabs->tabRect(i);
                option.text = tabs->tabText(i);
                option.shape = tabs->shape();
                const QRect room = tabs->style()->subElementRect(QStyle::SE_TabBarTabText, &option, tabs);
                // Each tab is checked for text wider than its text rect and for a tab rect lying
                // partly outside the bar.
                if (tabs->fontMetrics().horizontalAdvance(shownText(option.text)) > room.width()
                    || !tabs->rect().contains(option.rect))
                    found << named(tabs, option.text);
            }
            continue;
        }
        const QString text = textOf(widget);
        if (text.isEmpty())
            continue;
        const QRect room = textRoom(widget);
        const auto *label = qobject_cast<const QLabel *>(widget);
        // Word-wrapped labels are laid out at the room's width with an effectively unlimited
        // height, so a long wrap shows up as extra height; all other texts are measured as one
        // line.
        const QRect need = label && label->wordWrap()
                               ? widget->fontMetrics().boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, text)
                               : QRect(0, 0, widget->fontMetrics().horizontalAdvance(text), widget->fontMetrics().tightBoundingRect(text).height());
        if (need.width() > room.width() || need.height() > room.height())
            found << QStringLiteral("%1 needs %2x%3, has %4x%5")
                         .arg(named(widget, text))
                         .arg(need.width())
                         .arg(need.height())
                         .arg(room.width())
                         .arg(room.height());
    }
    return found;
}

// What a tab shows depends on the effect mode and on the output model.
struct View
{
    const char *name;
    int tab;
    int effectMode;
    int channelNum;
};
// Each entry becomes one test view. Effect mode 4 gives the echo + reverb effect view, and channel
// number 1 gives the subwoofer output view.
const View Views[] = {
    {"music", 0, 0, 0},
    {"microphone", 1, 0, 0},
    {"effect echo + echo", 2, 0, 0},
    {"effect echo + reverb", 2, 4, 0},
    {"rear output", 3, 0, 0},
    {"subwoofer output", 3, 0, 1},
};

void turnTo(MainWindow &window, const View &view)
{
    auto *mainView = window.findChild<MainView *>();
    // The globals are set before the refresh calls below rebuild titles, texts and pages.
    AllData::EffectMode = view.effectMode;
    AllData::ChannelNum = view.channelNum;
    mainView->ChannelTitles();
    mainView->retranslate();
    mainView->refreshPages();
    window.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(view.tab);
    // Processing events lets the layouts apply the new pages before any sizes are read.
    QCoreApplication::processEvents();
}

// Shows the window in a language, with the start values or with the widest
// texts the band editors can hold.
void showIn(MainWindow &window, QTranslator *translator, int language, bool widestBands)
{
    AllData::Language = language;
    LoadLanguage(translator, language);
    QCoreApplication::installTranslator(translator);
    window.setTranslator(translator);
    // The widest values are 20000 for frequency, -12 for gain and 14.9 for Q, in every band of
    // every channel.
    if (widestBands) {
        for (EQ_Channel &channel : AllData::EQ) {
            std::fill(std::begin(channel.Freq), std::end(channel.Freq), 20000.0f);
            std::fill(std::begin(channel.Gain), std::end(channel.Gain), -12.0f);
            std::fill(std::begin(channel.Q), std::end(channel.Q), 14.9f);
        }
    }
    window.show();
}
} // namespace

class tst_WindowSize : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void nothingIsCutAtTheSmallestSize_data();
    void nothingIsCutAtTheSmallestSize();
    void cutsShowJustBelowTheSmallestSize();

private:
    QTemporaryDir *work = nullptr;
    QTranslator *translator = nullptr;
};

void tst_WindowSize::initTestCase()
{
    AllData::IP = QStringLiteral("127.0.0.1");
    // For the whole run, the IP is the loopback address and the ports variable is set empty.
    qputenv(CommunicationThread::PortsVariable, "");
}

void tst_WindowSize::init()
{
    work = new QTemporaryDir;
    // Making the temporary directory current keeps anything written to relative paths inside a
    // directory that cleanup deletes.
    QDir::setCurrent(work->path());
    AllData::ChannelNum = 0;
    AllData::EffectMode = 0;
    MainForm::PageNum = 0; // the channel pages are built by the first six hosts only
    translator = new QTranslator;
}

void tst_WindowSize::cleanup()
{
    // The translator is uninstalled before it is deleted, and the working directory is moved out
    // of the temporary directory before that directory is removed.
    QCoreApplication::removeTranslator(translator);
    delete translator;
    QDir::setCurrent(QDir::tempPath());
    delete work;
}

void tst_WindowSize::nothingIsCutAtTheSmallestSize_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("widestBands");
    QTest::addColumn<int>("view");
    // Two languages × two value sets × six views make 24 rows.
    for (int language : {0, 1}) {
        for (bool widestBands : {false, true}) {
            for (int view = 0; view < int(std::size(Views)); ++view) {
                QTest::addRow("%s, %s, %s", language == 0 ? "Chinese" : "English",
                              widestBands ? "widest band values" : "start values", Views[view].name)
                    << language << widestBands << view;
            }
        }
    }
}

// Forced to its smallest size (a tiling window manager), the window still shows
// every text whole on every tab, and every band slider can still be dragged.
void tst_WindowSize::nothingIsCutAtTheSmallestSize()
{
    QFETCH(int, language);
    QFETCH(bool, widestBands);
    QFETCH(int, view);
    MainWindow window;
    showIn(window, translator, language, widestBands);
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // A request for 1 x 1 leaves the window clamped at its minimum size, which the comparison
    // below confirms after the view change.
    window.resize(1, 1);
    turnTo(window, Views[view]);

    QCOMPARE(window.size(), window.minimumSize());
    const QStringList cut = clipped(&window);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

// The smallest size is what the window needs: a little less cuts the band
// edits' texts and squeezes the band sliders.
void tst_WindowSize::cutsShowJustBelowTheSmallestSize()
{
    MainWindow window;
    showIn(window, translator, 1, true);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QSize smallest = window.minimumSize();

    // The minimum is lifted so that the 30 pixel shrink in each direction actually takes effect.
    window.setMinimumSize(0, 0);
    window.resize(smallest - QSize(30, 30));
    turnTo(window, Views[0]);

    const QStringList cut = clipped(&window);
    // Matches are substrings of named's output: the class MyLineEdit with an object name starting
    // lineEdit_Freq_, and any DSlider.
    QVERIFY(!cut.filter(QStringLiteral("MyLineEdit lineEdit_Freq_")).isEmpty());
    QVERIFY(!cut.filter(QStringLiteral("DSlider")).isEmpty());
}

PANEL_TEST_MAIN(tst_WindowSize)
#include "tst_windowsize.moc"
