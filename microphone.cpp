/*
 * Drives the microphone page of group 3: four feedback buttons, a low-cut row and a hidden H-curve
 * row, each of which stores its value in AllData, shows it and sends it to the device through
 * CommunicationThread. Edits and sliders reach Edit_slot and Slider_slot through signal mappers
 * keyed by row (0 the H-curve, 1 the low cut), and both paths end in take(). The updating flag,
 * set by refresh(), lets loaded values be stored and shown without being sent back. The editing
 * flag makes a slider move caused by an edit leave the work to Edit_slot. The host's sliderHold
 * does the same while the host moves the low-cut slider itself.
 */
#include "microphone.h"
#include "ui_microphone.h"

#include "alldata.h"
#include "chartview.h"
#include "choicebuttons.h"
#include "communicationthread.h"
#include "inputunits.h"
#include "mapperbind.h"
#include "settingeffects.h"
#include "wholenumbervalidator.h"

#include <QSignalMapper>

namespace {
// Group and item numbers go to AllData::BuildFlag and BuildData. The rows are the mapper ids of
// the edit and slider pairs, and the only indexes that getSlider and getEdit accept.
constexpr int MicrophoneGroup = 3;
constexpr int LowCutItem = 2;
constexpr int FeedbackItem = 3;
constexpr int HCurveItem = 4;
constexpr int HCurveRow = 0;
constexpr int LowCutRow = 1;
} // namespace

Microphone::Microphone(QWidget *parent)
    : QWidget(parent), ui(new Ui::Microphone), buttonMapper(new QSignalMapper(this)),
      sliderMapper(new QSignalMapper(this)), editMapper(new QSignalMapper(this))
{
    ui->setupUi(this);
    ui->lineEdit_1->setValidator(new WholeNumberValidator(0, 3, this));
    ui->lineEdit_2->setValidator(new WholeNumberValidator(20, 200, this));

    AllData::mapperBind.bind(ui->lineEdit_1, editMapper, HCurveRow);
    AllData::mapperBind.bind(ui->horizontalSlider_1, sliderMapper, HCurveRow);
    AllData::mapperBind.bind(ui->lineEdit_2, editMapper, LowCutRow);
    AllData::mapperBind.bind(ui->horizontalSlider_2, sliderMapper, LowCutRow);
    connect(editMapper, SIGNAL(mapped(int)), this, SLOT(Edit_slot(int)));
    connect(sliderMapper, SIGNAL(mapped(int)), this, SLOT(Slider_slot(int)));

    // Button n maps to value n, so the mapper id is the feedback setting itself, 0 to 3 for the
    // four buttons.
    const QList<QPushButton *> buttons = feedbackButtons();
    for (int n = 0; n < buttons.size(); ++n)
        AllData::mapperBind.bind(buttons.at(n), buttonMapper, n);
    connect(buttonMapper, SIGNAL(mapped(int)), this, SLOT(button_input_slot(int)));

    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::getInstance(),
            SLOT(Write(QByteArray,QByteArray)));

    // The H-curve row is only hidden. refresh() still loads it, and getSlider(0) and getEdit(0)
    // still return its controls.
    ui->label_2->hide();
    ui->horizontalSlider_1->hide();
    ui->lineEdit_1->hide();
}

Microphone::~Microphone()
{
    delete ui;
}

// Only the two visible row labels are retranslated; the feedback buttons keep the texts they have.
void Microphone::retranslate()
{
    ui->label_3->setText(QLabel::tr("话筒低切："));
    ui->label_4->setText(QLabel::tr("话筒反馈："));
}

void Microphone::refresh()
{
    // Any slider move caused here still runs take(), which stores and shows the value, but with
    // updating set nothing is sent.
    updating = true;
    // Charts[1] can be null, so the low-cut handle is placed only when the chart exists, at the
    // frequency of the stored index.
    if (Chartview *chart = AllData::Charts[1])
        chart->setCutFreq(0, AllData::IndexToFreq(AllData::MicLowCut));
    markChosen(feedbackButtons(), AllData::MicFeedback);
    ui->horizontalSlider_1->setValue(AllData::MicHCurve);
    ui->horizontalSlider_2->setValue(AllData::MicLowCut);
    updating = false;
}

