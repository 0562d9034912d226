/*
 * Runs one equalizer channel page: page picks the AllData::EQ channel, and of the form's 31 band
 * columns, each a frequency, Q and gain edit with a gain slider, the first bandCount are in use.
 * Widget signals reach the band slots through one QSignalMapper per route, whose id is the band. A
 * change is parsed and bounded by the BandText helpers and converted by the AllData link
 * functions. It is then written to chart and store and sent through CommunicationWrite unless
 * refresh() is loading. The settingSlider and settingGainText flags stop the gain slider and gain
 * edit from handling each other's updates.
 */
#include "form1.h"
#include "ui_form1.h"

#include "alldata.h"
#include "bandwidgets.h"
#include "chartview.h"
#include "communicationthread.h"
#include "debuglog.h"
#include "dslider.h"
#include "mylineedit.h"

#include <QCoreApplication>
#include <QSignalMapper>

#include <cmath>

namespace BandText {
namespace {
// Strips a trailing unit in any case, so "100hz" becomes "100"; text without the unit comes back
// unchanged.
QString withoutUnit(QString text, const QString &unit)
{
    if (text.endsWith(unit, Qt::CaseInsensitive))
        text.chop(unit.size());
    return text;
}

// A number that is not finite ("nan", "inf") is no number either.
std::optional<float> finiteNumber(const QString &text)
{
    bool ok = false;
    const float value = text.toFloat(&ok);
    return ok && std::isfinite(value) ? std::optional<float>(value) : std::nullopt;
}

// Clamps a parsed value into low..high; no value stays no value.
std::optional<float> bounded(std::optional<float> value, float low, float high)
{
    return value ? std::optional<float>(qBound(low, *value, high)) : std::nullopt;
}
} // namespace

std::optional<int> parseFreq(const QString &text)
{
    bool ok = false;
    // Whole hertz only: "1000.5Hz" is no number and gives nothing, while a whole number outside
    // the range is clamped to LowestFreq..HighestFreq.
    const int hz = withoutUnit(text, QStringLiteral("Hz")).toInt(&ok, 10);
    return ok ? std::optional<int>(qBound(AllData::LowestFreq, hz, AllData::HighestFreq)) : std::nullopt;
}

std::optional<float> parseQ(const QString &text)
{
    // Q takes no unit suffix, so text such as "1.4q" gives nothing.
    return bounded(finiteNumber(text), AllData::MinQ, AllData::MaxQ);
}

std::optional<float> parseGain(const QString &text)
{
    return bounded(finiteNumber(withoutUnit(text, QStringLiteral("dB"))), AllData::MinGain, AllData::MaxGain);
}

// Six significant digits keep whole frequencies plain, so 1000 shows as "1000Hz".
QString freqText(float hz) { return QString::number(hz, 'g', 6) + QStringLiteral("Hz"); }
// Q and gain pass through LinkQ and LinkGain before formatting; gain shows one decimal.
QString qText(float q) { return QString::number(AllData::LinkQ(q), 'g', 6); }
QString gainText(float dB) { return QString::number(AllData::LinkGain(dB), 'f', 1) + QStringLiteral("dB"); }
// The slider runs in half link units: position = byte / 2, and back, byte = 2 × position. For a
// non-negative byte, an odd byte drops to the even one below: 7 gives position 3, which reads back
// as byte 6.
int sliderPosition(float dB) { return AllData::GainToByte(dB) / 2; }
float sliderGain(int position) { return AllData::ByteToGain(2 * position); }

int eqGroup(int page)
{
    // Device group of each EQ page; page must be 0..5.
    static const int groups[6] = {2, 3, 4, 6, 7, 20};
    return groups[page];
}

QByteArray bandData(int page, int band)
{
    const EQ_Channel &r = AllData::EQ[page];
    // One message carries the band's Q, gain and frequency, with the frequency truncated to whole
    // hertz.
    return AllData::BuildData(3, eqGroup(page), band, r.Q[band], r.Gain[band],
                              static_cast<int>(r.Freq[band]));
}

// Every band of a page shares item 1 in the flag; the band travels in the data.
QByteArray bandFlag(int page) { return AllData::BuildFlag(1, 19, eqGroup(page), 1); }
} // namespace BandText

