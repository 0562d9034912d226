/*
 * Subwoofer output page: slider and edit pairs for low cut, high cut, volume and microphone
 * volume, plus a phase switch. The mappers route each pair's signals by row id into Slider_slot
 * and Edit_slot. These slots keep the AllData values, the paired widget and chart 4's cut handles
 * in step, then queue a group 7 frame to the transport. The editing and updating flags keep the
 * widget changes these slots and refresh make from feeding back or being sent.
 */
#include "subwooferout.h"
#include "ui_subwooferout.h"

#include "alldata.h"
#include "chartview.h"
#include "communicationthread.h"
#include "inputunits.h"
#include "mapperbind.h"
#include "volumescale.h"
#include "wholenumbervalidator.h"

#include <QLabel>

namespace {
const int SubwooferGroup = 7;
enum Id { LowCut, HighCut, Volume, MicVolume };
// Device item for each row, indexed by Id: MicVolume (3) goes out as item 4, Volume (2) as item 5.
int itemOf(int id)
{
    static const int items[] = {2, 3, 5, 4};
    return items[id];
}
// Returns a reference into AllData, so writes through it change the shared store.
int &storeOf(int id)
{
    int *values[] = {&AllData::SubLowCut, &AllData::SubHighCut, &AllData::SubVolume, &AllData::MicSubVolume};
    return *values[id];
}
} // namespace

SubwooferOut::SubwooferOut(QWidget *parent) : QWidget(parent), ui(new Ui::SubwooferOut)
{
    ui->setupUi(this);
    ui->widget_ONOFF->setBgColor(QColor(198, 223, 245), QColor(198, 223, 245));
    ui->widget_ONOFF->setSliderColor(QColor(100, 184, 255), QColor(100, 184, 255));
    ui->widget_ONOFF->setTextColor(QColor(0, 151, 251), QColor(0, 151, 251));
    ui->widget_ONOFF->setText(QStringLiteral("0"), QStringLiteral("180"));

    auto *cutValidator = new WholeNumberValidator(20, 400, this);
    ui->lineEdit_1->setValidator(cutValidator);
    ui->lineEdit_2->setValidator(cutValidator);
    for (int id = LowCut; id <= MicVolume; ++id) {
        AllData::mapperBind.bind(static_cast<MyLineEdit *>(getEdit(id)), &editMapper, id);
        AllData::mapperBind.bind(getSlider(id), &sliderMapper, id);
    }
    connect(&editMapper, SIGNAL(mapped(int)), this, SLOT(Edit_slot(int)));
    connect(&sliderMapper, SIGNAL(mapped(int)), this, SLOT(Slider_slot(int)));
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::getInstance(),
            SLOT(Write(QByteArray,QByteArray)));
    connect(ui->widget_ONOFF, SIGNAL(checkedChanged(bool)), this, SLOT(OnOffCheckedChanged_slot(bool)));
}

SubwooferOut::~SubwooferOut() { delete ui; }

QSlider *SubwooferOut::getSlider(int index) const
{
    switch (index) {
    case LowCut: return ui->horizontalSlider_1;
    case HighCut: return ui->horizontalSlider_2;
    case Volume: return ui->horizontalSlider_3;
    case MicVolume: return ui->horizontalSlider_4;
    default: return nullptr;
    }
}

QLineEdit *SubwooferOut::getEdit(int index) const
{
    switch (index) {
    case LowCut: return ui->lineEdit_1;
    case HighCut: return ui->lineEdit_2;
    case Volume: return ui->lineEdit_3;
    case MicVolume: return ui->lineEdit_4;
    default: return nullptr;
    }
}

void SubwooferOut::send(int item, int value)
{
    // refresh sets updating, so loading the store sends nothing back.
    if (updating)
        return;
    emit CommunicationWrite(AllData::BuildFlag(1, 19, SubwooferGroup, item), AllData::BuildData(19, SubwooferGroup, item, value));
}

