/*
 * Checks BandWidgets, which maps a band index 0..30 to the per-band widgets of a form's generated
 * UI, and its range setters that hide or disable a span of bands. Each test builds a fresh Form1
 * in init and deletes it in cleanup. The getters take the Ui_Form1 pointer, so one BandWidgets
 * member serves every form. The store is initialised once for the whole case, with page 0's band
 * count raised so no band starts hidden.
 */
#include "alldata.h"
#include "bandwidgets.h"
#include "dslider.h"
#include "form1.h"
#include "mylineedit.h"
#include "testmain.h"

#include <QLabel>

#include <QTest>

class tst_BandWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void getters_data();
    void getters();
    void rangeHidesOnlyItsBands();
    void rangeEnables_data();
    void rangeEnables();
    void emptyRangeChangesNothing();

private:
    Form1 *host = nullptr;
    Ui_Form1 *form = nullptr;
    BandWidgets bands;
};

void tst_BandWidgets::initTestCase()
{
    AllData::IP = "127.0.0.1";
    AllData::Init();
    // A band count of 31 leaves every band of the editor shown.
    AllData::EQ[0].BandCount = 31;
}

void tst_BandWidgets::init()
{
    host = new Form1(0);
    form = host->ui;
}

void tst_BandWidgets::cleanup()
{
    delete host;
}

using Getter = QWidget *(*)(const BandWidgets &, int, Ui_Form1 *);
// Registered so QTest data columns can carry the getter as a function pointer.
Q_DECLARE_METATYPE(Getter)

void tst_BandWidgets::getters_data()
{
    QTest::addColumn<Getter>("get");
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("name");
    // Captureless lambdas convert to the plain function pointer Getter and return each getter's
    // widget as a QWidget pointer.
    const Getter freq = [](const BandWidgets &b, int i, Ui_Form1 *f) -> QWidget * { return b.getFreqEdit(i, f); };
    const Getter q = [](const BandWidgets &b, int i, Ui_Form1 *f) -> QWidget * { return b.getQEdit(i, f); };
    const Getter gain = [](const BandWidgets &b, int i, Ui_Form1 *f) -> QWidget * { return b.getGainEdit(i, f); };
    const Getter slider = [](const BandWidgets &b, int i, Ui_Form1 *f) -> QWidget * { return b.getGainSlider(i, f); };
    const Getter label = [](const BandWidgets &b, int i, Ui_Form1 *f) -> QWidget * { return b.getBandLabel(i, f); };
    const struct {
        const char *kind;
        Getter get;
        const char *prefix;
    } kinds[] = {{"freq", freq, "lineEdit_Freq_"}, {"q", q, "lineEdit_QValue_"}, {"gain", gain, "lineEdit_Gain_"},
                 {"slider", slider, "Slider__Gain_"}, {"label", label, "label"}};
    for (const auto &kind : kinds) {
        // Widget names count from 1, so band 0 is ..._1 and band 30 is ..._31. Bands 31 and -1 are
        // out of range; an empty expected name means the getter must return null.
        QTest::addRow("%s 0", kind.kind) << kind.get << 0 << QString(kind.prefix) + "1";
        QTest::addRow("%s 17", kind.kind) << kind.get << 17 << QString(kind.prefix) + "18";
        QTest::addRow("%s 30", kind.kind) << kind.get << 30 << QString(kind.prefix) + "31";
        QTest::addRow("%s 31", kind.kind) << kind.get << 31 << QString();
        QTest::addRow("%s -1", kind.kind) << kind.get << -1 << QString();
    }
}

void tst_BandWidgets::getters()
{
    QFETCH(Getter, get);
    QFETCH(int, band);
    QFETCH(QString, name);
    QWidget *widget = get(bands, band, form);
    if (name.isEmpty())
        QVERIFY(!widget);
    else
        QCOMPARE(widget ? widget->objectName() : QString("null"), name);
}

void tst_BandWidgets::rangeHidesOnlyItsBands()
{
    // Both ends are inclusive: hiding 7..30 leaves bands 0..6 shown, and the gain edits are
    // untouched.
    bands.setQEditVisible(7, 30, form, false);
    for (int band = 0; band < 31; ++band) {
        QCOMPARE(bands.getQEdit(band, form)->isHidden(), band >= 7);
        QVERIFY(!bands.getGainEdit(band, form)->isHidden());
    }
    // Showing 7..8 brings back bands 7 and 8 only; band 9 stays hidden.
    bands.setQEditVisible(7, 8, form, true);
    QVERIFY(!bands.getQEdit(8, form)->isHidden());
    QVERIFY(bands.getQEdit(9, form)->isHidden());
}

using RangeSetter = void (BandWidgets::*)(int, int, Ui_Form1 *, bool) const;
// A pointer to a const member setter, called as (bands.*set).
Q_DECLARE_METATYPE(RangeSetter)

void tst_BandWidgets::rangeEnables_data()
{
    QTest::addColumn<RangeSetter>("set");
    QTest::addColumn<Getter>("get");
    QTest::newRow("freq") << &BandWidgets::setFreqEditEnabled
                          << Getter([](const BandWidgets &b, int i, Ui_Form1 *f) -> QWidget * { return b.getFreqEdit(i, f); });
    QTest::newRow("slider") << &BandWidgets::setGainSliderEnabled
                            << Getter([](const BandWidgets &b, int i, Ui_Form1 *f) -> QWidget * { return b.getGainSlider(i, f); });
    QTest::newRow("label") << &BandWidgets::setBandLabelEnabled
                           << Getter([](const BandWidgets &b, int i, Ui_Form1 *f) -> QWidget * { return b.getBandLabel(i, f); });
}

void tst_BandWidgets::rangeEnables()
{
    QFETCH(RangeSetter, set);
    QFETCH(Getter, get);
    (bands.*set)(0, 2, form, false);
    // Disabling 0..2 leaves bands 3 and up enabled, so each setter includes its end index.
    for (int band = 0; band < 31; ++band)
        QCOMPARE(get(bands, band, form)->isEnabled(), band > 2);
}

void tst_BandWidgets::emptyRangeChangesNothing()
{
    // A start past the end, 10 > 9, is an empty range, so nothing is hidden or disabled.
    bands.setQEditVisible(10, 9, form, false);
    bands.setGainSliderEnabled(10, 9, form, false);
    for (int band = 0; band < 31; ++band) {
        QVERIFY(!bands.getQEdit(band, form)->isHidden());
        QVERIFY(bands.getGainSlider(band, form)->isEnabled());
    }
}

PANEL_TEST_MAIN(tst_BandWidgets)
#include "tst_bandwidgets.moc"