using namespace BandText;

namespace {
QString sliderStyle(const char *handleImage)
{
    // Only the resting handle image is substituted; hover, pressed and focus always use the
    // selected image, so normal and selected sliders differ only at rest.
    return QStringLiteral("QSlider{border-color: #cbcbcb;}"
                          "QSlider::groove:vertical { background: #cbcbcb;  width: 12px;  border-radius: 1px;  padding-left:-4px;  padding-right:-4px;  padding-top:1px;  padding-bottom:1px;  }"
                          "QSlider::sub-page:vertical { background: #cbcbcb;  border-radius: 2px;  }"
                          "QSlider::add-page:vertical {  background: qlineargradient(x1:0, y1:0, x2:0, y2:1,   stop:0 #439cf4, stop:1 #439cf4);  background: qlineargradient(x1: 0, y1: 0.2, x2: 1, y2: 1,  stop: 0 #439cf4, stop: 1 #439cf4);  width: 10px;  border-radius: 2px;  }"
                          "QSlider::handle:vertical { border-image: url(%1); margin: -2px -7px -2px -7px; height: 11px;}"
                          "QSlider::handle:vertical:hover { border-image: url(:/Image/img/true.png); margin: -2px -7px -2px -7px; height: 12px;}"
                          "QSlider::handle:vertical:pressed{ border-image: url(:/Image/img/true.png); margin: -2px -7px -2px -7px; height: 12px;}"
                          "QSlider::handle:vertical:focus{ border-image: url(:/Image/img/true.png); margin: -2px -7px -2px -7px; height: 12px;}")
        .arg(QLatin1String(handleImage));
}

// Appended to the normal and selected edit styles, so a disabled edit looks the same whichever of
// them it holds.
const char DisabledEditRule[] =
    "QLineEdit:!enabled{background-color: rgb(235,235,235);border:2px solid rgb(190,190,190);border-radius:4px;color: rgb(80, 80, 80);}";
} // namespace

// bandCount is read once here; the rows shown, styled and bound follow it for the page's life.
Form1::Form1(int page, QWidget *parent)
    : QWidget(parent),
      ui(new Ui_Form1),
      page(page),
      bandCount(AllData::EQ[page].BandCount),
      editNormalStyle(QStringLiteral("QLineEdit{background-color: rgb(235,235,235);border:2px solid rgb(100,149,237);border-radius:4px;color: rgb(50, 50, 50);}"
                                     "QLineEdit:hover{background-color: rgb(245,245,245);border:2px solid rgb(100,149,237);border-radius:4px;}")
                      + QLatin1String(DisabledEditRule)),
      editSelectedStyle(QStringLiteral("QLineEdit{background-color: rgb(189,224,255);border:2px solid rgb(100,149,237);border-radius:4px;color: rgb(50, 50, 50);}")
                        + QLatin1String(DisabledEditRule)),
      editLockedStyle(QStringLiteral("QLineEdit{background-color: rgb(235,235,235);border:2px solid rgb(190,190,190);border-radius:4px;color: rgb(80, 80, 80);}")),
      editBlankStyle(QStringLiteral("QLineEdit{background-color: rgb(70,70,70);border:2px solid rgb(70,70,70);border-radius:4px;color: rgb(70,70,70);}")),
      labelNormalStyle(QStringLiteral("color: rgb(255,255,255);")),
      labelSelectedStyle(QStringLiteral("color: rgb(236,36,36);")),
      sliderNormalStyle(sliderStyle(":/Image/img/false.png")),
      sliderSelectedStyle(sliderStyle(":/Image/img/true.png"))
{
    ui->setupUi(this);
    // Must run before bindRoutes, which skips the cells hidden here; if binding came first, every
    // hidden band would get its connections.
    applyBandRows();
    bindRoutes();
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)),
            CommunicationThread::getInstance(), SLOT(Write(QByteArray,QByteArray)));
}

