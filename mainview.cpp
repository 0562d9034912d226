#include "mainview.h"
#include "ui_mainview.h"

#include "alldata.h"
#include "communicationthread.h"
#include "debuglog.h"
#include "linkdisplay.h"
#include "maincontrol.h"
#include "mainform.h"
#include "promptdialog.h"
#include "replydecode.h"
#include "systemcontrol.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {
// Texts chosen by the language itself rather than by the translator.
QString byLanguage(const char *chinese, const char *english)
{
    return QString::fromUtf8(AllData::Language == 1 ? english : chinese);
}

struct LinkFailure
{
    int status;
    const char *title;
    const char *text;
    bool disconnected; // no link is left: show it on the panel
};

// A command given up closes the link, so "no answer" leaves the panel unconnected.
const LinkFailure LinkFailures[] = {
    {-1, QT_TRANSLATE_NOOP("QLabel", "设备没反应了！"),
     QT_TRANSLATE_NOOP("QLabel", "请检查设备状态以及USB接口是否松动，并重复当前操作以确保通讯正常！"), true},
    {-2, QT_TRANSLATE_NOOP("QLabel", "连接设备失败！"),
     QT_TRANSLATE_NOOP("QLabel", "连接设备失败！请检查数据连接线是否接好，以及软件版本是否与设备配套！"), true},
    {-3, QT_TRANSLATE_NOOP("QLabel", "连接设备失败！"),
     QT_TRANSLATE_NOOP("QLabel", "连接设备失败！请检查网络是否状态良好，以及软件版本是否与设备配套！"), false},
    {-11, QT_TRANSLATE_NOOP("QLabel", "设备没反应了！"),
     QT_TRANSLATE_NOOP("QLabel", "请检查网络状态以及设备状态，并重复当前操作以确保通讯正常！"), true},
    {404, QT_TRANSLATE_NOOP("QLabel", "设备没反应了！"), QT_TRANSLATE_NOOP("QLabel", "USB接口已断开！"), true},
};
} // namespace

MainView::MainView(QWidget *parent) : QWidget(parent), ui(new Ui::MainView)
{
    ui->setupUi(this);
    // The channel hosts go into their tabs once the tab widget holds the tabs:
    // a host built in a tab that has no parent yet would have every one of its
    // widgets styled again when the tab widget takes the tab.
    QWidget *const tabs[] = {ui->tab_0, ui->tab_1, ui->tab_2, ui->tab_3, ui->tab_4, ui->tab_5};
    const char *const names[] = {"widget_0", "widget_1", "widget_2", "widget_3", "widget_4", "widget_6"};
    for (int type = 0; type < 6; ++type) {
        pages[type] = new MainForm(tabs[type]);
        pages[type]->setObjectName(QLatin1String(names[type]));
        tabs[type]->layout()->addWidget(pages[type]);
    }
    AllData::CurrentPage = ui->tabWidget->currentIndex();

    QObject *link = CommunicationThread::getInstance();
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), link,
            SLOT(Write(QByteArray,QByteArray)));
    connect(this, SIGNAL(CommunicationClose()), link, SLOT(Close()));
    connect(link, SIGNAL(ReplyTo(QByteArray,QByteArray)), this, SLOT(CommunicationReply(QByteArray,QByteArray)));
    connect(link, SIGNAL(CommunicationCheckout(int)), this, SLOT(CommunicationCheckout(int)));
    connect(ui->widget_5, SIGNAL(windowChange(int)), this, SIGNAL(windowChange(int)));
    connect(ui->widget_5, SIGNAL(titlePull(QPoint)), this, SIGNAL(titlePull(QPoint)));

    prompt = new PromptDialog(QLabel::tr("错误提示"), QLabel::tr("错误文本"), 0, this);

    noteCommandsOf(this);
    for (QWidget *child : findChildren<QWidget *>())
        noteCommandsOf(child);
    noteCommandsOf(ui->widget_MainControl->systemSettings());

    connect(ui->widget_MainControl, SIGNAL(refreshData()), this, SLOT(refreshData()));
    connect(ui->widget_MainControl, SIGNAL(ChangeLanguage(int)), this, SIGNAL(ChangeLanguage(int)));

    refreshPages();

    rereadTimer = new QTimer(this);
    rereadTimer->setSingleShot(true);
    connect(rereadTimer, SIGNAL(timeout()), this, SLOT(SendFirstData()));

    // The centre page is built but never shown; one output tab stays at index 3.
    ui->tabWidget->removeTab(ui->tabWidget->indexOf(ui->tab_3));
    if (AllData::ChannelNum == 0)
        ui->tabWidget->removeTab(3);
}

MainView::~MainView() { delete ui; }

