/*
 * The main control page: three channel volumes, each shown by a slider, an edit and a mute button,
 * eight preset buttons, the link button, and buttons that save the store to a file or load a file
 * into the device. Signal mappers turn each widget's signal into its index, so one slot serves
 * each kind of widget. A slot writes the value to the store through SettingEffects::Store, shows
 * it on the channel's other widgets and emits CommunicationWrite. The flags updating, editing and
 * adjustingMaximum stop the slots that fire when code moves a widget from storing or sending a
 * second time. AllData::Busy keeps the link, preset, save and load actions from overlapping.
 */
#include "maincontrol.h"
#include "ui_maincontrol.h"

#include "alldata.h"
#include "communicationthread.h"
#include "debuglog.h"
#include "heldvalues.h"
#include "linkdisplay.h"
#include "mapperbind.h"
#include "paramfile.h"
#include "promptdialog.h"
#include "savetodevicesdialog.h"
#include "screenfont.h"
#include "settingeffects.h"
#include "systemcontrol.h"
#include "wholenumbervalidator.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include <algorithm>
#include <iterator>

namespace {
// Channel id 0 music, 1 microphone, 2 effect: store values and the setting's address.
struct VolumeChannel
{
    int *volume;
    int *maximum;
    // group and item go both to SettingEffects::Store and to BuildFlag/BuildData, so the store and
    // the message name the same setting.
    int group;
    int item;
};
// Indexed by the channel id the mappers carry; each slot checks isChannel before indexing.
const VolumeChannel Channels[3] = {
    {&AllData::MusicVolume, &AllData::MusicMaxVolume, 2, 6},
    {&AllData::MicVolume, &AllData::MicMaxVolume, 3, 7},
    {&AllData::EffectVolume, &AllData::EffectMaxVolume, 4, 26},
};
// A preset recall is sent to this group with the mode number 1–8 as the item and 1 as the value.
const int PresetGroup = 9;

// Qt 5 adds the default suffix only when the whole typed text holds no dot, so
// "../plainname" or "/home/j.doe/plainname" would be saved bare. The name is
// completed in the dialog's own name field, before the dialog checks it and
// asks about overwriting.
class SuffixFileDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

protected:
    // Only the file-name part is checked for a dot, so a dot in a folder name no longer stops the
    // suffix: with suffix sl, /home/j.doe/plainname becomes /home/j.doe/plainname.sl. Folders and
    // names that already hold a dot are left as typed.
    void accept() override
    {
        const QFileInfo chosen(selectedFiles().value(0));
        auto *nameEdit = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // Where no child of that name is found, the name is accepted as typed.
        if (nameEdit && !chosen.fileName().isEmpty() && !chosen.fileName().contains(QLatin1Char('.')) && !chosen.isDir())
            nameEdit->setText(chosen.filePath() + QLatin1Char('.') + defaultSuffix());
        QFileDialog::accept();
    }
};

// Icon-font glyphs.
const QChar VolumeGlyph(0xE60E);
const QChar MutedGlyph(0xE54B);
const QChar SaveGlyph(0xE614);
const QChar LoadGlyph(0xE73C);
const QChar SettingsGlyph(0xE67B);

// The range matches the three entries of Channels and the ids bound in the constructor.
bool isChannel(int id) { return id >= 0 && id < 3; }

// The language button names the other language; the earlier build words it differently.
QString languageCaption()
{
    if (AllData::EarlierBuild)
        return AllData::Language == 0 ? QStringLiteral("English") : QStringLiteral("中文");
    return AllData::Language == 0 ? QStringLiteral("英文") : QStringLiteral("Chinese");
}
} // namespace