Form1::~Form1()
{
    delete ui;
}

QWidget *Form1::cell(int row, int band) const
{
    switch (row) {
    case FreqRow:
        return AllData::bandWidgets.getFreqEdit(band, ui);
    case QRow:
        return AllData::bandWidgets.getQEdit(band, ui);
    case GainRow:
        return AllData::bandWidgets.getGainEdit(band, ui);
    default:
        // Any row that is not an edit row, SliderRow included, gives the band's gain slider.
        return AllData::bandWidgets.getGainSlider(band, ui);
    }
}

// Every shown band widget's signals reach one slot per (signal, column) through
// a mapper whose id is the band index.
void Form1::bindRoutes()
{
    // A route is one widget signal of one row together with the slot it reaches.
    struct Route {
        int row;
        const char *signal;
        const char *slot;
    };
    const Route routes[] = {
        {FreqRow, SIGNAL(editingFinished()), SLOT(LineEdit_Freq_slot(int))},
        {QRow, SIGNAL(editingFinished()), SLOT(LineEdit_QValue_slot(int))},
        {GainRow, SIGNAL(editingFinished()), SLOT(LineEdit_Gain_slot(int))},
        {SliderRow, SIGNAL(valueChanged(int)), SLOT(LineSlider_Gain_slot(int))},
        {FreqRow, SIGNAL(InSelected()), SLOT(IsChart_SelectedFocus_slot(int))},
        {QRow, SIGNAL(InSelected()), SLOT(IsChart_SelectedFocus_slot(int))},
        {GainRow, SIGNAL(InSelected()), SLOT(IsChart_SelectedFocus_slot(int))},
        {SliderRow, SIGNAL(InSelected()), SLOT(IsChart_SelectedFocus_slot(int))},
        {FreqRow, SIGNAL(OutSelected()), SLOT(IsChart_LeaveFocus_slot(int))},
        {QRow, SIGNAL(OutSelected()), SLOT(IsChart_LeaveFocus_slot(int))},
        {GainRow, SIGNAL(OutSelected()), SLOT(IsChart_LeaveFocus_slot(int))},
        {SliderRow, SIGNAL(OutSelected()), SLOT(IsChart_LeaveFocus_slot(int))},
        {FreqRow, SIGNAL(IswheelTo()), SLOT(LineEdit_Freq_To_slot(int))},
        {QRow, SIGNAL(IswheelTo()), SLOT(LineEdit_QValue_To_slot(int))},
        {GainRow, SIGNAL(IswheelTo()), SLOT(LineEdit_Gain_To_slot(int))},
        {FreqRow, SIGNAL(IswheelDown()), SLOT(LineEdit_Freq_Down_slot(int))},
        {QRow, SIGNAL(IswheelDown()), SLOT(LineEdit_QValue_Down_slot(int))},
        {GainRow, SIGNAL(IswheelDown()), SLOT(LineEdit_Gain_Down_slot(int))},
        {FreqRow, SIGNAL(keyPressTo()), SLOT(LineEdit_Freq_PressTo_slot(int))},
        {QRow, SIGNAL(keyPressTo()), SLOT(LineEdit_QValue_PressTo_slot(int))},
        {GainRow, SIGNAL(keyPressTo()), SLOT(LineEdit_Gain_PressTo_slot(int))},
        {FreqRow, SIGNAL(keyPressDown()), SLOT(LineEdit_Freq_PressDown_slot(int))},
        {QRow, SIGNAL(keyPressDown()), SLOT(LineEdit_QValue_PressDown_slot(int))},
        {GainRow, SIGNAL(keyPressDown()), SLOT(LineEdit_Gain_PressDown_slot(int))},
        {FreqRow, SIGNAL(keyPressPgUp()), SLOT(LineEdit_Freq_PressPgUp_slot(int))},
        {QRow, SIGNAL(keyPressPgUp()), SLOT(LineEdit_QValue_PressPgUp_slot(int))},
        {GainRow, SIGNAL(keyPressPgUp()), SLOT(LineEdit_Gain_PressPgUp_slot(int))},
        {FreqRow, SIGNAL(keyPressPgDn()), SLOT(LineEdit_Freq_PressPgDn_slot(int))},
        {QRow, SIGNAL(keyPressPgDn()), SLOT(LineEdit_QValue_PressPgDn_slot(int))},
        {GainRow, SIGNAL(keyPressPgDn()), SLOT(LineEdit_Gain_PressPgDn_slot(int))},
        {FreqRow, SIGNAL(keyPressHome()), SLOT(LineEdit_Freq_PressHome_slot(int))},
        {QRow, SIGNAL(keyPressHome()), SLOT(LineEdit_QValue_PressHome_slot(int))},
        {GainRow, SIGNAL(keyPressHome()), SLOT(LineEdit_Gain_PressHome_slot(int))},
        {FreqRow, SIGNAL(keyPressEnd()), SLOT(LineEdit_Freq_PressEnd_slot(int))},
        {QRow, SIGNAL(keyPressEnd()), SLOT(LineEdit_QValue_PressEnd_slot(int))},
        {GainRow, SIGNAL(keyPressEnd()), SLOT(LineEdit_Gain_PressEnd_slot(int))},
        {FreqRow, SIGNAL(keyPressLeft()), SLOT(LineEdit_Freq_PressLeft_slot(int))},
        {QRow, SIGNAL(keyPressLeft()), SLOT(LineEdit_QValue_PressLeft_slot(int))},
        {GainRow, SIGNAL(keyPressLeft()), SLOT(LineEdit_Gain_PressLeft_slot(int))},
        {SliderRow, SIGNAL(keyPressLeft()), SLOT(LineSlider_Gain_PressLeft_slot(int))},
        {FreqRow, SIGNAL(keyPressRight()), SLOT(LineEdit_Freq_PressRight_slot(int))},
        {QRow, SIGNAL(keyPressRight()), SLOT(LineEdit_QValue_PressRight_slot(int))},
        {GainRow, SIGNAL(keyPressRight()), SLOT(LineEdit_Gain_PressRight_slot(int))},
        {SliderRow, SIGNAL(keyPressRight()), SLOT(LineSlider_Gain_PressRight_slot(int))},
    };
    for (const Route &route : routes) {
        // One parentless mapper per route, owned by the mappers list.
        mappers.emplace_back(new QSignalMapper);
        QSignalMapper *mapper = mappers.back().get();
        // All 31 band columns exist on the form; the check below finds the shown ones.
        for (int band = 0; band < 31; ++band) {
            // The bands beyond the channel's count stay hidden for good and can
            // never be edited: binding their cells is the bulk of the work.
            if (cell(route.row, band)->isHidden())
                continue;
            // The slider row binds the DSlider itself; the edit rows need the cast because cell
            // returns a plain QWidget.
            if (route.row == SliderRow)
                mapperBind.bind(AllData::bandWidgets.getGainSlider(band, ui), mapper, band, route.signal);
            else
                mapperBind.bind(static_cast<MyLineEdit *>(cell(route.row, band)), mapper, band, route.signal);
        }
        connect(mapper, SIGNAL(mapped(int)), this, route.slot);
    }
    // The pass mapper has no widget on it; its slot does nothing.
    mappers.emplace_back(new QSignalMapper);
    connect(mappers.back().get(), SIGNAL(mapped(int)), this, SLOT(LineButton_Pass_slot(int)));

    for (int band = 0; band < 31; ++band) {
        DSlider *slider = AllData::bandWidgets.getGainSlider(band, ui);
        // All 31 sliders get step 1, shown or not.
        slider->setStep(1);
        // Parsing a style sheet per widget is the bulk of building an editor:
        // the bands this channel never shows are left unstyled.
        if (band < bandCount) {
            for (int row = FreqRow; row <= GainRow; ++row)
                cell(row, band)->setStyleSheet(editNormalStyle);
            slider->setStyleSheet(sliderNormalStyle);
        }
    }
}

