/*
 * Effect page: two mode buttons pick which of two panels a stacked layout shows, and four cut
 * edits with their sliders, bound by cut id 0 to 3 through signal mappers, write the AllData cut
 * fields. Each change outside refresh() is sent to the communication thread through
 * CommunicationWrite. refresh() loads the store with updating set, so nothing is sent back.
 * Edit_slot sets editing, so the slider it moves does not handle the change a second time.
 */
#include "effect.h"
#include "ui_effect.h"

#include "alldata.h"
#include "choicebuttons.h"
#include "communicationthread.h"
#include "effectpanelrows.h"
#include "inputunits.h"
#include "mapperbind.h"
#include "mode_effect1.h"
#include "mode_effect2.h"
#include "wholenumbervalidator.h"

#include <QSignalMapper>
#include <QStackedLayout>

namespace {
constexpr int EffectGroup = EffectPanelRows::EffectGroup;
constexpr int ModeItem = 27;
constexpr int EchoEchoMode = 0;
constexpr int EchoReverbMode = 4;
constexpr int CutCount = 4;

// Store value of each cut id; the device item is id + 2.
int &cutValue(int id)
{
    // Indexed by cut id with no check, so callers keep id in 0..3: Edit_slot and Slider_slot test
    // it, and the loops only count through it.
    static int *const values[CutCount] = {&AllData::ReverbLowCut, &AllData::ReverbHighCut, &AllData::EchoLowCut,
                                          &AllData::EchoHighCut};
    return *values[id];
}

// Even ids are low cuts (frequency index), odd ids high cuts (10 Hz steps above 4 kHz).
bool isLowCut(int id)
{
    return id % 2 == 0;
}
} // namespace

Effect::Effect(QWidget *parent)
    : QWidget(parent), ui(new Ui::Effect), modeMapper(new QSignalMapper(this)), sliderMapper(new QSignalMapper(this)),
      editMapper(new QSignalMapper(this))
{
    ui->setupUi(this);
    echoPanel = new mode_effect1(ui->widget);
    echoReverbPanel = new mode_effect2(ui->widget);
    panelLayout = new QStackedLayout(ui->widget);
    panelLayout->addWidget(echoPanel);
    panelLayout->addWidget(echoReverbPanel);
    panelLayout->setCurrentWidget(echoPanel);

    AllData::mapperBind.bind(ui->pushButton_Echo_Echo, modeMapper, EchoEchoMode);
    AllData::mapperBind.bind(ui->pushButton_Echo_Rev, modeMapper, EchoReverbMode);
    connect(modeMapper, SIGNAL(mapped(int)), this, SLOT(button_mode_slot(int)));

    // One validator, owned by the page, serves both low-cut edits (ids 0 and 2); the high-cut
    // edits get none.
    auto *lowCutValidator = new WholeNumberValidator(20, 1001, this);
    ui->lineEdit_1->setValidator(lowCutValidator);
    ui->lineEdit_3->setValidator(lowCutValidator);

    // A cut's edit and slider share its id, so both slots receive the same index into cutValue,
    // slider and edit.
    for (int id = 0; id < CutCount; ++id) {
        AllData::mapperBind.bind(edit(id), editMapper, id);
        AllData::mapperBind.bind(slider(id), sliderMapper, id);
    }
    connect(editMapper, SIGNAL(mapped(int)), this, SLOT(Edit_slot(int)));
    connect(sliderMapper, SIGNAL(mapped(int)), this, SLOT(Slider_slot(int)));

    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::getInstance(),
            SLOT(Write(QByteArray,QByteArray)));
}

Effect::~Effect()
{
    delete ui;
}

void Effect::refresh()
{
    // A slider set below may run Slider_slot, which stores the slider's value and reaches sendCut,
    // where updating stops the send.
    updating = true;
    showMode(AllData::EffectMode);
    // With a mode of neither panel, the panel kept on show still shows the store.
    refreshShownPanel();
    for (int id = 0; id < CutCount; ++id)
        slider(id)->setValue(cutValue(id));
    updating = false;
}