MainControl::MainControl(QWidget *parent)
    : QWidget(parent), ui(new Ui::MainControl), systemControl(new SystemControl)
{
    ui->setupUi(this);
    sliders[0] = ui->verticalSlider_1;
    sliders[1] = ui->verticalSlider_2;
    sliders[2] = ui->verticalSlider_3;
    edits[0] = ui->lineEdit_1;
    edits[1] = ui->lineEdit_2;
    edits[2] = ui->lineEdit_3;
    muteButtons[0] = ui->pushButton_4;
    muteButtons[1] = ui->pushButton_5;
    muteButtons[2] = ui->pushButton_6;
    QPushButton *const presets[8] = {ui->mode_1, ui->mode_2, ui->mode_3, ui->mode_4,
                                     ui->mode_5, ui->mode_6, ui->mode_7, ui->mode_8};
    std::copy(std::begin(presets), std::end(presets), modeButtons);

    // The settings dialog's language change is passed on as this page's own signal; its maximum
    // change goes to the slot that shows a lowered volume.
    systemControl->setModal(true);
    connect(systemControl.get(), SIGNAL(ChangeLanguage(int)), this, SIGNAL(ChangeLanguage(int)));
    connect(systemControl.get(), SIGNAL(Max_VOL_Change(int)), this, SLOT(Max_VOL_Change(int)));

    slotDialog = new SaveToDevicesDialog(&slotNumber, this);

    setFontSize();

    // Preset buttons map to 1–8, the same numbers as ModeNum, while mute buttons, sliders and
    // edits map to channel ids 0–2.
    for (int mode = 1; mode <= 8; ++mode)
        AllData::mapperBind.bind(modeButtons[mode - 1], &modeMapper, mode);
    connect(&modeMapper, SIGNAL(mapped(int)), this, SLOT(button_mode_slot(int)));
    for (int id = 0; id < 3; ++id) {
        AllData::mapperBind.bind(muteButtons[id], &muteMapper, id);
        AllData::mapperBind.bind(sliders[id], &sliderMapper, id);
    }
    connect(&muteMapper, SIGNAL(mapped(int)), this, SLOT(button_volume_slot(int)));
    connect(&sliderMapper, SIGNAL(mapped(int)), this, SLOT(Slider_slot(int)));

    CommunicationThread *link = CommunicationThread::getInstance();
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), link, SLOT(Write(QByteArray,QByteArray)));
    connect(this, SIGNAL(CommunicationStart(int)), link, SLOT(init(int)));

    // One validator with range 0–80 serves all three edits; a value above a channel's lower
    // maximum still passes it and is refused in Edit_slot.
    auto *validator = new WholeNumberValidator(0, 80, this);
    for (int id = 0; id < 3; ++id) {
        AllData::mapperBind.bind(edits[id], &editMapper, id);
        edits[id]->setValidator(validator);
    }
    connect(&editMapper, SIGNAL(mapped(int)), this, SLOT(Edit_slot(int)));

    prompt = new PromptDialog(QLabel::tr("错误提示"), QLabel::tr("错误文本"), 0, this);
}

MainControl::~MainControl() { delete ui; }

void MainControl::setFontSize()
{
    // The icon font gets its size before the buttons take it; setActionTexts then puts each glyph
    // in front of its text.
    AllData::IconFont.setPixelSize(screenPixels(10));
    for (QPushButton *button : {ui->pushButton_save, ui->pushButton_outDevice, ui->pushButton_systemSet})
        button->setFont(AllData::IconFont);
    setActionTexts();
    ui->label_conn->setFont(screenFont(12));
    for (QWidget *widget : std::initializer_list<QWidget *>{ui->pushButton_ChEn, ui->label_1, ui->label_2, ui->label_3})
        widget->setFont(screenFont(10));
}

void MainControl::setActionTexts()
{
    ui->pushButton_save->setText(SaveGlyph + QLabel::tr(" 上传数据到电脑"));
    ui->pushButton_outDevice->setText(LoadGlyph + QLabel::tr(" 导出数据到设备"));
    ui->pushButton_systemSet->setText(SettingsGlyph + QLabel::tr(" 系统设置"));
}

void MainControl::retranslate()
{
    ui->pushButton_ChEn->setText(languageCaption());
    // The link label follows the live link state, so a language change while connected keeps
    // saying so.
    ui->label_conn->setText(linkUp() ? tr("已连接") : tr("设备未连接"));
    ui->label_1->setText(tr("音乐"));
    ui->label_2->setText(tr("话筒"));
    ui->label_3->setText(tr("效果"));
    ui->groupBox->setTitle(tr("模式加载"));

    QFont presetFont(QStringLiteral("Microsoft YaHei"), 8, QFont::Normal);
    static const char *const presetNames[8] = {
        QT_TRANSLATE_NOOP("QLabel", "演唱"), QT_TRANSLATE_NOOP("QLabel", "唱将"), QT_TRANSLATE_NOOP("QLabel", "大厅"),
        QT_TRANSLATE_NOOP("QLabel", "中厅"), QT_TRANSLATE_NOOP("QLabel", "专业"), QT_TRANSLATE_NOOP("QLabel", "魔音"),
        QT_TRANSLATE_NOOP("QLabel", "小厅"), QT_TRANSLATE_NOOP("QLabel", "会议")};
    // Preset captions are looked up under the QLabel context that QT_TRANSLATE_NOOP marks them
    // with.
    for (int i = 0; i < 8; ++i) {
        modeButtons[i]->setFont(presetFont);
        modeButtons[i]->setText(QLabel::tr(presetNames[i]));
    }
    setActionTexts();
    systemControl->retranslate();
}