// Bands beyond the channel's count are hidden; up to band 10 their frequency
// cell stays as a blank, disabled placeholder so the grid keeps its width.
void Form1::applyBandRows()
{
    const BandWidgets &bands = AllData::bandWidgets;
    // Bands from bandCount on lose their label, Q, gain and slider, and frequency edits from band
    // 10 on are hidden whatever the count. With 5 bands, for example, bands 5 to 9 keep a blank,
    // disabled frequency cell.
    bands.setBandLabelVisible(bandCount, 30, ui, false);
    bands.setQEditVisible(bandCount, 30, ui, false);
    bands.setGainEditVisible(bandCount, 30, ui, false);
    bands.setGainSliderVisible(bandCount, 30, ui, false);
    bands.setFreqEditVisible(10, 30, ui, false);
    for (int band = bandCount; band < 10; ++band) {
        MyLineEdit *edit = bands.getFreqEdit(band, ui);
        edit->setEnabled(false);
        edit->setStyleSheet(editBlankStyle);
    }
}

// A style sheet set again is parsed again, even when it is the same: focus moves
// and mode switches set only what changes.
static void restyle(QWidget *widget, const QString &style)
{
    if (widget->styleSheet() != style)
        widget->setStyleSheet(style);
}

void Form1::setBandStyles(int band, bool selected)
{
    // The three edit rows from FreqRow to GainRow share one style; the label and the slider follow
    // the same choice.
    const QString &editStyle = selected ? editSelectedStyle : editNormalStyle;
    for (int row = FreqRow; row <= GainRow; ++row)
        restyle(cell(row, band), editStyle);
    restyle(AllData::bandWidgets.getBandLabel(band, ui), selected ? labelSelectedStyle : labelNormalStyle);
    restyle(AllData::bandWidgets.getGainSlider(band, ui), selected ? sliderSelectedStyle : sliderNormalStyle);
}

