#include "promptdialog.h"
#include "ui_promptdialog.h"

#include "returnbutton.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

static const char ErrorIcon[] = "border-image: url(:/Image/img/error1.png);";
static const char DeviceIcon[] = "border-image: url(:/Image/img/devices1.png);";

// The callers translate their own texts in this context, so the buttons do too.
static QString translated(const char *text)
{
    return QCoreApplication::translate("QLabel", text);
}

PromptDialog::PromptDialog(QString title, QString text, int type, QWidget *parent)
    : QDialog(parent), ui(new Ui::PromptDialog)
{
    ui->setupUi(this);
    setFixedSize(404, 123);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    ui->label->setWordWrap(true);
    setWindowTitle(title);
    ui->label->setText(text);
    if (type == 0)
        ui->pushButton->setStyleSheet(QLatin1String(ErrorIcon));
    // The buttons' deep blue: a lighter one stood out from the grey panel at 3.2:1 only.
    ui->label->setStyleSheet(QStringLiteral("color: rgb(0, 72, 210)"));
    // 11 points at the screen's own logical resolution.
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setWeight(QFont::Normal);
    font.setPixelSize(int(QGuiApplication::primaryScreen()->logicalDotsPerInch() * 11 / 72));
    ui->label->setFont(font);
}

PromptDialog::~PromptDialog()
{
    delete ui;
}

// A type outside 0..2 changes the texts only; icon and buttons stay as they were.
void PromptDialog::setMessage(QString title, QString text, int type)
{
    setWindowTitle(title);
    ui->label->setText(text);
    QPushButton *cancel = ui->buttonBox->button(QDialogButtonBox::Cancel);
    QPushButton *ok = ui->buttonBox->button(QDialogButtonBox::Ok);
    switch (type) {
    case 0:
    case 1:
        cancel->hide();
        ok->setText(translated("确定"));
        ui->pushButton->setStyleSheet(QLatin1String(type == 0 ? ErrorIcon : DeviceIcon));
        break;
    case 2:
        cancel->show();
        cancel->setText(translated("取消"));
        ok->setText(translated("确定"));
        ui->pushButton->setStyleSheet(QLatin1String(ErrorIcon));
        break;
    default:
        break;
    }
}

// A message belongs on top of the modal window open when it comes, which may be
// another owner's (the view's restore message over the system settings): it
// borrows that window as its parent, so it is centred and stacked over it.
int PromptDialog::exec()
{
    const QPointer<QWidget> owner = parentWidget();
    QWidget *top = QApplication::activeModalWidget();
    const bool borrow = top && top != this && (!owner || owner->window() != top);
    if (borrow)
        moveTo(top);
    const QPointer<PromptDialog> alive(this);
    const int result = QDialog::exec();
    if (alive && borrow && owner)
        moveTo(owner);
    return result;
}

// A new parent's style sheet makes the button box lay out, and so show, all its
// buttons again: the Cancel of a message must stay hidden.
void PromptDialog::moveTo(QWidget *parent)
{
    QPushButton *cancel = ui->buttonBox->button(QDialogButtonBox::Cancel);
    const bool cancelHidden = cancel->isHidden();
    setParent(parent, windowFlags());
    cancel->setHidden(cancelHidden);
}

void PromptDialog::retranslate()
{
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(translated("取消"));
    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(translated("确定"));
}

// Return closes a message; a question (factory reset, for one) is answered only
// by a click or by Space, and starts on Cancel so that a stray Space does no harm.
void PromptDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QPushButton *cancel = ui->buttonBox->button(QDialogButtonBox::Cancel);
    QPushButton *ok = ui->buttonBox->button(QDialogButtonBox::Ok);
    const bool question = !cancel->isHidden();
    SetReturnButton(ui->buttonBox, question ? nullptr : ok);
    (question ? cancel : ok)->setFocus();
}
