/*
 * Drives the Form1 band editor as a user does, by typing, stepping with keys or the wheel, moving
 * sliders and moving focus. Each action is checked against what lands in AllData::EQ, the edits
 * and sliders, the Chartview, and the frames sent. Each test builds an Editor: a window holding a
 * Form1 and a Chartview registered in AllData::Charts, with a QSignalSpy on
 * Form1::CommunicationWrite. That signal carries a flag like bandFlag first and a band frame like
 * bandFrame second. AllData and Chartview::SelectIndex are static, so init resets both before each
 * test.
 */
#include "alldata.h"
#include "chartview.h"
#include "dslider.h"
#include "form1.h"
#include "mylineedit.h"
#include "testmain.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <cstring>

namespace {
// A band command written out field by field: group, 0x01, band, Q byte, gain
// byte, frequency index high and low, check byte.
QByteArray bandFrame(int group, int band, int qByte, int gainByte, int index)
{
    // Payload for bandFrame(2, 2, 10, 120, 472): 02 01 02 0A 78 01 D8, since 472 is 0x01D8.
    QByteArray payload;
    for (int byte : {group, 1, band, qByte, gainByte, index >> 8, index & 0xFF})
        payload.append(static_cast<char>(byte));
    // The check byte keeps the low byte of the sum: 2+1+2+10+120+1+216 = 352, and 352 − 256 = 96,
    // 0x60.
    int sum = 0;
    for (char byte : payload)
        sum += static_cast<unsigned char>(byte);
    payload.append(static_cast<char>(sum));
    // The length byte counts the payload with its check byte, so it is 8 for every band frame.
    return QByteArray::fromHex("A56733313130") + static_cast<char>(payload.size()) + payload;
}

// The form emits this flag as CommunicationWrite's first argument, next to a band frame of the
// same group.
QByteArray bandFlag(int group) { return QByteArray::fromHex("3582") + static_cast<char>(group) + '\x01'; }

// Object-name prefixes of the four rows, in the order of enum Row; cells are named prefix_N with N
// counted from 1.
const char *const RowNames[] = {"lineEdit_Freq", "lineEdit_QValue", "lineEdit_Gain", "Slider__Gain"};

// One editor with its chart, as a page host builds them, in a window of its own.
struct Editor {
    // window is declared first, so it exists before chart and form take it as parent, and sent is
    // declared after form, so the spy connects to a built form before refresh runs and counts
    // anything refresh emits.
    explicit Editor(int page)
        : chart(new Chartview(&window)),
          form(new Form1(page, &window)),
          sent(form, &Form1::CommunicationWrite)
    {
        auto *layout = new QHBoxLayout(&window);
        layout->addWidget(form, 3);
        layout->addWidget(chart, 1);
        AllData::Charts[page] = chart;
        AllData::RefreshChart(page);
        form->refresh();
        window.resize(1000, 260);
    }

    QWidget *cell(int row, int band) const
    {
        // findChild returns null for a name that does not exist, and edit and slider cast whatever
        // it returns.
        return form->findChild<QWidget *>(QString("%1_%2").arg(RowNames[row]).arg(band + 1));
    }
    MyLineEdit *edit(int row, int band) const { return static_cast<MyLineEdit *>(cell(row, band)); }
    DSlider *slider(int band) const { return static_cast<DSlider *>(cell(3, band)); }

    bool activate()
    {
        // Focus, keys and wheel steps need an active window; the result is false if the window
        // does not become active in time.
        window.show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }

    void type(int row, int band, const QString &text)
    {
        edit(row, band)->setText(text);
        // The form acts on the typed text when Return is pressed.
        QTest::keyClick(edit(row, band), Qt::Key_Return);
    }

    QByteArray onlyFrame()
    {
        // Any count other than one returns a message instead of a frame, so the hex comparison
        // fails and prints how many were sent.
        if (sent.count() != 1)
            return QByteArray("frames sent: ") + QByteArray::number(sent.count());
        // takeFirst removes the emission, so a loop can call onlyFrame again on the next step.
        return sent.takeFirst().at(1).toByteArray();
    }