void Form1::send(int band)
{
    // refresh sets updating, so loading the store sends nothing.
    if (updating)
        return;
    // Each send carries the whole band, so a frequency change also resends its Q and gain.
    emit CommunicationWrite(bandFlag(page), bandData(page, band));
}

// Text that is no number changes nothing: the edit shows the band's value again.
void Form1::LineEdit_Freq_slot(int band)
{
    MyLineEdit *edit = AllData::bandWidgets.getFreqEdit(band, ui);
    const std::optional<int> typed = parseFreq(edit->text());
    if (!typed) {
        edit->setText(freqText(AllData::EQ[page].Freq[band]));
        return;
    }
    // The value taken is the link-converted one, and that value, not the typed text, goes to
    // chart, store and edit.
    const int hz = AllData::LinkFreq(*typed);
    AllData::SetChartFreq(band, hz, page, true);
    AllData::EQ[page].Freq[band] = hz;
    edit->setText(freqText(hz));
    send(band);
}

void Form1::LineEdit_QValue_slot(int band)
{
    MyLineEdit *edit = AllData::bandWidgets.getQEdit(band, ui);
    const std::optional<float> typed = parseQ(edit->text());
    if (!typed) {
        edit->setText(qText(AllData::EQ[page].Q[band]));
        return;
    }
    // As with frequency, LinkQ's value is what gets charted, stored and shown.
    const float q = AllData::LinkQ(*typed);
    AllData::SetChartQ(band, q, page, true);
    AllData::EQ[page].Q[band] = q;
    edit->setText(qText(q));
    send(band);
}