// Shows the store after a read-out: with updating set, a slider that moves stores the value it
// already has and sends nothing. markMode then highlights the stored preset.
void MainControl::refresh()
{
    systemControl->refresh();
    updating = true;
    for (int id = 0; id < 3; ++id)
        showVolume(id);
    updating = false;
    markMode();
}

// Slider, edit and glyph as the store holds the volume; a slider that moves forgets
// the channel's mute, and nothing is sent.
void MainControl::showVolume(int id)
{
    // Setting the slider can run Slider_slot, which stores the same value; the edit and glyph are
    // set here as well for a slider that does not move.
    const int volume = *Channels[id].volume;
    if (sliders[id]->value() != volume)
        sliders[id]->setValue(volume);
    edits[id]->setText(QString::number(volume));
    setMuteGlyph(id, volume);
}

// Squared again on each resize and show, so a geometry given to the button since is cut back to a
// centred square.
void MainControl::resizeEvent(QResizeEvent *) { SquareButton(ui->pushButton_conn); }

void MainControl::showEvent(QShowEvent *) { SquareButton(ui->pushButton_conn); }

void MainControl::setMuteGlyph(int id, int volume)
{
    // The font is set each time because the text is an icon-font glyph; volume 0 shows the muted
    // glyph.
    muteButtons[id]->setFont(AllData::IconFont);
    muteButtons[id]->setText(volume != 0 ? VolumeGlyph : MutedGlyph);
}

void MainControl::markMode()
{
    // Every button is reset first so only one stays highlighted; a ModeNum outside 1–8 highlights
    // none.
    for (QPushButton *button : modeButtons)
        button->setStyleSheet(AllData::NormalStyle);
    if (AllData::ModeNum >= 1 && AllData::ModeNum <= 8)
        modeButtons[AllData::ModeNum - 1]->setStyleSheet(AllData::SelectStyle);
}

void MainControl::sendVolume(int id)
{
    const VolumeChannel &channel = Channels[id];
    // The value is read from the store, so callers store first. Example: microphone at 35 is sent
    // as BuildData(19, 3, 7, 35).
    emit CommunicationWrite(AllData::BuildFlag(1, 19, channel.group, channel.item),
                            AllData::BuildData(19, channel.group, channel.item, *channel.volume));
}

// A volume above the channel's maximum springs back to the stored one.
void MainControl::Slider_slot(int id)
{
    // Edit_slot and button_volume_slot set the slider after storing; without this guard this slot
    // would store again, send a second message and, after a mute, clear the volume just
    // remembered.
    if (editing || !isChannel(id))
        return;
    const VolumeChannel &channel = Channels[id];
    const int value = sliders[id]->value();
    // Example: with maximum 60 and stored 50, dragging to 70 puts the slider back at 50; setting
    // it may run this slot again, now with 50, which passes.
    if (value > *channel.maximum) {
        sliders[id]->setValue(*channel.volume);
        return;
    }
    setMuteGlyph(id, value);
    SettingEffects::Store(channel.group, channel.item, value);
    edits[id]->setText(QString::number(value));
    // A volume set by hand ends the mute, so the mute button next mutes instead of restoring.
    remembered[id] = 0;
    // Under adjustingMaximum the device has lowered the volume itself, and under updating the
    // store is only being shown, so neither sends.
    if (!updating && !adjustingMaximum)
        sendVolume(id);
}

void MainControl::Edit_slot(int id)
{
    if (!isChannel(id))
        return;
    const VolumeChannel &channel = Channels[id];
    bool ok = false;
    // Empty text fails toInt and restores the stored volume, as does a value above the channel's
    // maximum: with maximum 60, typing 75 puts the stored volume back.
    const int value = edits[id]->text().toInt(&ok);
    if (!ok || value > *channel.maximum) {
        edits[id]->setText(QString::number(*channel.volume));
        return;
    }
    setMuteGlyph(id, value);
    // With editing set, the slider's move does not reach the store or the link again; the one
    // message is sent below.
    editing = true;
    SettingEffects::Store(channel.group, channel.item, value);
    sliders[id]->setValue(value);
    remembered[id] = 0;
    if (!updating)
        sendVolume(id);
    editing = false;
}