    QWidget window;
    Chartview *chart;
    Form1 *form;
    QSignalSpy sent;
};

// Row values index RowNames and the stored array in steps, and travel through data columns as int.
enum Row { Freq, Q, Gain, Slider };
} // namespace

class tst_Form1 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void typedFrequency_data();
    void typedFrequency();
    void noNumberChangesNothing_data();
    void noNumberChangesNothing();
    void typedQ_data();
    void typedQ();
    void typedGain_data();
    void typedGain();
    void sliderSendsEveryPosition();
    void everySliderPositionSendsTwiceIt();
    void everyTypedTenthSendsWhatItShows();
    void steps_data();
    void steps();
    void stepsNeedFocus();
    void navigation_data();
    void navigation();
    void leavingAnEditSendsItOnceAndSelectsOnChart();
    void highlightFollowsFocus();
    void bandRows_data();
    void bandRows();
    void graphicModeLocksFrequencyAndQ();
    void refreshIsSilentAndIdempotent();
};

void tst_Form1::initTestCase()
{
    // Runs once before the first test, unlike init, which runs before each.
    AllData::IP = "127.0.0.1";
}

void tst_Form1::init()
{
    AllData::Init();
    // Tests compare SelectIndex, a static, so it starts each test at -1.
    Chartview::SelectIndex = -1;
}

void tst_Form1::typedFrequency_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hz");
    QTest::addColumn<int>("index");
    // 1001 Hz is a grid point, index 472; the unit Hz is accepted in any case.
    QTest::newRow("plain") << "1001" << 1001 << 472;
    QTest::newRow("Hz") << "1001Hz" << 1001 << 472;
    QTest::newRow("hz") << "1001hz" << 1001 << 472;
    QTest::newRow("HZ") << "1001HZ" << 1001 << 472;
    // Between grid points: the edit shows the frequency the device keeps.
    QTest::newRow("off the grid") << "1000" << 998 << 471;
    // 4009 Hz lies between 4000 (index 1255) and 4010 (index 1256) and goes to 4000.
    QTest::newRow("4009") << "4009" << 4000 << 1255;
    // Values out of range are held at 20000 Hz (index 2855) and 20 Hz (index 0).
    QTest::newRow("above range") << "30000" << 20000 << 2855;
    QTest::newRow("below range") << "5" << 20 << 0;
}

void tst_Form1::typedFrequency()
{
    QFETCH(QString, text);
    QFETCH(int, hz);
    QFETCH(int, index);
    Editor editor(0);
    // Music band 2; the frame carries that band's default Q byte 10 (Q 1.0) and gain byte 120 (0
    // dB).
    editor.type(Freq, 2, text);
    QCOMPARE(AllData::EQ[0].Freq[2], float(hz));
    QCOMPARE(editor.edit(Freq, 2)->text(), QString::number(hz) + "Hz");
    QCOMPARE(editor.chart->getEQData().freq[2], float(hz));
    // The flag is read through at(0) before onlyFrame takes the emission away.
    QCOMPARE(editor.sent.at(0).at(0).toByteArray(), bandFlag(2));
    QCOMPARE(editor.onlyFrame().toHex(' '), bandFrame(2, 2, 10, 120, index).toHex(' '));
}