void Form1::LineEdit_Gain_slot(int band)
{
    // Skipped while the slider slot writes this edit's text, and while chartEditing is set.
    if (settingGainText || chartEditing)
        return;
    MyLineEdit *edit = AllData::bandWidgets.getGainEdit(band, ui);
    const std::optional<float> typed = parseGain(edit->text());
    if (!typed) {
        edit->setText(gainText(AllData::EQ[page].Gain[band]));
        return;
    }
    // LinkGain's value, not the text, is what slider, chart, store and edit take.
    const float dB = AllData::LinkGain(*typed);
    // Moved first and under settingSlider, so the slider's own slot neither stores a gain nor
    // sends a second message.
    moveSliderTo(band, dB);
    AllData::SetChartGain(band, dB, page, true);
    AllData::EQ[page].Gain[band] = dB;
    edit->setText(gainText(dB));
    send(band);
}

void Form1::LineSlider_Gain_slot(int band)
{
    if (settingSlider || chartEditing)
        return;
    const int position = AllData::bandWidgets.getGainSlider(band, ui)->value();
    // Position 5 gives ByteToGain(10): the slider reaches only even link units.
    const float dB = sliderGain(position);
    AllData::EQ[page].Gain[band] = dB;
    // The flag covers the text write, so the gain edit slot returns at once should it run.
    settingGainText = true;
    AllData::bandWidgets.getGainEdit(band, ui)->setText(gainText(dB));
    settingGainText = false;
    AllData::SetChartGain(band, dB, page, true);
    send(band);
}

// Positions the slider without its handler storing or sending anything.
void Form1::moveSliderTo(int band, float dB)
{
    settingSlider = true;
    AllData::bandWidgets.getGainSlider(band, ui)->setValue(sliderPosition(dB));
    settingSlider = false;
}

void Form1::stepFreq(int band, int direction)
{
    MyLineEdit *edit = AllData::bandWidgets.getFreqEdit(band, ui);
    // A step signal from an edit without focus changes nothing.
    if (!edit->hasFocus())
        return;
    // The frequency moves by one entry of the AllData frequency index; the result is clamped, so a
    // step past either end stores and resends the end frequency.
    const int index = AllData::FreqToIndex(static_cast<int>(AllData::EQ[page].Freq[band])) + direction;
    const int hz = qBound(AllData::LowestFreq, AllData::IndexToFreq(index), AllData::HighestFreq);
    AllData::SetChartFreq(band, hz, page, true);
    AllData::EQ[page].Freq[band] = hz;
    edit->setText(freqText(hz));
    send(band);
}

void Form1::stepQ(int band, int direction)
{
    MyLineEdit *edit = AllData::bandWidgets.getQEdit(band, ui);
    if (!edit->hasFocus())
        return;
    // Stepped in the link's units, so the value shown is the value sent.
    const int units = qBound(AllData::QToByte(AllData::MinQ), AllData::QToByte(AllData::EQ[page].Q[band]) + direction,
                             AllData::QToByte(AllData::MaxQ));
    const float q = AllData::ByteToQ(units);
    AllData::SetChartQ(band, q, page, true);
    edit->setText(qText(q));
    AllData::EQ[page].Q[band] = q;
    send(band);
}

void Form1::stepGain(int band, int direction)
{
    MyLineEdit *edit = AllData::bandWidgets.getGainEdit(band, ui);
    if (!edit->hasFocus())
        return;
    // Stepped in the link's units, so repeated steps do not drift.
    const int units = qBound(AllData::GainToByte(AllData::MinGain),
                             AllData::GainToByte(AllData::EQ[page].Gain[band]) + 2 * direction,
                             AllData::GainToByte(AllData::MaxGain));
    const float dB = AllData::ByteToGain(units);
    AllData::SetChartGain(band, dB, page, true);
    edit->setText(gainText(dB));
    // While the slider slot is writing the text or chartEditing is set, a step changes only the
    // text and the chart: no slider move, store or send.
    if (settingGainText || chartEditing)
        return;
    moveSliderTo(band, dB);
    AllData::SetChartGain(band, dB, page, true);
    AllData::EQ[page].Gain[band] = dB;
    send(band);
}