void Effect::retranslate()
{
    ui->label_2->setText(QLabel::tr("混响低切："));
    ui->label_3->setText(QLabel::tr("混响高切："));
    ui->label_4->setText(QLabel::tr("回声低切："));
    ui->label_5->setText(QLabel::tr("回声高切："));
    ui->label->setText(QLabel::tr("效果模式："));
}

HSlider *Effect::slider(int id) const
{
    const QList<HSlider *> sliders = {ui->horizontalSlider_1, ui->horizontalSlider_2, ui->horizontalSlider_3,
                                      ui->horizontalSlider_4};
    return sliders.value(id);
}

MyLineEdit *Effect::edit(int id) const
{
    const QList<MyLineEdit *> edits = {ui->lineEdit_1, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4};
    return edits.value(id);
}

void Effect::button_mode_slot(int mode)
{
    // Clicking the mode already active sends nothing and leaves the panel as it is.
    if (mode == AllData::EffectMode)
        return;
    AllData::EffectMode = mode;
    // Any mode but echo-echo shows the echo-reverb panel; the store keeps the mode as clicked.
    showMode(mode == EchoEchoMode ? EchoEchoMode : EchoReverbMode);
    // Until the device answers with the mode's own values, and should it never
    // answer, the panel shows what the store holds for the mode.
    refreshShownPanel();
    if (!updating) {
        const QByteArray data = AllData::BuildData(23, ModeItem, AllData::EffectMode);
        emit CommunicationWrite(AllData::BuildFlag(1, 23, EffectGroup, ModeItem), data);
    }
}

void Effect::Edit_slot(int id)
{
    if (id < 0 || id >= CutCount)
        return;
    // Set for the whole slot, so the setValue below, which may run Slider_slot, neither stores nor
    // sends a second time; every exit clears it.
    editing = true;
    const QString text = edit(id)->text();
    if (const std::optional<int> value = isLowCut(id) ? InputUnits::hzTextToIndex(text)
                                                      : InputUnits::highCutTextToStep(text)) {
        cutValue(id) = *value;
    } else {
        // Not a number: nothing is taken, the edit shows the current value again.
        showCut(id);
        editing = false;
        return;
    }
    slider(id)->setValue(cutValue(id));
    // The edit is rewritten from the stored value, so it shows the value taken rather than the
    // text as typed.
    showCut(id);
    sendCut(id);
    editing = false;
}

void Effect::Slider_slot(int id)
{
    if (editing || id < 0 || id >= CutCount)
        return;
    cutValue(id) = slider(id)->value();
    showCut(id);
    sendCut(id);
}

// Marks the mode's button and shows its panel; any other mode marks nothing and
// keeps the panel.
void Effect::showMode(int mode)
{
    const int chosen = mode == EchoEchoMode ? 0 : mode == EchoReverbMode ? 1 : -1;
    markChosen({ui->pushButton_Echo_Echo, ui->pushButton_Echo_Rev}, chosen);
    if (mode == EchoEchoMode)
        panelLayout->setCurrentWidget(echoPanel);
    else if (mode == EchoReverbMode)
        panelLayout->setCurrentWidget(echoReverbPanel);
}

void Effect::refreshShownPanel()
{
    if (panelLayout->currentWidget() == echoPanel)
        echoPanel->refresh();
    else
        echoReverbPanel->refresh();
}

void Effect::showCut(int id)
{
    const int value = cutValue(id);
    edit(id)->setText(isLowCut(id) ? InputUnits::hzText(value) : InputUnits::highCutText(value));
}

void Effect::sendCut(int id)
{
    // During refresh the store is being loaded, not changed, so nothing goes out.
    if (updating)
        return;
    // Cut items follow the id: reverb low 2, reverb high 3, echo low 4, echo high 5; for example,
    // id 3 sends item 5.
    const int item = id + 2;
    const QByteArray data = AllData::BuildData(20, EffectGroup, item, cutValue(id));
    emit CommunicationWrite(AllData::BuildFlag(1, 19, EffectGroup, item), data);
}
