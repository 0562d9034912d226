#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "alldata.h"
#include "communicationthread.h"
#include "debuglog.h"
#include "language.h"
#include "mainview.h"
#include "microphoneeqdialog.h"
#include "musiceqdialog.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QTranslator>

namespace {
// Measured in both languages on every tab, on X11 and offscreen: any smaller and
// the band edits cut their texts ("20000Hz", "-12.0dB") or the band sliders
// shrink toward their handles.
const QSize SmallestSize(1050, 630);
} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    setMinimumSize(SmallestSize);
    // The equaliser records and the icon font must exist before any page is built.
    AllData::Init();
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);

    view = new MainView(ui->centralWidget);
    layout = new QStackedLayout(ui->centralWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);

    connect(view, SIGNAL(windowChange(int)), this, SLOT(windowChange(int)));
    connect(view, SIGNAL(titlePull(QPoint)), this, SLOT(titlePull(QPoint)));
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)),
            CommunicationThread::getInstance(), SLOT(Write(QByteArray,QByteArray)));
    connect(view, SIGNAL(ChangeLanguage(int)), this, SLOT(LanguageChange(int)));

    musicDialog = new MusicEQDialog(this);
    microphoneDialog = new MicrophoneEQDialog(this);
}

MainWindow::~MainWindow() { delete ui; }

void MainWindow::setTranslator(QTranslator *translator)
{
    this->translator = translator;
    useQtTexts(AllData::Language);
}

// Qt's own dialogs (file dialogs, message box buttons) speak the panel's
// language; without Qt's translation file they stay in English. Another
// language changes nothing, as it leaves the panel's own texts alone.
void MainWindow::useQtTexts(int language)
{
    if (LoadQtLanguage(&qtTexts, language))
        QCoreApplication::installTranslator(&qtTexts);
    else if (language == 1)
        QCoreApplication::removeTranslator(&qtTexts);
}

void MainWindow::windowChange(int way)
{
    switch (way) {
    case 0:
        close();
        break;
    case 1:
        showMinimized();
        break;
    case 2:
        showMaximized();
        break;
    case 3:
        showNormal();
        break;
    default:
        break;
    }
}

void MainWindow::titlePull(QPoint delta) { move(frameGeometry().topLeft() + delta); }

void MainWindow::LanguageChange(int num)
{
    LOG_HERE << "selected:" << num;
    // Installing again sends the language-change event that retranslates the pages.
    if (translator && LoadLanguage(translator, num))
        QCoreApplication::installTranslator(translator);
    useQtTexts(num);
    AllData::WriteIni(QString::fromLatin1(LanguageIni), QStringLiteral("language"), QString::number(num));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    QMessageBox box(QMessageBox::Information, QLabel::tr("系统"),
                    QLabel::tr("\n你确定要退出系统？\n"), QMessageBox::NoButton, this);
    QPushButton *ok = box.addButton(QLabel::tr("确定"), QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(QLabel::tr("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.exec();
    if (box.clickedButton() != ok) {
        event->ignore();
        return;
    }
    emit CommunicationWrite(AllData::BuildFlag(1, -1, 0), AllData::BuildData(-1, 1, 0));
    QCoreApplication::processEvents();
    waitForDisconnect();
    event->accept();
}

// Gives a link that is up a short, bounded time to put the disconnect on the
// wire: until the device's acknowledgement closes the link, at most 300 ms.
void MainWindow::waitForDisconnect()
{
    if (!CommunicationThread::getInstance()->connected)
        return;
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    connect(view, &MainView::CommunicationClose, &loop, &QEventLoop::quit);
    loop.exec();
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        view->retranslate();
    QMainWindow::changeEvent(event);
}