// To slots step by +1 and Down slots by -1; the key-press slots forward to them.
void Form1::LineEdit_Freq_To_slot(int band) { stepFreq(band, 1); }
void Form1::LineEdit_QValue_To_slot(int band) { stepQ(band, 1); }
void Form1::LineEdit_Gain_To_slot(int band) { stepGain(band, 1); }
void Form1::LineEdit_Freq_Down_slot(int band) { stepFreq(band, -1); }
void Form1::LineEdit_QValue_Down_slot(int band) { stepQ(band, -1); }
void Form1::LineEdit_Gain_Down_slot(int band) { stepGain(band, -1); }
void Form1::LineEdit_Freq_PressTo_slot(int band) { LineEdit_Freq_To_slot(band); }
void Form1::LineEdit_QValue_PressTo_slot(int band) { LineEdit_QValue_To_slot(band); }
void Form1::LineEdit_Gain_PressTo_slot(int band) { LineEdit_Gain_To_slot(band); }
void Form1::LineEdit_Freq_PressDown_slot(int band) { LineEdit_Freq_Down_slot(band); }
void Form1::LineEdit_QValue_PressDown_slot(int band) { LineEdit_QValue_Down_slot(band); }
void Form1::LineEdit_Gain_PressDown_slot(int band) { LineEdit_Gain_Down_slot(band); }

