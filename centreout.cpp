/*
 * Drives the centre output page: two slider and line-edit pairs for the music (id 0) and
 * microphone (id 1) volumes, and an effect on/off switch. Each control writes its value into
 * AllData's shared centre fields and emits CommunicationWrite with a flag and data built for group
 * 6 and the control's item; the constructor routes that signal to the communication thread's Write
 * slot. refresh copies AllData back into the widgets with updating set, so any send reached while
 * it runs returns early. Edit_slot sets editing while it moves the slider, so Slider_slot does not
 * echo the value back into the edit.
 */
#include "centreout.h"
#include "ui_centreout.h"

#include "alldata.h"
#include "communicationthread.h"
#include "mapperbind.h"
#include "wholenumbervalidator.h"

namespace {
const int CentreGroup = 6;
const int EffectSwitchItem = 4;
const int EffectOn = 71;
// Music (id 0) is item 2; any other id is item 3.
int itemOf(int id) { return id == 0 ? 2 : 3; }
// Returns a reference, so callers write the shared AllData value itself; any id but 0 selects the
// microphone volume.
int &storeOf(int id) { return id == 0 ? AllData::CentreMusicVolume : AllData::CentreMicVolume; }
} // namespace

CentreOut::CentreOut(QWidget *parent) : QWidget(parent), ui(new Ui::CentreOut)
{
    ui->setupUi(this);
    ui->widget_ONOFF->setText(QStringLiteral("OFF"), QStringLiteral("ON"));
    ui->widget_ONOFF->setTextColor(QColor(55, 55, 55), QColor(0, 151, 251));
    ui->widget_ONOFF->setButtonStyle(SwitchButton::ButtonStyle_CircleIn);

    // One validator, shared by both edits, limits typed text to whole numbers from 0 to 80.
    auto *validator = new WholeNumberValidator(0, 80, this);
    for (int id = 0; id < 2; ++id) {
        auto *edit = static_cast<MyLineEdit *>(getEdit(id));
        AllData::mapperBind.bind(edit, &editMapper, id);
        AllData::mapperBind.bind(getSlider(id), &sliderMapper, id);
        edit->setValidator(validator);
    }
    connect(&editMapper, SIGNAL(mapped(int)), this, SLOT(Edit_slot(int)));
    connect(&sliderMapper, SIGNAL(mapped(int)), this, SLOT(Slider_slot(int)));
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::getInstance(),
            SLOT(Write(QByteArray,QByteArray)));
    connect(ui->widget_ONOFF, SIGNAL(checkedChanged(bool)), this, SLOT(OnOffCheckedChanged_slot(bool)));
}

CentreOut::~CentreOut() { delete ui; }

QSlider *CentreOut::getSlider(int index) const
{
    return index == 0 ? ui->horizontalSlider_1 : index == 1 ? ui->horizontalSlider_2 : nullptr;
}

QLineEdit *CentreOut::getEdit(int index) const
{
    return index == 0 ? ui->lineEdit_1 : index == 1 ? ui->lineEdit_2 : nullptr;
}

void CentreOut::send(int item, int value)
{
    if (updating)
        return;
    emit CommunicationWrite(AllData::BuildFlag(1, 19, CentreGroup, item), AllData::BuildData(19, CentreGroup, item, value));
}

void CentreOut::Slider_slot(int id)
{
    // Skipped while Edit_slot is setting the slider, since Edit_slot already stored and sent the
    // value.
    if (editing || (id != 0 && id != 1))
        return;
    storeOf(id) = getSlider(id)->value();
    getEdit(id)->setText(QString::number(storeOf(id)));
    send(itemOf(id), storeOf(id));
}

void CentreOut::Edit_slot(int id)
{
    if (id != 0 && id != 1)
        return;
    editing = true;
    QLineEdit *edit = getEdit(id);
    bool ok = false;
    // Text "45" gives ok and 45, which is stored, set on the slider and sent; text that does not
    // parse restores the stored number instead.
    const int value = edit->text().toInt(&ok);
    if (ok) {
        storeOf(id) = value;
        getSlider(id)->setValue(value);
        send(itemOf(id), value);
    } else {
        edit->setText(QString::number(storeOf(id)));
    }
    edit->clearFocus();
    editing = false;
}

void CentreOut::OnOffCheckedChanged_slot(bool checked)
{
    // On is stored as 71 and off as 0; refresh treats any nonzero value as on.
    AllData::CentreEffectSwitch = checked ? EffectOn : 0;
    send(EffectSwitchItem, AllData::CentreEffectSwitch);
}

void CentreOut::refresh()
{
    updating = true;
    ui->horizontalSlider_1->setValue(AllData::CentreMusicVolume);
    ui->horizontalSlider_2->setValue(AllData::CentreMicVolume);
    ui->widget_ONOFF->setChecked(AllData::CentreEffectSwitch != 0);
    ui->widget_ONOFF->ChangeBug();
    updating = false;
}

// The centre page's captions are the same in both languages.
void CentreOut::retranslate() {}