// Text that is no number sends nothing; the edits show the band's values again.
void tst_Form1::noNumberChangesNothing_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // After Init, music band 2 shows 400Hz, index 255.
    QTest::newRow("frequency fraction") << int(Freq) << "1000.5" << "400Hz";
    QTest::newRow("frequency letters") << int(Freq) << "abc" << "400Hz";
    QTest::newRow("frequency grouped") << int(Freq) << "1,000" << "400Hz";
    QTest::newRow("frequency empty") << int(Freq) << "" << "400Hz";
    QTest::newRow("Q letters") << int(Q) << "abc" << "2.5";
    QTest::newRow("Q nan") << int(Q) << "nan" << "2.5";
    QTest::newRow("Q inf") << int(Q) << "inf" << "2.5";
    QTest::newRow("Q -inf") << int(Q) << "-inf" << "2.5";
    QTest::newRow("Q decimal comma") << int(Q) << "2,5" << "2.5";
    QTest::newRow("gain letters") << int(Gain) << "loud" << "-3.4dB";
    QTest::newRow("gain nan") << int(Gain) << "nan" << "-3.4dB";
    QTest::newRow("gain inf") << int(Gain) << "infdB" << "-3.4dB";
    QTest::newRow("gain only unit") << int(Gain) << "dB" << "-3.4dB";
}

void tst_Form1::noNumberChangesNothing()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    AllData::EQ[0].Q[2] = 2.5f;
    // Gain byte 86 is (86 − 120) / 10 = −3.4 dB, the text the gain rows expect.
    AllData::EQ[0].Gain[2] = AllData::ByteToGain(86);
    Editor editor(0);
    const EQ_Channel before = AllData::EQ[0];
    editor.type(row, 2, text);
    QCOMPARE(editor.sent.count(), 0);
    QCOMPARE(editor.edit(row, 2)->text(), shown);
    // memcmp compares the channel's raw bytes, so even a float that compares equal with different
    // bits, such as −0.0 for 0.0, fails.
    QVERIFY(std::memcmp(&before, &AllData::EQ[0], sizeof before) == 0);
}

void tst_Form1::typedQ_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("q");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("qByte");
    QTest::newRow("in range") << "2.5" << 2.5f << "2.5" << 25;
    // Q goes to the nearest tenth, and the edit shows the Q sent.
    QTest::newRow("1.94 rounds down") << "1.94" << 1.9f << "1.9" << 19;
    QTest::newRow("1.96 rounds up") << "1.96" << 2.0f << "2" << 20;
    // 1.25 becomes Q byte 13, so half a tenth rounds up.
    QTest::newRow("1.25 rounds half up") << "1.25" << 1.3f << "1.3" << 13;
    // Q is held between 0.3 and 15, Q bytes 3 and 150.
    QTest::newRow("above 15") << "20" << 15.0f << "15" << 150;
    QTest::newRow("below 0.3") << "0.1" << 0.3f << "0.3" << 3;
    QTest::newRow("exponent") << "1e1" << 10.0f << "10" << 100;
}

void tst_Form1::typedQ()
{
    QFETCH(QString, text);
    QFETCH(float, q);
    QFETCH(QString, shown);
    QFETCH(int, qByte);
    Editor editor(1);
    editor.type(Q, 0, text);
    // Microphone is page 1 and frame group 3.
    QCOMPARE(AllData::EQ[1].Q[0], q);
    QCOMPARE(editor.edit(Q, 0)->text(), shown);
    QCOMPARE(editor.chart->getEQData().q[0], q);
    // Band 0 of the microphone: 57 Hz, index 37.
    QCOMPARE(editor.onlyFrame().toHex(' '), bandFrame(3, 0, qByte, 120, 37).toHex(' '));
}

void tst_Form1::typedGain_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("gain");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("gainByte");
    // The gain byte is tenths of a dB plus 120, and the slider position half of it rounded down:
    // 3.5 dB is 35 + 120 = 155 and position 77; −20 dB is held at −12.0, byte 0.
    QTest::newRow("below range with dB") << "-20dB" << -12.0f << "-12.0dB" << 0 << 0;
    QTest::newRow("plain") << "3.5" << 3.5f << "3.5dB" << 77 << 155;
    // To the nearest tenth: the single-precision -0.3 lies just below -0.3.
    QTest::newRow("-0.3") << "-0.3" << -0.3f << "-0.3dB" << 58 << 117;
    // −0.04 rounds to zero and shows 0.0dB with no minus sign.
    QTest::newRow("-0.04 is plain zero") << "-0.04" << 0.0f << "0.0dB" << 60 << 120;
    QTest::newRow("-0.06") << "-0.06dB" << -0.1f << "-0.1dB" << 59 << 119;
    QTest::newRow("Db") << "6Db" << 6.0f << "6.0dB" << 90 << 180;
    QTest::newRow("above range DB") << "12.5DB" << 12.0f << "12.0dB" << 120 << 240;
}