// Page Up and Page Down cycle the three edit rows of one band; Home and End
// jump to the row's ends; Left and Right walk the row's shown bands and wrap.
void Form1::navigate(int row, int band, Move move)
{
    // With bandCount 8, last is 7: End from band 7 does nothing, Right from band 7 goes to band 0,
    // and Right from any other band moves to the next widget in focus order.
    const int last = bandCount - 1;
    // target stays null where the move has nowhere to go: Home at band 0 and End at the last band.
    QWidget *target = nullptr;
    switch (move) {
    case PageUp:
        target = cell((row + 2) % 3, band);
        break;
    case PageDown:
        target = cell((row + 1) % 3, band);
        break;
    case Home:
        if (band != 0)
            target = cell(row, 0);
        break;
    case End:
        if (band != last)
            target = cell(row, last);
        break;
    case Left:
        if (band != 0) {
            // focusNextPrevChild follows the page's focus chain, so Left reaches the previous band
            // only where that chain runs in band order.
            focusNextPrevChild(false);
            return;
        }
        // Left from band 0 wraps to the last shown band of the same row.
        target = cell(row, last);
        break;
    case Right:
        if (band != last) {
            focusNextPrevChild(true);
            return;
        }
        target = cell(row, 0);
        break;
    }
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

void Form1::LineEdit_Freq_PressPgUp_slot(int band) { navigate(FreqRow, band, PageUp); }
void Form1::LineEdit_QValue_PressPgUp_slot(int band) { navigate(QRow, band, PageUp); }
void Form1::LineEdit_Gain_PressPgUp_slot(int band) { navigate(GainRow, band, PageUp); }
void Form1::LineEdit_Freq_PressPgDn_slot(int band) { navigate(FreqRow, band, PageDown); }
void Form1::LineEdit_QValue_PressPgDn_slot(int band) { navigate(QRow, band, PageDown); }
void Form1::LineEdit_Gain_PressPgDn_slot(int band) { navigate(GainRow, band, PageDown); }
void Form1::LineEdit_Freq_PressHome_slot(int band) { navigate(FreqRow, band, Home); }
void Form1::LineEdit_QValue_PressHome_slot(int band) { navigate(QRow, band, Home); }
void Form1::LineEdit_Gain_PressHome_slot(int band) { navigate(GainRow, band, Home); }
void Form1::LineEdit_Freq_PressEnd_slot(int band) { navigate(FreqRow, band, End); }
void Form1::LineEdit_QValue_PressEnd_slot(int band) { navigate(QRow, band, End); }
void Form1::LineEdit_Gain_PressEnd_slot(int band) { navigate(GainRow, band, End); }
void Form1::LineEdit_Freq_PressLeft_slot(int band) { navigate(FreqRow, band, Left); }
void Form1::LineEdit_QValue_PressLeft_slot(int band) { navigate(QRow, band, Left); }
void Form1::LineEdit_Gain_PressLeft_slot(int band) { navigate(GainRow, band, Left); }
void Form1::LineSlider_Gain_PressLeft_slot(int band) { navigate(SliderRow, band, Left); }
void Form1::LineEdit_Freq_PressRight_slot(int band) { navigate(FreqRow, band, Right); }
void Form1::LineEdit_QValue_PressRight_slot(int band) { navigate(QRow, band, Right); }
void Form1::LineEdit_Gain_PressRight_slot(int band) { navigate(GainRow, band, Right); }
void Form1::LineSlider_Gain_PressRight_slot(int band) { navigate(SliderRow, band, Right); }

void Form1::LineButton_Pass_slot(int) {}

void Form1::IsChart_SelectedFocus_slot(int band)
{
    // Focus on any of a band's widgets selects that band on the page's chart too.
    AllData::Charts[page]->setSelectIndex(band);
    highlightBand(band);
}

void Form1::highlightBand(int band)
{
    // The old band is unstyled first, so at most one band is highlighted at a time.
    if (selectedBand != -1)
        setBandStyles(selectedBand, false);
    // A band outside the shown ones, such as 12 with bandCount 10, leaves no band highlighted.
    selectedBand = band >= 0 && band < bandCount ? band : -1;
    if (selectedBand != -1)
        setBandStyles(selectedBand, true);
}

// The band stays selected on the chart after its widgets lose the focus.
void Form1::IsChart_LeaveFocus_slot(int band)
{
    AllData::Charts[page]->setSelectIndex(band);
    // selectedBand keeps the band, so the next highlightBand unstyles it again; restyle makes that
    // a no-op.
    setBandStyles(band, false);
}

void Form1::focusGainSlider(int band)
{
    // A selection left over from another channel's chart may name a band this one hides.
    if (band >= 0 && band < bandCount)
        AllData::bandWidgets.getGainSlider(band, ui)->setFocus(Qt::OtherFocusReason);
}

void Form1::refresh()
{
    updating = true;
    const EQ_Channel &r = AllData::EQ[page];
    QByteArray gains;
    // All 31 bands are filled, hidden ones included, so every band's widgets match the store.
    for (int band = 0; band < 31; ++band) {
        AllData::bandWidgets.getFreqEdit(band, ui)->setText(freqText(r.Freq[band]));
        AllData::bandWidgets.getQEdit(band, ui)->setText(qText(r.Q[band]));
        AllData::bandWidgets.getGainEdit(band, ui)->setText(gainText(r.Gain[band]));
        // Under settingSlider, so the slider slot neither stores nor sends during the load.
        moveSliderTo(band, r.Gain[band]);
        // The log gets each gain truncated to whole dB as one byte; -3.5, for example, logs as fd.
        gains.append(static_cast<char>(static_cast<int>(r.Gain[band])));
    }
    LOG_HERE << "data" << gains.toHex() << page;
    updating = false;
}

void Form1::setEQMode(int mode)
{
    // Only modes 1 and 2 change anything; any other mode leaves the edits as they are.
    if (mode != 1 && mode != 2)
        return;
    // Mode 1 enables the frequency and Q edits with the normal style, and mode 2 disables them
    // with the locked style; the gain edits and sliders are left untouched.
    const bool parametric = mode == 1;
    const QString &style = parametric ? editNormalStyle : editLockedStyle;
    for (int band = 0; band < bandCount; ++band) {
        for (int row = FreqRow; row <= QRow; ++row) {
            cell(row, band)->setEnabled(parametric);
            restyle(cell(row, band), style);
        }
    }
}

void Form1::retranslate()
{
    // The label texts are looked up in the QLabel translation context.
    ui->label->setText(QCoreApplication::translate("QLabel", "标号"));
    ui->label_2->setText(QCoreApplication::translate("QLabel", "频率："));
    ui->label_3->setText(QCoreApplication::translate("QLabel", "Q值："));
    ui->label_4->setText(QCoreApplication::translate("QLabel", "增益："));
}
