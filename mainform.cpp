#include "mainform.h"
#include "ui_mainform.h"

#include "alldata.h"
#include "bandwidgets.h"
#include "centreout.h"
#include "communicationthread.h"
#include "debuglog.h"
#include "dslider.h"
#include "effect.h"
#include "form1.h"
#include "hslider.h"
#include "inputunits.h"
#include "microphone.h"
#include "music.h"
#include "mylineedit.h"
#include "rearoutform.h"
#include "subwooferout.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QSlider>
#include <QStackedLayout>

int MainForm::PageNum = 0;

namespace {
// Device items of the equaliser reset and bypass commands, by page type.
const int ResetItems[6] = {4, 5, 24, 5, 7, 7};
const int BypassItems[6] = {5, 6, 25, 6, 8, 8};
} // namespace

MainForm::MainForm(QWidget *parent)
    : QWidget(parent),
      ui(new Ui_MainForm)
{
    ui->setupUi(this);
    pageLayout = new QStackedLayout(ui->widget_change);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    eqLayout = new QStackedLayout(ui->widget_form1);
    eqLayout->setContentsMargins(0, 0, 0, 0);

    Chartview *chart = ui->widget_chart;
    switch (PageNum) {
    case 0:
        pageLayout->addWidget(music = new Music(ui->widget_change));
        break;
    case 1:
        pageLayout->addWidget(microphone = new Microphone(ui->widget_change));
        chart->lowCutDragMax = 200;
        chart->lowCutDragMin = 20;
        break;
    case 2:
        pageLayout->addWidget(effect = new Effect(ui->widget_change));
        break;
    case 3:
        pageLayout->addWidget(centreOut = new CentreOut(ui->widget_change));
        break;
    case 4:
        pageLayout->addWidget(subwooferOut = new SubwooferOut(ui->widget_change));
        chart->lowCutDragMax = 400;
        chart->highCutDragMax = 400;
        chart->lowCutDragMin = 20;
        chart->highCutDragMin = 20;
        break;
    case 5:
        pageLayout->addWidget(rearOut = new RearOutForm(ui->widget_change));
        break;
    }
    type = PageNum;
    if (PageNum < 6) {
        form1 = new Form1(type, ui->widget_form1);
        eqLayout->addWidget(form1);
        AllData::Charts[type] = chart;
        ++PageNum;
    }

    connect(chart, SIGNAL(valueChange(GEQ_Param)), this, SLOT(EQ_ValueChange(GEQ_Param)));
    connect(chart, SIGNAL(selectChang(int)), this, SLOT(selectChang(int)));
    connect(this, SIGNAL(EQ_ViewSizeChange()), chart, SIGNAL(sizeChange()));
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)),
            CommunicationThread::getInstance(), SLOT(Write(QByteArray,QByteArray)));
    if (form1)
        showEqKind();
}

MainForm::~MainForm()
{
    delete ui;
}

// Runs action on the one page this host built.
template <class Action>
void MainForm::withPage(Action action)
{
    switch (type) {
    case 0:
        action(music);
        break;
    case 1:
        action(microphone);
        break;
    case 2:
        action(effect);
        break;
    case 3:
        action(centreOut);
        break;
    case 4:
        action(subwooferOut);
        break;
    case 5:
        action(rearOut);
        break;
    }
}

void MainForm::markChartSelection()
{
    if (form1)
        form1->highlightBand(Chartview::SelectIndex);
}

void MainForm::selectChang(int num)
{
    if (!form1)
        return;
    selected = num;
    if (num != -1 && num != 100 && num != 200)
        form1->focusGainSlider(num);
}

void MainForm::EQ_ValueChange(GEQ_Param Param)
{
    if (!form1)
        return;
    const int band = selected;
    // The selection is shared by all charts: a band this channel lacks is not ours to store or send.
    if (band >= 0 && band <= 9 && band < AllData::EQ[type].BandCount) {
        const QByteArray before = BandText::bandData(type, band);
        EQ_Channel &r = AllData::EQ[type];
        r.Freq[band] = AllData::LinkFreq(Param.freq);
        // The chart's readout shows the frequency the device gets, too.
        if (r.Freq[band] != Param.freq)
            AllData::SetChartFreq(band, int(r.Freq[band]), type, true);
        r.Gain[band] = AllData::LinkGain(Param.gain);
        r.Q[band] = AllData::LinkQ(Param.q);
        // The editor's handlers stay quiet while its widgets follow the chart.
        form1->chartEditing = true;
        const BandWidgets &widgets = AllData::bandWidgets;
        widgets.getFreqEdit(band, form1->ui)->setText(BandText::freqText(r.Freq[band]));
        widgets.getQEdit(band, form1->ui)->setText(BandText::qText(r.Q[band]));
        widgets.getGainEdit(band, form1->ui)->setText(BandText::gainText(r.Gain[band]));
        widgets.getGainSlider(band, form1->ui)->setValue(BandText::sliderPosition(r.Gain[band]));
        form1->chartEditing = false;
        sendChanged(BandText::bandFlag(type), before, BandText::bandData(type, band));
    } else if (band == 100 && type == 1) {
        followCutHandle(microphone, 1, 0, AllData::MicLowCut, 2, Param.freq);
    } else if (band == 100 && type == 4) {
        followCutHandle(subwooferOut, 0, 0, AllData::SubLowCut, 2, Param.freq);
    } else if (band == 200 && type == 4) {
        followCutHandle(subwooferOut, 1, 1, AllData::SubHighCut, 3, Param.freq);
    }
}

