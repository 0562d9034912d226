/*
 * Drives the rear output page. It has a volume slider and edit kept in AllData::RearVolume, and a
 * phase switch kept in AllData::RearPhase, which the constructor hides together with the second
 * row. Each change is stored, shown and sent as group 20, unless refresh() has set updating. The
 * slider and edit reach Slider_slot and Edit_slot through mappers that use id 0 only.
 */
#include "rearoutform.h"
#include "ui_rearoutform.h"

#include "alldata.h"
#include "communicationthread.h"
#include "debuglog.h"
#include "mapperbind.h"
#include "volumescale.h"

namespace {
const int RearGroup = 20;
const int VolumeItem = 5;
const int PhaseItem = 6;
} // namespace

RearOutForm::RearOutForm(QWidget *parent) : QWidget(parent), ui(new Ui::RearOutForm)
{
    ui->setupUi(this);
    ui->widget_ONOFF->setText(QStringLiteral("OFF"), QStringLiteral("ON"));
    ui->widget_ONOFF->setTextColor(QColor(55, 55, 55), QColor(0, 151, 251));
    ui->widget_ONOFF->setButtonStyle(SwitchButton::ButtonStyle_CircleIn);

    // The mappers are members held by value, so their addresses are bound and they end with the
    // form.
    AllData::mapperBind.bind(ui->lineEdit_1, &editMapper, 0);
    AllData::mapperBind.bind(ui->horizontalSlider_1, &sliderMapper, 0);
    connect(&editMapper, SIGNAL(mapped(int)), this, SLOT(Edit_slot(int)));
    connect(&sliderMapper, SIGNAL(mapped(int)), this, SLOT(Slider_slot(int)));
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::getInstance(),
            SLOT(Write(QByteArray,QByteArray)));
    connect(ui->widget_ONOFF, SIGNAL(checkedChanged(bool)), this, SLOT(OnOffCheckedChanged_slot(bool)));

    ui->label_3->hide();
    ui->horizontalSlider_2->hide();
    ui->lineEdit_2->hide();
    ui->widget_ONOFF->hide();
    ui->label_6->hide();
}

RearOutForm::~RearOutForm() { delete ui; }

QSlider *RearOutForm::getSlider(int index) const
{
    if (index == 0)
        return ui->horizontalSlider_1;
    LOG_HERE << "滑块选中出错" << index;
    return nullptr;
}

QLineEdit *RearOutForm::getEdit(int index) const
{
    if (index == 0)
        return ui->lineEdit_1;
    // Any index but 0 is logged and gives null, which Edit_slot treats as nothing to do.
    LOG_HERE << "编辑框选中出错" << index;
    return nullptr;
}

void RearOutForm::send(int item, int value)
{
    if (updating)
        return;
    emit CommunicationWrite(AllData::BuildFlag(1, 19, RearGroup, item), AllData::BuildData(19, RearGroup, item, value));
}

void RearOutForm::Slider_slot(int id)
{
    // This returns while Edit_slot moves the slider, because that slot stores and sends the value
    // itself.
    if (editing || id != 0)
        return;
    AllData::RearVolume = ui->horizontalSlider_1->value();
    ui->lineEdit_1->setText(volumeText(AllData::RearVolume));
    send(VolumeItem, AllData::RearVolume);
}

void RearOutForm::Edit_slot(int id)
{
    QLineEdit *edit = getEdit(id);
    if (skipReport || !edit)
        return;
    editing = true;
    // Text that readVolumeStep cannot read leaves the stored volume unchanged. In either case the
    // edit is rewritten afterwards from the stored value.
    if (const std::optional<int> step = readVolumeStep(edit->text())) {
        AllData::RearVolume = *step;
        ui->horizontalSlider_1->setValue(*step);
        send(VolumeItem, *step);
    }
    edit->setText(volumeText(AllData::RearVolume));
    // If clearing the focus reports the edit once more, skipReport makes that nested Edit_slot
    // call return at once.
    skipReport = true;
    edit->clearFocus();
    skipReport = false;
    editing = false;
}

void RearOutForm::OnOffCheckedChanged_slot(bool checked)
{
    // On is stored as 255 and off as 0; refresh() checks the switch for any nonzero value.
    AllData::RearPhase = checked ? 255 : 0;
    send(PhaseItem, AllData::RearPhase);
}

void RearOutForm::refresh()
{
    // A slider change here still reaches Slider_slot, which stores and shows the value, but send()
    // returns while updating is set.
    updating = true;
    ui->horizontalSlider_1->setValue(AllData::RearVolume);
    ui->widget_ONOFF->setChecked(AllData::RearPhase != 0);
    ui->widget_ONOFF->ChangeBug();
    updating = false;
}

void RearOutForm::retranslate()
{
    // Only the volume and phase labels are retranslated, through this form's tr.
    ui->label_2->setText(tr("后置音量"));
    ui->label_6->setText(tr("后置相位"));
}
