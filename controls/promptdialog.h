#ifndef PROMPTDIALOG_H
#define PROMPTDIALOG_H

#include <QDialog>

namespace Ui {
class PromptDialog;
}

// The program's message box. Type 0: error icon and OK; 1: device icon and OK;
// 2: error icon, Cancel and OK. exec() returns 1 for OK.
class PromptDialog : public QDialog
{
    Q_OBJECT

public:
    PromptDialog(QString title, QString text, int type, QWidget *parent = nullptr);
    ~PromptDialog() override;

    void setMessage(QString title, QString text, int type);
    void retranslate();

public slots:
    int exec() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void moveTo(QWidget *parent);

    Ui::PromptDialog *ui;
};

#endif // PROMPTDIALOG_H
