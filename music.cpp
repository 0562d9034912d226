/*
 * Drives the music page: nine source buttons, a limit slider with a read-only text, an exciter
 * switch, and flat, normal and sharp key buttons. Each control stores its value in AllData, either
 * directly or through SettingEffects::Store, and sends a flag and data pair to
 * CommunicationThread. Source and key go to group 8, while limit and exciter go to group 2.
 * refresh() loads everything from AllData with updating set, so nothing is sent back. flatMemory
 * and sharpMemory hold the last flat and sharp steps and feed InputUnits' step functions; the
 * normal button clears them.
 */
#include "music.h"
#include "ui_music.h"

#include "alldata.h"
#include "choicebuttons.h"
#include "communicationthread.h"
#include "debuglog.h"
#include "inputunits.h"
#include "mapperbind.h"
#include "settingeffects.h"

#include <QSignalMapper>

namespace {
// Group and item numbers go to BuildFlag and BuildData. The KeyButton values are indexes into
// keyButtons().
constexpr int MusicGroup = 2;
constexpr int LimitItem = 2;
constexpr int ExciterItem = 3;
constexpr int SystemGroup = 8;
constexpr int KeyItem = 10;
constexpr int InputItem = 11;
enum KeyButton { Flat, Normal, Sharp };
} // namespace

Music::Music(QWidget *parent)
    : QWidget(parent), ui(new Ui::Music), inputMapper(new QSignalMapper(this))
{
    ui->setupUi(this);
    ui->widget_ONOFF->setText(QStringLiteral("OFF"), QStringLiteral("ON"));
    ui->widget_ONOFF->setTextColor(QColor(55, 55, 55), QColor(0, 151, 251));
    ui->widget_ONOFF->setButtonStyle(SwitchButton::ButtonStyle_CircleIn);

    // A button id is one less than its source value: button 0 is source 1. button_input_slot adds
    // the 1 and refresh() subtracts it.
    const QList<QPushButton *> buttons = inputButtons();
    for (int id = 0; id < buttons.size(); ++id)
        AllData::mapperBind.bind(buttons.at(id), inputMapper, id);
    connect(inputMapper, SIGNAL(mapped(int)), this, SLOT(button_input_slot(int)));

    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::getInstance(),
            SLOT(Write(QByteArray,QByteArray)));
    connect(ui->widget_ONOFF, SIGNAL(checkedChanged(bool)), this, SLOT(OnOffCheckedChanged_slot(bool)));

    // These are the texts shown on the flat and sharp buttons, indexed by key step; chooseKey and
    // refresh() read them with at().
    keyNames = InputUnits::musicKeyNames();
    ui->lineEdit->setEnabled(false);
    if (AllData::EarlierBuild) {
        // The earlier build offers no HDMI or ARC source; the other ids stay as they are.
        ui->pushButton_input_5->hide();
        ui->pushButton_input_6->hide();
        ui->pushButton_input_7->hide();
        ui->pushButton_input_9->hide();
    }
}

Music::~Music()
{
    delete ui;
}

void Music::refresh()
{
    updating = true;
    // For example, a MusicInput of 3 marks button 2, the third button.
    markChosen(inputButtons(), AllData::MusicInput - 1);
    ui->horizontalSlider->setValue(AllData::MusicLimit);
    ui->widget_ONOFF->setChecked(AllData::MusicExciter != 0);
    ui->widget_ONOFF->ChangeBug();

    // A key from the device outside 0..10 names no step: no key button is marked.
    const int tone = AllData::MusicTone;
    int marked = -1;
    // A step below NormalKey marks flat and sets flatMemory one step lower. A step above it marks
    // sharp and sets sharpMemory one step higher. Either way, the marked button shows that step's
    // name.
    if (InputUnits::isKeyStep(tone) && tone < InputUnits::NormalKey) {
        flatMemory = tone - 1;
        ui->pushButton_Failing_Tone->setText(keyNames.at(tone));
        marked = Flat;
    } else if (tone == InputUnits::NormalKey) {
        marked = Normal;
    } else if (InputUnits::isKeyStep(tone)) {
        sharpMemory = tone + 1;
        ui->pushButton_Raising_Tone->setText(keyNames.at(tone));
        marked = Sharp;
    }
    markChosen(keyButtons(), marked);
    updating = false;
}