// The page's own slider handler stays quiet under its hold flag: the host
// stores, shows and sends the cut itself, once.
template <class Page>
void MainForm::followCutHandle(Page *page, int index, int cut, int &stored, int item, int hz)
{
    const QByteArray before = settingData(item, stored);
    stored = AllData::FreqToIndex(hz);
    // The handle and its readout sit on the frequency the device gets, too.
    const int linkHz = AllData::IndexToFreq(stored);
    if (linkHz != hz) {
        ui->widget_chart->setCutFreq(cut, linkHz);
        ui->widget_chart->setSelectIndex(Chartview::SelectIndex);
    }
    page->sliderHold = true;
    page->getSlider(index)->setValue(stored);
    page->sliderHold = false;
    page->getEdit(index)->setText(InputUnits::hzText(stored));
    sendChanged(settingFlag(item), before, settingData(item, stored));
}

// The chart reports every mouse move and wheel turn, also those that change
// nothing (a handle held at an edge or at the other cut, a band at its gain's
// end, a Q drag under two pixels): like a slider's, only a change of what the
// device gets is sent.
void MainForm::sendChanged(const QByteArray &flag, const QByteArray &before, const QByteArray &data)
{
    if (data != before)
        emit CommunicationWrite(flag, data);
}

QByteArray MainForm::settingFlag(int item) const
{
    return AllData::BuildFlag(1, 19, BandText::eqGroup(type), item);
}

QByteArray MainForm::settingData(int item, int value) const
{
    return AllData::BuildData(19, BandText::eqGroup(type), item, value);
}

void MainForm::sendSetting(int item, int value)
{
    emit CommunicationWrite(settingFlag(item), settingData(item, value));
}

// Reset and bypass act on this host's own channel, whatever tab is current.
void MainForm::on_pushButton_clicked()
{
    if (!form1)
        return;
    LOG_HERE << "current_page_Id" << type;
    sendSetting(ResetItems[type], 0);
    AllData::ResetEQ(type);
    refresh();
    form1->refresh();
}

void MainForm::on_pushButton_2_clicked()
{
    if (!form1)
        return;
    int &bypass = AllData::EQ[type].Bypass;
    bypass = bypass == 255 ? 0 : 255;
    ui->widget_chart->setBypass(bypass == 255);
    sendSetting(BypassItems[type], bypass);
}

void MainForm::refresh()
{
    if (!form1)
        return;
    LOG_HERE << "page_id" << type;
    Chartview *chart = ui->widget_chart;
    form1->refresh();
    AllData::RefreshChart(type);
    const bool parametric = AllData::EQ[type].Parametric != 0;
    chart->freqLock = !parametric;
    form1->setEQMode(parametric ? 1 : 2);

    if (type == 4) {
        chart->setHighCutType(6);
        chart->setLowCutType(6);
        chart->setCutFreq(0, 30);
        chart->setCutFreq(1, 400);
        subwooferOut->refresh();
    } else {
        withPage([](auto *page) { page->refresh(); });
        const bool microphoneCut = type == 1;
        chart->setHighCutType(0);
        chart->setLowCutType(microphoneCut ? 6 : 0);
        chart->setCutEnable(microphoneCut, false);
        chart->setLowCutVisible(microphoneCut);
        chart->setHighCutVisible(false);
    }
    showEqKind();
    chart->setPaintEnable(true);
}

void MainForm::retranslate()
{
    if (!form1)
        return;
    ui->pushButton->setText(QCoreApplication::translate("QLabel", "EQ-复位"));
    ui->pushButton_2->setText(QCoreApplication::translate("QLabel", "EQ-直通"));
    form1->retranslate();
    showEqKind();
    withPage([](auto *page) { page->retranslate(); });
}

void MainForm::showEqKind()
{
    const bool parametric = AllData::EQ[type].Parametric != 0;
    ui->label->setText(parametric ? QCoreApplication::translate("QLabel", "参量")
                                  : QCoreApplication::translate("QLabel", "图示"));
}