// Mute remembers the volume and sends 0; unmute restores it, but never above the
// channel's maximum, which may have been lowered meanwhile.
void MainControl::button_volume_slot(int id)
{
    if (!isChannel(id))
        return;
    const VolumeChannel &channel = Channels[id];
    editing = true;
    // A nonzero remembered volume means the channel is muted. Example: muted at 70 with the
    // maximum since lowered to 50, unmuting restores 50. A channel muted at 0 remembers 0, so its
    // next press mutes again.
    if (remembered[id] != 0) {
        SettingEffects::Store(channel.group, channel.item, std::min(remembered[id], *channel.maximum));
        remembered[id] = 0;
    } else {
        remembered[id] = *channel.volume;
        SettingEffects::Store(channel.group, channel.item, 0);
    }
    // The widgets read the volume back from the store; editing keeps Slider_slot from clearing the
    // volume just remembered.
    setMuteGlyph(id, *channel.volume);
    edits[id]->setText(QString::number(*channel.volume));
    sliders[id]->setValue(*channel.volume);
    if (!updating)
        sendVolume(id);
    editing = false;
}

// The store took the maximum with what it does on the device, which pulls the live
// volume down itself: the lowered volume is shown, not sent.
void MainControl::Max_VOL_Change(int id)
{
    if (!isChannel(id))
        return;
    // showVolume may move the slider; with this flag set, Slider_slot stores the lowered value
    // without sending it.
    adjustingMaximum = true;
    showVolume(id);
    adjustingMaximum = false;
}

void MainControl::button_mode_slot(int mode)
{
    // Another link action in progress, or a press of the preset already chosen, does nothing.
    if (AllData::Busy || mode == AllData::ModeNum)
        return;
    // The whole-set reply ends the recall; without a link nothing will answer.
    if (linkUp()) {
        AllData::Busy = true;
        // The previous preset is kept so presetGivenUp can put it back; without a link none is
        // kept and the new preset stays.
        confirmedMode = AllData::ModeNum;
    }
    AllData::ModeNum = mode;
    markMode();
    // A mode set while refreshing is only shown, never sent.
    if (!updating)
        emit CommunicationWrite(AllData::BuildFlag(1, 24, PresetGroup, mode),
                                AllData::BuildData(24, PresetGroup, mode, 1));
}

// The device answered, so a later presetGivenUp finds nothing to restore.
void MainControl::presetConfirmed() { confirmedMode.reset(); }

void MainControl::presetGivenUp()
{
    if (!confirmedMode)
        return;
    // The preset shown goes back to the last one the device confirmed.
    AllData::ModeNum = *confirmedMode;
    confirmedMode.reset();
    markMode();
}

void MainControl::on_pushButton_conn_clicked()
{
    const int linkType = CommunicationThread::getInstance()->linkType;
    // Link types other than 0 and 1 leave the button inert.
    if (linkType != 0 && linkType != 1)
        return;
    if (AllData::Busy)
        return;
    // Busy is set before either branch; the disconnect path leaves clearing it to the device's
    // acknowledgement.
    AllData::Busy = true;
    if (linkUp()) {
        // The device's acknowledgement closes the link and clears Busy.
        emit CommunicationWrite(AllData::BuildFlag(1, -1, 0), AllData::BuildData(-1, 1, 0));
        return;
    }
    ShowLinkState(ui->pushButton_conn, ui->label_conn, false, tr("请稍后......"));
    emit CommunicationStart(1);
}

void MainControl::on_pushButton_systemSet_clicked() { systemControl->exec(); }

void MainControl::on_pushButton_ChEn_clicked()
{
    // A language change made while refreshing is ignored.
    if (updating)
        return;
    // Toggles between 0 and 1; any other value becomes 1.
    AllData::Language = AllData::Language == 0 ? 1 : 0;
    ui->pushButton_ChEn->setText(languageCaption());
    emit ChangeLanguage(AllData::Language);
}

bool MainControl::linkUp() const { return CommunicationThread::getInstance()->connected; }

void MainControl::showMessage(const QString &title, const QString &text, int type)
{
    prompt->setMessage(title, text, type);
    prompt->setModal(true);
    // exec blocks until the operator closes the prompt, which is reused for each message.
    prompt->exec();
}

void MainControl::showOffline(const QString &title)
{
    showMessage(title, tr("此功能在联机状态下才可使用！"), 0);
}