void tst_Form1::typedGain()
{
    QFETCH(QString, text);
    QFETCH(float, gain);
    QFETCH(QString, shown);
    QFETCH(int, slider);
    QFETCH(int, gainByte);
    // Rear is page 5 and frame group 20.
    Editor editor(5);
    editor.type(Gain, 4, text);
    QCOMPARE(AllData::EQ[5].Gain[4], gain);
    QCOMPARE(editor.edit(Gain, 4)->text(), shown);
    QCOMPARE(editor.slider(4)->value(), slider);
    QCOMPARE(editor.chart->getEQData().gain[4], gain);
    // Rear band 4: 2500 Hz, index 880; the slider moved with the edit but sent nothing itself.
    QCOMPARE(editor.onlyFrame().toHex(' '), bandFrame(20, 4, 10, gainByte, 880).toHex(' '));
}

void tst_Form1::sliderSendsEveryPosition()
{
    Editor editor(2);
    // Each of the three positions differs from the one before, and each sends one frame.
    for (int position : {61, 62, 63})
        editor.slider(1)->setValue(position);
    QCOMPARE(editor.sent.count(), 3);
    // Effect band 1: 1001 Hz, index 472; 0.2 dB per position.
    const int gainBytes[] = {122, 124, 126};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(editor.sent.at(i).at(1).toByteArray().toHex(' '), bandFrame(4, 1, 10, gainBytes[i], 472).toHex(' '));
    // The last byte, 126, is 6 tenths over 120, so 0.6 dB.
    QCOMPARE(editor.edit(Gain, 1)->text(), QString("0.6dB"));
    QCOMPARE(editor.chart->getEQData().gain[1], AllData::EQ[2].Gain[1]);
}

// Position p stands for gain byte 2p, and the edit shows that byte's gain.
void tst_Form1::everySliderPositionSendsTwiceIt()
{
    Editor editor(0);
    // After setValue(1) and clear, the loop starts from position 1 with an empty spy, so every
    // step from 0 to 120 changes the slider and sends exactly one frame.
    editor.slider(2)->setValue(1);
    editor.sent.clear();
    for (int position = 0; position <= 120; ++position) {
        editor.slider(2)->setValue(position);
        // Music band 2 keeps Q byte 10 and index 255; position 60 is byte 120, 0 dB.
        QCOMPARE(editor.onlyFrame().toHex(' '), bandFrame(2, 2, 10, 2 * position, 255).toHex(' '));
        QCOMPARE(editor.edit(Gain, 2)->text(), BandText::gainText(AllData::ByteToGain(2 * position)));
        // sliderPosition must invert the step: the gain stored from byte 2p maps back to p.
        QCOMPARE(BandText::sliderPosition(AllData::EQ[0].Gain[2]), position);
    }
}

void tst_Form1::everyTypedTenthSendsWhatItShows()
{
    Editor editor(0);
    for (int tenths = -120; tenths <= 120; ++tenths) {
        // Tenths from −120 to 120 cover −12.0 to 12.0 dB, typed with one decimal.
        const QString typed = QString::number(tenths / 10.0, 'f', 1);
        editor.type(Gain, 1, typed);
        // Each tenth is its own gain byte, tenths + 120; the slider follows to half of it rounded
        // down without sending a second frame, so −0.1 dB is byte 119 and position 59.
        QCOMPARE(editor.onlyFrame().toHex(' '), bandFrame(2, 1, 10, tenths + 120, 114).toHex(' '));
        QCOMPARE(editor.edit(Gain, 1)->text(), typed + "dB");
        QCOMPARE(editor.slider(1)->value(), (tenths + 120) / 2);
    }
}