// The page type of the tab shown at index: the output tab may hold the
// subwoofer or the rear page whatever the stored variant says.
void MainView::on_tabWidget_currentChanged(int index)
{
    const QWidget *tabs[] = {ui->tab_0, ui->tab_1, ui->tab_2, ui->tab_3, ui->tab_4, ui->tab_5};
    const QWidget *shown = ui->tabWidget->widget(index);
    for (int page = 0; page < 6; ++page) {
        if (tabs[page] == shown) {
            AllData::CurrentPage = page;
            // The selection may have moved on another tab's chart since this one was shown.
            pages[page]->markChartSelection();
        }
    }
}

// Every command goes to the transport straight from its sender; the view takes
// note of it as well, in the order they go out.
void MainView::noteCommandsOf(QObject *sender)
{
    if (sender->metaObject()->indexOfSignal("CommunicationWrite(QByteArray,QByteArray)") >= 0)
        connect(sender, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), this, SLOT(noteSent(QByteArray,QByteArray)));
}

void MainView::noteSent(QByteArray, QByteArray data)
{
    // Without a link the transport drops every command: nothing will answer it.
    if (CommunicationThread::getInstance()->connected)
        sentCommands.sent(data);
}

void MainView::refreshPages()
{
    for (MainForm *page : pages)
        page->refresh();
    ui->widget_MainControl->refresh();
}

void MainView::refreshData() { refreshPages(); }

void MainView::refreshEffectPage() { pages[2]->refresh(); }

void MainView::refreshShownPage()
{
    ui->tabWidget->currentWidget()->findChild<MainForm *>()->refresh();
    ui->widget_MainControl->refresh();
}

void MainView::refreshHiddenPages()
{
    const QWidget *shown = ui->tabWidget->currentWidget();
    for (MainForm *page : pages) {
        if (!shown->isAncestorOf(page))
            page->refresh();
    }
}

void MainView::retranslate()
{
    ui->tabWidget->setTabText(0, QLabel::tr("音乐"));
    ui->tabWidget->setTabText(1, QLabel::tr("麦克风"));
    ui->tabWidget->setTabText(2, QLabel::tr("效果"));
    if (AllData::ChannelNum == 1)
        ui->tabWidget->setTabText(3, QLabel::tr("超低音输出"));
    else if (AllData::ChannelNum == 0)
        ui->tabWidget->setTabText(3, QLabel::tr("后置输出"));
    for (MainForm *page : pages)
        page->retranslate();
    ui->widget_MainControl->retranslate();
    prompt->retranslate();
}

void MainView::CommunicationCheckout(int status)
{
    if (status == 1 || status == 2) {
        // A new connection ends any factory reset still waiting for its re-read.
        cancelFactoryReset();
        sentCommands.clear();
        emit CommunicationWrite(AllData::BuildFlag(1, -1, 0x7F), AllData::BuildData(-1, 1, 0x7F));
        return;
    }
    for (const LinkFailure &failure : LinkFailures) {
        if (failure.status != status)
            continue;
        AllData::Busy = false;
        cancelFactoryReset();
        sentCommands.clear();
        ui->widget_MainControl->presetGivenUp();
        if (failure.disconnected)
            showLinkState(false, QLabel::tr("设备未连接"));
        showMessage(QLabel::tr(failure.title), QLabel::tr(failure.text), 0);
    }
}

void MainView::CommunicationData(QByteArray data) { dispatch(data, QByteArray()); }

void MainView::CommunicationReply(QByteArray data, QByteArray reply) { dispatch(reply, data); }

// One rule for every reply that carries values (a block of the read-out, a
// preset's whole set, an effect mode's values): the reply shows the device as it
// was when it answered, and every setting sent after its command reaches the
// device after that. So the store takes the reply with those later settings on
// top, as they went or will go out, and the pages show the store. Nothing is sent
// again for it, and nothing the operator did since is lost.
void MainView::dispatch(const QByteArray &reply, const QByteArray &command)
{
    LOG_HERE << "data" << reply.toHex();
    const QList<QByteArray> sentSince = sentCommands.answered(command);
    const int first = AllData::ReplyByte(reply, 0);
    const int second = AllData::ReplyByte(reply, 1);
    if (first == 0x35 && second == 0x82)
        settingReply(AllData::ReplyByte(reply, 2), AllData::ReplyByte(reply, 3), reply, command, sentSince);
    else if (first == 0x10)
        blockReply(second, reply, sentSince);
}