// The edit shows the cut in Hz and the chart moves its handle there.
void SubwooferOut::showCut(int id, int index)
{
    getEdit(id)->setText(InputUnits::hzText(index));
    Chartview *chart = AllData::Charts[4];
    if (chart) {
        chart->setCutFreq(id, AllData::IndexToFreq(index));
        chart->setPaintEnable(true);
    }
}

void SubwooferOut::Slider_slot(int id)
{
    // editing is set while Edit_slot moves the slider itself, and sliderHold while the host moves
    // a cut slider to follow the chart; both return before storing or sending.
    if (editing || sliderHold || id < LowCut || id > MicVolume)
        return;
    QSlider *slider = getSlider(id);
    if (id == Volume || id == MicVolume) {
        storeOf(id) = slider->value();
        getEdit(id)->setText(volumeText(slider->value()));
        send(itemOf(id), slider->value());
        return;
    }
    // The low cut never rises above the high cut; a move past the other cut is set back onto it.
    const int low = ui->horizontalSlider_1->value();
    const int high = ui->horizontalSlider_2->value();
    // Equal counts as crossing: with high at 40, dragging low to 40 or to 50 sets it to 40. While
    // updating, the stored values load as they are.
    if (updating || low < high) {
        storeOf(id) = slider->value();
    } else {
        const int other = id == LowCut ? high : low;
        storeOf(id) = other;
        slider->setValue(other);
    }
    showCut(id, storeOf(id));
    send(itemOf(id), storeOf(id));
}

void SubwooferOut::Edit_slot(int id)
{
    if (id < LowCut || id > MicVolume)
        return;
    // With editing set, any slider signal raised by setValue below returns early in Slider_slot,
    // so the value is stored and sent once.
    editing = true;
    QLineEdit *edit = getEdit(id);
    if (id == Volume || id == MicVolume) {
        if (const std::optional<int> step = readVolumeStep(edit->text())) {
            storeOf(id) = *step;
            getSlider(id)->setValue(*step);
            send(itemOf(id), *step);
        }
        // The edit always ends showing the stored value in its own format, also after unreadable
        // text.
        edit->setText(volumeText(storeOf(id)));
        editing = false;
        return;
    }
    const std::optional<int> index = InputUnits::hzTextToIndex(edit->text());
    // Checked against the other stored cut, equal allowed: with SubHighCut at index 30, a low
    // entry of 31 is refused and 30 is taken.
    const bool crossing = index && (id == LowCut ? *index > AllData::SubHighCut : *index < AllData::SubLowCut);
    if (!index || crossing) {
        edit->setText(InputUnits::hzText(storeOf(id)));
    } else {
        storeOf(id) = *index;
        getSlider(id)->setValue(*index);
        showCut(id, *index);
        send(itemOf(id), *index);
    }
    editing = false;
}

void SubwooferOut::OnOffCheckedChanged_slot(bool checked)
{
    AllData::SubPhase = checked ? 255 : 0;
    send(6, AllData::SubPhase);
}

void SubwooferOut::refresh()
{
    updating = true;
    // The handles are set from the store here rather than through showCut; Charts[4] may be null.
    if (Chartview *chart = AllData::Charts[4]) {
        chart->setCutFreq(0, AllData::IndexToFreq(AllData::SubLowCut));
        chart->setCutFreq(1, AllData::IndexToFreq(AllData::SubHighCut));
    }
    for (int id = LowCut; id <= MicVolume; ++id)
        getSlider(id)->setValue(storeOf(id));
    ui->widget_ONOFF->setChecked(AllData::SubPhase != 0);
    ui->widget_ONOFF->ChangeBug();
    updating = false;
}

void SubwooferOut::retranslate()
{
    // Looked up in QLabel's translation context, so the labels follow the installed translator.
    ui->label_2->setText(QLabel::tr("超低低切："));
    ui->label_3->setText(QLabel::tr("超低高切："));
    ui->label_4->setText(QLabel::tr("超低音量："));
    ui->label_5->setText(QLabel::tr("话筒超低音量："));
}