void tst_Form1::steps_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<float>("start");
    QTest::addColumn<bool>("wheel");
    QTest::addColumn<int>("direction");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("frame");
    // Music band 0 (57 Hz, index 37, Q 1.0, 0 dB) unless the row changes it.
    QTest::newRow("freq 150 up") << int(Freq) << 150.0f << false << 1 << 152.0f << "152Hz" << bandFrame(2, 0, 10, 120, 131);
    QTest::newRow("freq 4000 wheel up") << int(Freq) << 4000.0f << true << 1 << 4010.0f << "4010Hz" << bandFrame(2, 0, 10, 120, 1256);
    QTest::newRow("freq 20000 up stays") << int(Freq) << 20000.0f << false << 1 << 20000.0f << "20000Hz" << bandFrame(2, 0, 10, 120, 2855);
    QTest::newRow("freq 20 down stays") << int(Freq) << 20.0f << true << -1 << 20.0f << "20Hz" << bandFrame(2, 0, 10, 120, 0);
    // 151 Hz lies off the grid between 150 and 152, and one step down lands on 149 Hz, index 129.
    QTest::newRow("freq 151 down to grid") << int(Freq) << 151.0f << false << -1 << 149.0f << "149Hz" << bandFrame(2, 0, 10, 120, 129);
    // Stepped, Q reads as typed or loaded Q does: "15" and "1", not "15.0" and "1.0".
    QTest::newRow("q 14.95 up") << int(Q) << 14.95f << false << 1 << 15.0f << "15" << bandFrame(2, 0, 150, 120, 37);
    QTest::newRow("q 1.1 wheel down") << int(Q) << 1.1f << true << -1 << 1.0f << "1" << bandFrame(2, 0, 10, 120, 37);
    QTest::newRow("q 0.3 wheel down stays") << int(Q) << 0.3f << true << -1 << 0.3f << "0.3" << bandFrame(2, 0, 3, 120, 37);
    QTest::newRow("q 1 wheel up") << int(Q) << 1.0f << true << 1 << 1.1f << "1.1" << bandFrame(2, 0, 11, 120, 37);
    // Gain steps by 0.2 dB, one slider position; −0.2 stepped up must land on +0.0, which the
    // signbit check enforces.
    QTest::newRow("gain -0.2 up is plain zero") << int(Gain) << -0.2f << false << 1 << 0.0f << "0.0dB" << bandFrame(2, 0, 10, 120, 37);
    QTest::newRow("gain 0 wheel up") << int(Gain) << 0.0f << true << 1 << 0.2f << "0.2dB" << bandFrame(2, 0, 10, 122, 37);
    // At a limit the value stays, yet the step still sends a frame.
    QTest::newRow("gain 12 up stays and sends") << int(Gain) << 12.0f << false << 1 << 12.0f << "12.0dB" << bandFrame(2, 0, 10, 240, 37);
    QTest::newRow("gain -12 wheel down stays") << int(Gain) << -12.0f << true << -1 << -12.0f << "-12.0dB" << bandFrame(2, 0, 10, 0, 37);
}