void MainView::settingReply(int kind, int value, const QByteArray &data, const QByteArray &command,
                            const QList<QByteArray> &sentSince)
{
    switch (kind) {
    case 0x01:
        if (value == 0x7F) {
            requestBlock(1);
        } else if (value == 0x00) {
            AllData::Busy = false;
            cancelFactoryReset();
            sentCommands.clear();
            emit CommunicationClose();
            showLinkState(false, QLabel::tr("设备已断开"));
        }
        break;
    case 0x04:
        if (value == 0x1B) {
            // Answered late, the values belong to the mode asked for, not to the one
            // the operator may have clicked since.
            const int asked = ReplyDecode::AskedEffectMode(command);
            ReplyDecode::StoreEffectValues(data, asked >= 0 ? asked : AllData::EffectMode, sentSince);
            refreshEffectPage();
            showMessage(QLabel::tr("调用完成！"), QLabel::tr("效果模式调用完成！"), 1);
        }
        break;
    case 0x08:
        if (value == 0xFF) {
            AllData::FactoryReset = true;
            rereadTimer->start(800);
        }
        break;
    case 0x09:
        ReplyDecode::StoreWholeSet(data, sentSince);
        ui->widget_MainControl->presetConfirmed();
        AllData::Busy = false;
        if (AllData::FactoryReset) {
            requestBlock(5);
            break;
        }
        refreshPages();
        if (AllData::Language == 1)
            showMessage(QLabel::tr("Load！"), QStringLiteral("Load User Mode complete!"), 1);
        else
            showMessage(QStringLiteral("調用完成！"), QStringLiteral("調用模式完成！"), 1);
        break;
    case 0x12:
        showMessage(QLabel::tr("保存完成！"), QLabel::tr(" 保存完成！"), 1);
        break;
    case 0x13:
        if (value == 0xC4)
            ui->widget_MainControl->uploadAcknowledged();
        break;
    default:
        break;
    }
}

void MainView::blockReply(int block, const QByteArray &data, const QList<QByteArray> &sentSince)
{
    if (block < 1 || block > 6)
        return;
    ReplyDecode::StoreBlock(block, data, sentSince);
    if (block == 1)
        LOG_HERE << "get data :   " << AllData::SubHighCut;
    if (block == 5)
        LOG_HERE << "AllData::ChannelNum" << AllData::ChannelNum;
    if (block < 6)
        requestBlock(block + 1);
    else
        finishReadOut();
}

void MainView::finishReadOut()
{
    ChannelTitles();
    // The message opens as soon as what is on screen shows the device's values;
    // the pages out of sight follow once it is closed, before they can be turned to.
    refreshShownPage();
    AllData::Busy = false;
    const QPointer<MainView> alive(this);
    if (AllData::FactoryReset) {
        AllData::FactoryReset = false;
        showMessage(byLanguage("恢复成功！", "Restore success!"),
                    byLanguage("成功恢复出厂设置！", "succeed restore factory setting!"), 1);
    } else {
        if (CommunicationThread::getInstance()->linkType == 1)
            showLinkState(true, QLabel::tr("已连接"));
        showMessage(QLabel::tr("连接完成！"), QLabel::tr("     设备连接完成！"), 1);
    }
    if (alive)
        refreshHiddenPages();
}

void MainView::ChannelTitles()
{
    LOG_HERE << "AllData::ChannelNum" << AllData::ChannelNum;
    QWidget *page = nullptr;
    QString title;
    if (AllData::ChannelNum == 1) {
        page = ui->tab_4;
        title = byLanguage("超低音输出", "SUB");
    } else if (AllData::ChannelNum == 0) {
        page = ui->tab_5;
        title = byLanguage("后置输出", "SUR");
    } else {
        LOG_HERE << "AllData::ChannelNum:" << AllData::ChannelNum;
        return;
    }
    QTabWidget *tabs = ui->tabWidget;
    if (tabs->widget(3) == page) {
        // Already in place: the new title, and the move to the neighbour tab
        // that taking the shown output tab out and back in has always made.
        if (tabs->currentIndex() == 3)
            tabs->setCurrentIndex(2);
        tabs->setTabText(3, title);
        return;
    }
    tabs->removeTab(3);
    tabs->insertTab(3, page, title);
}

void MainView::SendFirstData()
{
    emit CommunicationWrite(AllData::BuildFlag(1, 24, 9, AllData::ModeNum),
                            AllData::BuildData(24, 9, AllData::ModeNum, 1.0f));
}

void MainView::requestBlock(int block)
{
    emit CommunicationWrite(AllData::BuildFlag(block, -2), AllData::BuildData(-2, block, 0));
}

void MainView::cancelFactoryReset()
{
    AllData::FactoryReset = false;
    rereadTimer->stop();
}

void MainView::showLinkState(bool linked, const QString &text)
{
    ShowLinkState(ui->widget_MainControl->findChild<QPushButton *>(QStringLiteral("pushButton_conn")),
                  ui->widget_MainControl->findChild<QLabel *>(QStringLiteral("label_conn")), linked,
                  text);
}

void MainView::showMessage(const QString &title, const QString &text, int type)
{
    prompt->setMessage(title, text, type);
    prompt->setModal(true);
    prompt->exec();
}
