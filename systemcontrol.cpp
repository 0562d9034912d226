#include "systemcontrol.h"
#include "ui_systemcontrol.h"

#include "alldata.h"
#include "communicationthread.h"
#include "mapperbind.h"
#include "promptdialog.h"
#include "screenfont.h"
#include "settingeffects.h"
#include "wholenumbervalidator.h"

#include <QLabel>

namespace {
// Rows 0..2 are the maximums of music, microphone and effect; rows 3..5 the
// power-on volumes of the same channels. All are group 8 settings.
struct VolumeRow
{
    int *value;
    int item;
};
const VolumeRow Rows[6] = {
    {&AllData::MusicMaxVolume, 2},   {&AllData::MicMaxVolume, 4},   {&AllData::EffectMaxVolume, 6},
    {&AllData::MusicStartVolume, 1}, {&AllData::MicStartVolume, 3}, {&AllData::EffectStartVolume, 5},
};
const int SystemGroup = 8;
const int MuteItem = 12;
const int LockItem = 13;

bool isMaximumRow(int row) { return row >= 0 && row < 3; }
bool isRow(int row) { return row >= 0 && row < 6; }
} // namespace

SystemControl::SystemControl(QWidget *parent) : QDialog(parent), ui(new Ui::SystemControl)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowTitle(QLabel::tr("系统设置"));

    question = new PromptDialog(QLabel::tr("错误提示"), QLabel::tr("错误文本"), 0, this);

    for (SwitchButton *button : {ui->widget_mute, ui->widget_lock}) {
        button->setText(QStringLiteral("OFF"), QStringLiteral("ON"));
        button->setTextColor(QColor(55, 55, 55), QColor(0, 151, 251));
        button->setButtonStyle(SwitchButton::ButtonStyle_CircleIn);
    }
    connect(ui->widget_mute, SIGNAL(checkedChanged(bool)), this, SLOT(MuteOnOffCheckedChanged_slot(bool)));
    connect(ui->widget_lock, SIGNAL(checkedChanged(bool)), this, SLOT(LockOnOffCheckedChanged_slot(bool)));

    auto *validator = new WholeNumberValidator(0, 80, this);
    for (int row = 0; row < 6; ++row) {
        AllData::mapperBind.bind(getEdit(row), &editMapper, row);
        getEdit(row)->setValidator(validator);
        AllData::mapperBind.bind(getSlider(row), &sliderMapper, row);
    }
    connect(&editMapper, SIGNAL(mapped(int)), this, SLOT(Edit_slot(int)));
    connect(&sliderMapper, SIGNAL(mapped(int)), this, SLOT(Slider_slot(int)));

    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)),
            CommunicationThread::getInstance(), SLOT(Write(QByteArray,QByteArray)));

    setFonts();
}

SystemControl::~SystemControl() { delete ui; }

HSlider *SystemControl::getSlider(int row) const
{
    HSlider *const sliders[6] = {ui->horizontalSlider_1, ui->horizontalSlider_2, ui->horizontalSlider_3,
                                 ui->horizontalSlider_4, ui->horizontalSlider_5, ui->horizontalSlider_6};
    return isRow(row) ? sliders[row] : nullptr;
}

MyLineEdit *SystemControl::getEdit(int row) const
{
    MyLineEdit *const edits[6] = {ui->lineEdit_1, ui->lineEdit_2, ui->lineEdit_3,
                                  ui->lineEdit_4, ui->lineEdit_5, ui->lineEdit_6};
    return isRow(row) ? edits[row] : nullptr;
}

void SystemControl::setFonts()
{
    const QFont caption = screenFont(10);
    for (QLabel *label : {ui->label_8, ui->label_7, ui->label_6, ui->label_5, ui->label_4, ui->label,
                          ui->label_3, ui->label_13})
        label->setFont(caption);
    for (int row = 0; row < 6; ++row)
        getEdit(row)->setFont(screenFont(9));
    ui->label_2->setFont(screenFont(12));
    ui->widget_mute->setFontSize(screenFont(10, QFont::Bold));
    ui->widget_lock->setFontSize(screenFont(10, QFont::Bold));
}

void SystemControl::retranslate()
{
    setWindowTitle(QLabel::tr("系统设置"));
    ui->label_8->setText(QLabel::tr("音乐最大音量："));
    ui->label_7->setText(QLabel::tr("话筒最大音量："));
    ui->label_6->setText(QLabel::tr("效果最大音量："));
    ui->label_5->setText(QLabel::tr("音乐开机音量："));
    ui->label_4->setText(QLabel::tr("话筒开机音量："));
    ui->label->setText(QLabel::tr("效果开机音量："));
    ui->label_2->setText(QLabel::tr("音量管理"));
    ui->label_3->setText(QLabel::tr("静音："));
    ui->label_13->setText(QLabel::tr("面板锁："));
    ui->pushButton_reset->setText(QLabel::tr("恢复出厂设置"));
}