void tst_Form1::steps()
{
    QFETCH(int, row);
    QFETCH(float, start);
    QFETCH(bool, wheel);
    QFETCH(int, direction);
    QFETCH(float, value);
    QFETCH(QString, shown);
    QFETCH(QByteArray, frame);
    // Row indexes this array, so Freq, Q and Gain pick the stored field of music band 0.
    float *stored[] = {&AllData::EQ[0].Freq[0], &AllData::EQ[0].Q[0], &AllData::EQ[0].Gain[0]};
    *stored[row] = start;
    Editor editor(0);
    // Keys and wheel act only on the edit that has focus, which needs an active window.
    QVERIFY(editor.activate());
    MyLineEdit *edit = editor.edit(row, 0);
    edit->setFocus();
    QVERIFY(edit->hasFocus());
    editor.sent.clear();
    if (wheel) {
        // One wheel notch is 120 units of angle delta; the sign gives the direction.
        QWheelEvent event(QPointF(5, 5), edit->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, 120 * direction),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(edit, &event);
    } else {
        QTest::keyClick(edit, direction > 0 ? Qt::Key_Up : Qt::Key_Down);
    }
    QCOMPARE(*stored[row], value);
    // QCOMPARE finds −0.0 and 0.0 equal, so the sign bit is checked on its own.
    if (value == 0.0f)
        QVERIFY(!std::signbit(*stored[row]));
    QCOMPARE(edit->text(), shown);
    QCOMPARE(editor.onlyFrame().toHex(' '), frame.toHex(' '));
    if (row == Gain)
        QCOMPARE(editor.slider(0)->value(), BandText::sliderPosition(value));
}

void tst_Form1::stepsNeedFocus()
{
    Editor editor(0);
    // No window is shown or focused, so the wheel and the key must change nothing: music band 0
    // keeps 0 dB and 57 Hz.
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(editor.edit(Gain, 0), &event);
    QTest::keyClick(editor.edit(Freq, 0), Qt::Key_Up);
    QCOMPARE(editor.sent.count(), 0);
    QCOMPARE(AllData::EQ[0].Gain[0], 0.0f);
    QCOMPARE(AllData::EQ[0].Freq[0], 57.0f);
}

void tst_Form1::navigation_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<int>("toBand");
    // Effect: three bands, blank frequency cells 4..10 between them and the Q row.
    QTest::newRow("3: left wraps") << 2 << int(Freq) << 0 << int(Qt::Key_Left) << int(Freq) << 2;
    QTest::newRow("3: right wraps over blanks") << 2 << int(Freq) << 2 << int(Qt::Key_Right) << int(Freq) << 0;
    QTest::newRow("3: right steps") << 2 << int(Freq) << 0 << int(Qt::Key_Right) << int(Freq) << 1;
    QTest::newRow("3: left steps") << 2 << int(Q) << 2 << int(Qt::Key_Left) << int(Q) << 1;
    QTest::newRow("3: end at end stays") << 2 << int(Gain) << 2 << int(Qt::Key_End) << int(Gain) << 2;
    QTest::newRow("3: end") << 2 << int(Gain) << 0 << int(Qt::Key_End) << int(Gain) << 2;
    QTest::newRow("3: home") << 2 << int(Freq) << 2 << int(Qt::Key_Home) << int(Freq) << 0;
    QTest::newRow("3: home at start stays") << 2 << int(Q) << 0 << int(Qt::Key_Home) << int(Q) << 0;
    // PageDown moves Freq to Q to Gain and back to Freq, and PageUp goes the other way; both keep
    // the band.
    QTest::newRow("3: page up on freq") << 2 << int(Freq) << 1 << int(Qt::Key_PageUp) << int(Gain) << 1;
    QTest::newRow("3: page down on freq") << 2 << int(Freq) << 1 << int(Qt::Key_PageDown) << int(Q) << 1;
    QTest::newRow("3: page up on q") << 2 << int(Q) << 0 << int(Qt::Key_PageUp) << int(Freq) << 0;
    QTest::newRow("3: page down on gain") << 2 << int(Gain) << 2 << int(Qt::Key_PageDown) << int(Freq) << 2;
    QTest::newRow("3: slider left wraps") << 2 << int(Slider) << 0 << int(Qt::Key_Left) << int(Slider) << 2;
    QTest::newRow("3: slider right wraps") << 2 << int(Slider) << 2 << int(Qt::Key_Right) << int(Slider) << 0;
    QTest::newRow("3: slider right steps") << 2 << int(Slider) << 0 << int(Qt::Key_Right) << int(Slider) << 1;
    // Music: seven bands, three blank frequency cells.
    QTest::newRow("7: left wraps") << 0 << int(Freq) << 0 << int(Qt::Key_Left) << int(Freq) << 6;
    QTest::newRow("7: right wraps") << 0 << int(Freq) << 6 << int(Qt::Key_Right) << int(Freq) << 0;
    QTest::newRow("7: right steps") << 0 << int(Gain) << 3 << int(Qt::Key_Right) << int(Gain) << 4;
    QTest::newRow("7: home") << 0 << int(Q) << 6 << int(Qt::Key_Home) << int(Q) << 0;
    QTest::newRow("7: end") << 0 << int(Q) << 3 << int(Qt::Key_End) << int(Q) << 6;
    QTest::newRow("7: slider right wraps") << 0 << int(Slider) << 6 << int(Qt::Key_Right) << int(Slider) << 0;
    QTest::newRow("7: slider left steps") << 0 << int(Slider) << 6 << int(Qt::Key_Left) << int(Slider) << 5;
}