void Music::retranslate()
{
    ui->label_3->setText(QLabel::tr("音乐变调："));
    ui->label_4->setText(QLabel::tr("音乐输入："));
    ui->pushButton_input_3->setText(QLabel::tr("蓝牙"));
    ui->pushButton_input_8->setText(QLabel::tr("光纤"));
}

void Music::button_input_slot(int id)
{
    // The stored source is compared with id + 1, so clicking the current source sends nothing.
    // What is sent is AllData::MusicInput as it stands after Store.
    if (AllData::MusicInput == id + 1)
        return;
    SettingEffects::Store(SystemGroup, InputItem, id + 1);
    markChosen(inputButtons(), id);
    if (!updating)
        send(SystemGroup, InputItem, AllData::MusicInput);
}

void Music::on_horizontalSlider_valueChanged(int value)
{
    // This runs by name whenever the slider's value changes, including changes made by refresh().
    // In that case the text updates but nothing is sent or logged.
    AllData::MusicLimit = value;
    ui->lineEdit->setText(InputUnits::musicLimitText(value));
    if (!updating) {
        send(MusicGroup, LimitItem, value);
        qCDebug(panelLog, "music_limit  %d", value);
    }
}

// The limit edit only displays; it is disabled and never finishes an edit.
void Music::on_lineEdit_editingFinished()
{
}

void Music::OnOffCheckedChanged_slot(bool on)
{
    // The exciter is stored as 255 for on and 0 for off. refresh() treats any nonzero value as on,
    // and the stored MusicExciter is what gets sent.
    SettingEffects::Store(MusicGroup, ExciterItem, on ? 255 : 0);
    if (!updating)
        send(MusicGroup, ExciterItem, AllData::MusicExciter);
}

void Music::on_pushButton_Failing_Tone_clicked()
{
    // InputUnits picks the next flat step from the current key and both memories; during refresh()
    // a click does nothing.
    if (!updating)
        chooseKey(InputUnits::flatKeyStep(AllData::MusicTone, flatMemory, sharpMemory), Flat);
}

void Music::on_pushButton_Normal_Tone_clicked()
{
    if (updating)
        return;
    // Both memories go back to -1, their starting value, and the flat and sharp buttons show their
    // starting texts again.
    flatMemory = sharpMemory = -1;
    ui->pushButton_Raising_Tone->setText(QStringLiteral("#1"));
    ui->pushButton_Failing_Tone->setText(QStringLiteral("b1"));
    chooseKey(InputUnits::NormalKey, Normal);
}

void Music::on_pushButton_Raising_Tone_clicked()
{
    if (!updating)
        chooseKey(InputUnits::sharpKeyStep(AllData::MusicTone, flatMemory, sharpMemory), Sharp);
}

QList<QPushButton *> Music::inputButtons() const
{
    return {ui->pushButton_input_1, ui->pushButton_input_2, ui->pushButton_input_3,
            ui->pushButton_input_4, ui->pushButton_input_5, ui->pushButton_input_6,
            ui->pushButton_input_7, ui->pushButton_input_8, ui->pushButton_input_9};
}

QList<QPushButton *> Music::keyButtons() const
{
    return {ui->pushButton_Failing_Tone, ui->pushButton_Normal_Tone, ui->pushButton_Raising_Tone};
}

// Stores and sends the key; the flat or sharp button shows the step it chose.
void Music::chooseKey(int step, int button)
{
    SettingEffects::Store(SystemGroup, KeyItem, step);
    // The normal button keeps its text. keyNames.at(step) needs the step to lie within keyNames.
    if (button != Normal)
        keyButtons().at(button)->setText(keyNames.at(step));
    markChosen(keyButtons(), button);
    // Unlike send in the other controls, this call is not guarded by updating; each of its three
    // callers returns first while updating is set.
    send(SystemGroup, KeyItem, step);
}

void Music::send(int group, int item, int value)
{
    const QByteArray data = AllData::BuildData(19, group, item, value);
    emit CommunicationWrite(AllData::BuildFlag(1, 19, group, item), data);
}