// Any index other than 0 or 1 gives null, which Edit_slot uses to ignore unknown ids.
HSlider *Microphone::getSlider(int index) const
{
    return index == HCurveRow ? ui->horizontalSlider_1 : index == LowCutRow ? ui->horizontalSlider_2 : nullptr;
}

MyLineEdit *Microphone::getEdit(int index) const
{
    return index == HCurveRow ? ui->lineEdit_1 : index == LowCutRow ? ui->lineEdit_2 : nullptr;
}

// Clicking the button that is already chosen does nothing. For example, with MicFeedback 1,
// clicking the third button stores 2, marks that button and sends item 3 with value 2.
void Microphone::button_input_slot(int n)
{
    if (n == AllData::MicFeedback)
        return;
    SettingEffects::Store(MicrophoneGroup, FeedbackItem, n);
    markChosen(feedbackButtons(), n);
    if (!updating)
        send(FeedbackItem, n);
}

// Valid text moves the slider and goes through take(). Text that reads as no number makes the edit
// show the stored value again, so the typed text is dropped.
void Microphone::Edit_slot(int id)
{
    HSlider *slider = getSlider(id);
    if (!slider)
        return;
    editing = true;
    if (const std::optional<int> value = typedValue(id)) {
        slider->setValue(*value);
        take(id, *value);
    } else if (id == LowCutRow) {
        showLowCut();
    } else {
        showHCurve();
    }
    editing = false;
}

// The row's value as its edit reads; none for text that is no whole number.
std::optional<int> Microphone::typedValue(int id) const
{
    // getEdit cannot be null here, because Edit_slot has already returned for ids other than 0 and
    // 1.
    const QString text = getEdit(id)->text();
    return id == LowCutRow ? InputUnits::hzTextToIndex(text) : InputUnits::wholeNumber(text, QStringLiteral("dB"));
}

void Microphone::Slider_slot(int id)
{
    // This returns while Edit_slot runs, since that slot calls take() itself. It also returns
    // while the host holds the low-cut slider.
    if (editing || sliderHold)
        return;
    if (HSlider *slider = getSlider(id))
        take(id, slider->value());
}

// Stores a row's value, shows it and sends it unless the page is being refreshed.
void Microphone::take(int id, int value)
{
    if (id == LowCutRow) {
        AllData::MicLowCut = value;
        showLowCut();
    } else {
        AllData::MicHCurve = value;
        showHCurve();
    }
    // Row 1 is sent as item 2 and row 0 as item 4, each with the stored value.
    if (!updating)
        send(id == LowCutRow ? LowCutItem : HCurveItem, value);
}

QList<QPushButton *> Microphone::feedbackButtons() const
{
    return {ui->pushButton_input_1, ui->pushButton_input_2, ui->pushButton_input_3, ui->pushButton_input_4};
}

// The chart's low-cut handle and the edit follow the stored index.
void Microphone::showLowCut()
{
    if (Chartview *chart = AllData::Charts[1]) {
        chart->setCutFreq(0, AllData::IndexToFreq(AllData::MicLowCut));
        chart->setPaintEnable(true);
    }
    ui->lineEdit_2->setText(InputUnits::hzText(AllData::MicLowCut));
}

void Microphone::showHCurve()
{
    ui->lineEdit_1->setText(QString::number(AllData::MicHCurve) + QStringLiteral("dB"));
}

void Microphone::send(int item, int value)
{
    // Every microphone setting goes out as one flag and data pair, both built from group 3 and the
    // same item.
    const QByteArray data = AllData::BuildData(19, MicrophoneGroup, item, value);
    emit CommunicationWrite(AllData::BuildFlag(1, 19, MicrophoneGroup, item), data);
}