void tst_Form1::navigation()
{
    QFETCH(int, page);
    QFETCH(int, row);
    QFETCH(int, band);
    QFETCH(int, key);
    QFETCH(int, toRow);
    QFETCH(int, toBand);
    Editor editor(page);
    QVERIFY(editor.activate());
    // The key goes to the focused cell, and the cell that ends with focus is compared by object
    // name.
    editor.cell(row, band)->setFocus();
    QVERIFY(editor.cell(row, band)->hasFocus());
    QTest::keyClick(editor.cell(row, band), Qt::Key(key));
    // The focus widget is checked first so the comparison never dereferences null.
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), editor.cell(toRow, toBand)->objectName());
}

void tst_Form1::leavingAnEditSendsItOnceAndSelectsOnChart()
{
    Editor editor(0);
    QVERIFY(editor.activate());
    editor.edit(Freq, 3)->setFocus();
    // Focusing a band's edit selects that band on the chart.
    QCOMPARE(Chartview::SelectIndex, 3);
    editor.sent.clear();
    // Right moves focus to band 4, and leaving band 3 sends it even though nothing was typed.
    QTest::keyClick(editor.edit(Freq, 3), Qt::Key_Right);
    // Band 3 (1000 Hz) is sent unchanged; band 4 is selected on the chart.
    QCOMPARE(editor.onlyFrame().toHex(' '), bandFrame(2, 3, 10, 120, 471).toHex(' '));
    QCOMPARE(Chartview::SelectIndex, 4);
}

void tst_Form1::highlightFollowsFocus()
{
    Editor editor(0);
    QVERIFY(editor.activate());
    const auto label = [&](int band) { return editor.form->findChild<QLabel *>(QString("label%1").arg(band + 1)); };
    editor.edit(Q, 1)->setFocus();
    // The focused band's label turns red, and its frequency edit gets the highlight background.
    QCOMPARE(label(1)->styleSheet(), QString("color: rgb(236,36,36);"));
    QVERIFY(editor.edit(Freq, 1)->styleSheet().contains("rgb(189,224,255)"));
    // Focus on band 2's slider moves the highlight and the chart selection to band 2, and band 1's
    // label turns white again.
    editor.slider(2)->setFocus();
    QCOMPARE(label(1)->styleSheet(), QString("color: rgb(255,255,255);"));
    QCOMPARE(label(2)->styleSheet(), QString("color: rgb(236,36,36);"));
    QVERIFY(!editor.edit(Freq, 1)->styleSheet().contains("rgb(189,224,255)"));
    QCOMPARE(Chartview::SelectIndex, 2);
}

void tst_Form1::bandRows_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("count");
    QTest::newRow("music") << 0 << 7;
    QTest::newRow("effect") << 2 << 3;
    QTest::newRow("rear") << 5 << 5;
    QTest::newRow("ten bands") << 1 << 10;
}

