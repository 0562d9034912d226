#include "title.h"
#include "ui_title.h"

#include "alldata.h"
#include "communicationthread.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>

namespace {
const QSize ButtonIconSize(20, 15);

void setFlatIcon(QPushButton *button, const QIcon &icon, const QSize &size)
{
    button->setIcon(icon);
    button->setIconSize(size);
    button->setFlat(true);
}
} // namespace

Title::Title(QWidget *parent)
    : QWidget(parent), ui(new Ui::Title), minIcon(QStringLiteral(":/Image/img/white_min.png")),
      maxIcon(QStringLiteral(":/Image/img/white_max.png")),
      closeIcon(QStringLiteral(":/Image/img/white_close.png")),
      restoreIcon(QStringLiteral(":/Image/img/white_restore.png")),
      logoIcon(QStringLiteral(":/Image/img/LogoIco.ico"))
{
    ui->setupUi(this);
    // The form does not connect slots by name (see CMakeLists.txt): the two
    // pushButton_title1 slots name a button the bar does not have, and the lookup
    // would warn about them on every start.
    connect(ui->pushButton_Min, SIGNAL(clicked()), this, SLOT(on_pushButton_Min_clicked()));
    connect(ui->pushButton_Max, SIGNAL(clicked()), this, SLOT(on_pushButton_Max_clicked()));
    connect(ui->pushButton_Close, SIGNAL(clicked()), this, SLOT(on_pushButton_Close_clicked()));
    connect(ui->pushButton_Img, SIGNAL(execClose()), this, SLOT(on_pushButton_Close_clicked()));
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)),
            CommunicationThread::getInstance(), SLOT(Write(QByteArray,QByteArray)));

    setFlatIcon(ui->pushButton_Min, minIcon, ButtonIconSize);
    setFlatIcon(ui->pushButton_Max, maxIcon, ButtonIconSize);
    setFlatIcon(ui->pushButton_Close, closeIcon, ButtonIconSize);
    setFlatIcon(ui->pushButton_Img, logoIcon, QSize(23, 17));

    ui->label->setText(AllData::EarlierBuild ? tr("Mel_vox_CH_V3.4") : tr("Mel_vox_CH_VH3.4"));
}

Title::~Title() { delete ui; }

void Title::on_pushButton_Min_clicked() { emit windowChange(1); }

void Title::on_pushButton_Max_clicked()
{
    if (AllData::WindowState == 3) {
        emit windowChange(2);
        AllData::WindowState = 2;
        setFlatIcon(ui->pushButton_Max, restoreIcon, ButtonIconSize);
    } else if (AllData::WindowState == 2) {
        emit windowChange(3);
        AllData::WindowState = 3;
        setFlatIcon(ui->pushButton_Max, maxIcon, ButtonIconSize);
    }
}

void Title::on_pushButton_Close_clicked() { emit windowChange(0); }

void Title::on_pushButton_title1_clicked()
{
    pressed = true;
    rememberCursor(QCursor::pos());
}

void Title::on_pushButton_title1_released() { pressed = false; }

void Title::rememberCursor(const QPoint &global)
{
    lastX = global.x();
    lastY = global.y();
}

void Title::mousePressEvent(QMouseEvent *event)
{
    pressed = true;
    rememberCursor(event->globalPos());
}

void Title::mouseReleaseEvent(QMouseEvent *) { pressed = false; }

void Title::mouseDoubleClickEvent(QMouseEvent *) { on_pushButton_Max_clicked(); }

// The window follows in jumps once the pointer is a drag distance away from
// the point of the last jump, so a click with a shaky hand does not move it.
void Title::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressed)
        return;
    const QPoint delta = event->globalPos() - QPoint(lastX, lastY);
    if (delta.manhattanLength() <= QApplication::startDragDistance())
        return;
    emit titlePull(delta);
    rememberCursor(event->globalPos());
}
