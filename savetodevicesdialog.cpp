#include "savetodevicesdialog.h"
#include "ui_savetodevicesdialog.h"

SaveToDevicesDialog::SaveToDevicesDialog(int *slot, QWidget *parent)
    : QDialog(parent), ui(new Ui::SaveToDevicesDialog), slot(slot)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

SaveToDevicesDialog::~SaveToDevicesDialog() { delete ui; }

void SaveToDevicesDialog::retranslate()
{
    ui->label->setText(tr("请输入你要保存的位置 1--8"));
}

// Any text that is not a number writes 0; the slot range is not checked here.
void SaveToDevicesDialog::on_lineEdit_editingFinished()
{
    *slot = ui->lineEdit->text().toInt();
}
