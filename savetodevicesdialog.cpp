#include "savetodevicesdialog.h"
#include "ui_savetodevicesdialog.h"

#include "returnbutton.h"

SaveToDevicesDialog::SaveToDevicesDialog(int *slot, QWidget *parent)
    : QDialog(parent), ui(new Ui::SaveToDevicesDialog), slot(slot)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

SaveToDevicesDialog::~SaveToDevicesDialog() { delete ui; }

// Return in the edit takes the number; only a click or Space closes the dialog.
void SaveToDevicesDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    SetReturnButton(ui->buttonBox, nullptr);
}

void SaveToDevicesDialog::retranslate()
{
    ui->label->setText(tr("请输入你要保存的位置 1--8"));
}

// Any text that is not a number writes 0; the slot range is not checked here.
void SaveToDevicesDialog::on_lineEdit_editingFinished()
{
    *slot = ui->lineEdit->text().toInt();
}