void tst_Form1::bandRows()
{
    QFETCH(int, page);
    QFETCH(int, count);
    // BandCount is set before the Editor is made, so the form's first refresh sees it.
    AllData::EQ[page].BandCount = count;
    Editor editor(page);
    // Every row has 31 cells whatever the count.
    for (int band = 0; band < 31; ++band) {
        const bool shown = band < count;
        QCOMPARE(editor.form->findChild<QLabel *>(QString("label%1").arg(band + 1))->isHidden(), !shown);
        for (int row : {Q, Gain, Slider})
            QCOMPARE(editor.cell(row, band)->isHidden(), !shown);
        // Frequency cells for bands 1 to 10 are always shown, and those past the count are the
        // blank cells, shown but disabled; hidden cells from band 11 on stay enabled.
        QCOMPARE(editor.cell(Freq, band)->isHidden(), band >= 10);
        QCOMPARE(editor.cell(Freq, band)->isEnabled(), shown || band >= 10);
    }
}

void tst_Form1::graphicModeLocksFrequencyAndQ()
{
    Editor editor(2);
    // Mode 2 disables frequency and Q for the shown bands and keeps gain editable.
    editor.form->setEQMode(2);
    for (int band = 0; band < 3; ++band) {
        QVERIFY(!editor.cell(Freq, band)->isEnabled());
        QVERIFY(!editor.cell(Q, band)->isEnabled());
        QVERIFY(editor.cell(Gain, band)->isEnabled());
    }
    QVERIFY(editor.edit(Freq, 3)->styleSheet().contains("rgb(70,70,70)"));
    editor.type(Gain, 0, "3.5");
    // Effect band 0 has index 80 after Init; typed 3.5 dB gives byte 155, and Q byte 10 still goes
    // out.
    QCOMPARE(editor.onlyFrame().toHex(' '), bandFrame(4, 0, 10, 155, 80).toHex(' '));
    // Position 60 is byte 120, 0 dB.
    editor.slider(0)->setValue(60);
    QCOMPARE(editor.onlyFrame().toHex(' '), bandFrame(4, 0, 10, 120, 80).toHex(' '));

    // Mode 3 locks frequency as well; mode 1 unlocks the shown bands but leaves blank band 3
    // disabled.
    editor.form->setEQMode(3);
    QVERIFY(!editor.cell(Freq, 0)->isEnabled());
    editor.form->setEQMode(1);
    QVERIFY(editor.cell(Freq, 0)->isEnabled());
    QVERIFY(editor.cell(Q, 2)->isEnabled());
    QVERIFY(!editor.cell(Freq, 3)->isEnabled());
}

void tst_Form1::refreshIsSilentAndIdempotent()
{
    // These values are set before the Editor, so its constructor's refresh already shows them;
    // three more refreshes must send nothing and change nothing.
    AllData::EQ[0].Gain[2] = 3.5f;
    AllData::EQ[0].Gain[3] = -0.2f;
    AllData::EQ[0].Q[1] = 0.3f;
    Editor editor(0);
    EQ_Channel before = AllData::EQ[0];
    for (int i = 0; i < 3; ++i)
        editor.form->refresh();
    QCOMPARE(editor.sent.count(), 0);
    QVERIFY(std::memcmp(&before, &AllData::EQ[0], sizeof before) == 0);
    QCOMPARE(editor.edit(Gain, 2)->text(), QString("3.5dB"));
    // 3.5 dB is byte 155, and position 155 / 2 = 77.
    QCOMPARE(editor.slider(2)->value(), 77);
    // -0.2 dB in single precision lies just below -0.2, yet it is gain byte 118.
    QCOMPARE(editor.slider(3)->value(), 59);
    // Q shows without a trailing zero.
    QCOMPARE(editor.edit(Q, 1)->text(), QString("0.3"));
    // After Init, music band 6 shows 16000Hz.
    QCOMPARE(editor.edit(Freq, 6)->text(), QString("16000Hz"));
}

PANEL_TEST_MAIN(tst_Form1)
#include "tst_form1.moc"