QString MainControl::askFileName(bool saving)
{
    const QString filter = tr("Solen Files(*.sl)");
    // An empty string means the dialog was cancelled; callers test for it.
    if (!saving)
        return QFileDialog::getOpenFileName(this, tr("打开数据"), QString(), filter);
    // A name typed without ".sl" gets it, or the open dialog's filter would hide the file.
    SuffixFileDialog dialog(this, tr("保存数据"), QStringLiteral("data"), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("sl"));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void MainControl::on_pushButton_save_clicked()
{
    if (AllData::Busy)
        return;
    AllData::Busy = true;
    // Busy stays set while the file dialog is open, so the other actions are refused meanwhile,
    // and is cleared on every path below.
    if (!linkUp()) {
        showOffline(tr("存储到电脑"));
    } else {
        const QString name = askFileName(true);
        if (!name.isEmpty())
            saveParameterFile(name);
    }
    AllData::Busy = false;
}

void MainControl::saveParameterFile(const QString &name)
{
    LOG_HERE << "经过";
    const QByteArray bytes = ParamFile::compose(AllData::ChannelNum, AllData::SerializeFileData());
    // A composed file of any other size shows an error box and writes nothing.
    if (bytes.size() != ParamFile::Size) {
        QMessageBox::information(this, QString(), tr("数据保存中，出现未知错误!"));
        return;
    }
    if (ParamFile::write(name, bytes))
        showMessage(tr("保存数据"), tr("数据保存完成"), 1);
    else
        showMessage(tr("保存数据"), tr("数据保存失败，请检查文件位置与权限！"), 0);
}

void MainControl::on_pushButton_outDevice_clicked()
{
    if (AllData::Busy)
        return;
    AllData::Busy = true;
    const QString title = tr("从电脑调用");
    if (!linkUp()) {
        showOffline(title);
    } else {
        const QString name = askFileName(false);
        // The link may have gone down while the file dialog was open.
        if (!name.isEmpty() && !linkUp())
            showOffline(title);
        else if (!name.isEmpty())
            loadParameterFile(name);
    }
    AllData::Busy = false;
}

void MainControl::loadParameterFile(const QString &name)
{
    // The verdict is taken on the raw file; an other-variant file stays in LoadedFile, and only a
    // wrong size clears it.
    AllData::LoadedFile = ParamFile::read(name);
    switch (ParamFile::check(AllData::LoadedFile, AllData::ChannelNum)) {
    case ParamFile::Verdict::OtherVariant:
        QMessageBox::information(this, QString(),
                                 AllData::Language == 1
                                     ? QLabel::tr("The data file called，Does not match the current channel！")
                                     : QLabel::tr("调用的数据文件，与当前的通道不符！"));
        return;
    case ParamFile::Verdict::WrongSize:
        AllData::LoadedFile.clear();
        QMessageBox::information(this, QString(), tr("数据错误，请核对数据!"));
        return;
    case ParamFile::Verdict::Accepted:
        break;
    }
    // Taken as a read-out is: each value where its page shows it, so the device
    // gets what the pages then show and what a save gives back.
    QVector<HeldValue> held;
    // The header is cut off and the body settled to the values the pages show; held collects each
    // value moved, then the store is filled from the settled body.
    AllData::LoadedFile = AllData::SettledBody(AllData::LoadedFile.mid(ParamFile::HeaderSize), &held);
    AllData::ParseFileData(AllData::LoadedFile);
    // Set even when nothing was held: an empty list still marks an upload awaiting its
    // acknowledgement, which then shows the plain completion message.
    pendingUpload = held;
    // Message 16 asks the link to send the whole store; refreshData redraws the pages from it.
    emit CommunicationWrite(AllData::BuildFlag(0, 16), AllData::BuildData(16, -1, -1));
    emit refreshData();
}

// The import is complete only once the device has taken the file; a device that
// never answers leaves the link's no-answer message alone. Values the file held
// beyond the pages are named in a message box, which grows with them: the
// panel's own dialog has room for two lines.
void MainControl::uploadAcknowledged()
{
    // With no upload awaited, an acknowledgement shows nothing.
    if (!pendingUpload)
        return;
    const QVector<HeldValue> held = *pendingUpload;
    // Reset before the message is shown, so an acknowledgement arriving while the dialog is open
    // shows no second one.
    pendingUpload.reset();
    if (held.isEmpty())
        showMessage(tr("从电脑调用"), tr("参数导入完成！"), 1);
    else
        QMessageBox::information(this, tr("从电脑调用"),
                                 tr("参数导入完成！") + QLatin1Char('\n') + HeldValues::notice(held));
}