// Loads every row from the store as it is: the maximums first, without their
// pull-down of the power-on rows, so the power-on values that the device reported
// stay; a power-on value above its maximum is still held at the maximum.
// Each row's slot runs once even where its slider does not move, so the edits and
// that hold always follow the store.
void SystemControl::refresh()
{
    updating = true;
    adjustingMaximum = true;
    for (int row = 0; row < 6; ++row) {
        if (row == 3)
            adjustingMaximum = false;
        {
            const QSignalBlocker blocker(getSlider(row));
            getSlider(row)->setValue(*Rows[row].value);
        }
        Slider_slot(row);
    }
    ui->widget_mute->setChecked(AllData::Mute != 0);
    ui->widget_mute->ChangeBug();
    ui->widget_lock->setChecked(AllData::PanelLock != 255);
    ui->widget_lock->ChangeBug();
    updating = false;
}

void SystemControl::Slider_slot(int row)
{
    if (isMaximumRow(row))
        maximumMoved(row);
    else if (isRow(row))
        powerOnMoved(row);
}

// A maximum dragged to or below its power-on value pulls the power-on value down
// with it, as the device does; that pulled value is stored and shown but not sent.
// A refresh loads the maximum as it is, and the power-on row after it.
void SystemControl::maximumMoved(int row)
{
    if (editing)
        return;
    if (!adjustingMaximum) {
        store(row, getSlider(row)->value());
        showPulledPowerOn(row + 3);
    }
    getEdit(row)->setText(QString::number(*Rows[row].value));
    if (updating)
        return;
    send(row);
    emit Max_VOL_Change(row);
}

// A power-on value cannot be dragged past its maximum.
void SystemControl::powerOnMoved(int row)
{
    if (editing || adjustingPowerOn)
        return;
    const int value = getSlider(row)->value();
    const int maximum = getSlider(row - 3)->value();
    if (value < maximum || adjustingMaximum) {
        store(row, value);
    } else {
        adjustingPowerOn = true;
        store(row, maximum);
        getSlider(row)->setValue(maximum);
        adjustingPowerOn = false;
    }
    getEdit(row)->setText(QString::number(*Rows[row].value));
    if (updating || adjustingMaximum)
        return;
    send(row);
}

// An entry that would put a maximum below its power-on value is refused and the
// edit shows the stored value again; equal values are accepted.
void SystemControl::Edit_slot(int row)
{
    if (!isRow(row))
        return;
    editing = true;
    const bool maximumRow = isMaximumRow(row);
    bool ok = false;
    const int value = getEdit(row)->text().toInt(&ok);
    const int other = *Rows[maximumRow ? row + 3 : row - 3].value;
    if (!ok || (maximumRow ? value < other : other < value)) {
        getEdit(row)->setText(QString::number(*Rows[row].value));
    } else {
        store(row, value);
        getSlider(row)->setValue(value);
        if (!updating) {
            send(row);
            if (maximumRow)
                emit Max_VOL_Change(row);
        }
    }
    editing = false;
}

void SystemControl::MuteOnOffCheckedChanged_slot(bool checked)
{
    SettingEffects::Store(SystemGroup, MuteItem, checked ? 255 : 0);
    if (!updating)
        sendSetting(MuteItem, AllData::Mute);
}

// The device's panel lock is inverted: 0 locks, 255 unlocks.
void SystemControl::LockOnOffCheckedChanged_slot(bool checked)
{
    SettingEffects::Store(SystemGroup, LockItem, checked ? 0 : 255);
    if (!updating)
        sendSetting(LockItem, AllData::PanelLock);
}

void SystemControl::on_pushButton_reset_clicked()
{
    if (updating)
        return;
    question->setMessage(QLabel::tr("恢复出厂设置！"), QLabel::tr("是否恢复出厂设置？"), 2);
    question->setModal(true);
    if (question->exec() == 1)
        emit CommunicationWrite(AllData::BuildFlag(1, 21), AllData::BuildData(21, SystemGroup, 255));
}

void SystemControl::store(int row, int value)
{
    SettingEffects::Store(SystemGroup, Rows[row].item, value);
}

// The power-on row as the store holds it after its maximum was taken.
void SystemControl::showPulledPowerOn(int row)
{
    if (getSlider(row)->value() == *Rows[row].value)
        return;
    adjustingMaximum = true;
    getSlider(row)->setValue(*Rows[row].value);
    adjustingMaximum = false;
}

void SystemControl::send(int row)
{
    sendSetting(Rows[row].item, *Rows[row].value);
}

void SystemControl::sendSetting(int item, int value)
{
    emit CommunicationWrite(AllData::BuildFlag(1, 19, SystemGroup, item),
                            AllData::BuildData(19, SystemGroup, item, value));
}
