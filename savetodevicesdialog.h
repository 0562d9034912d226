#ifndef SAVETODEVICESDIALOG_H
#define SAVETODEVICESDIALOG_H

#include <QDialog>

namespace Ui {
class SaveToDevicesDialog;
}

// Asks for a device memory slot and writes the typed number into an int
// that the creator owns.
class SaveToDevicesDialog : public QDialog
{
    Q_OBJECT

public:
    SaveToDevicesDialog(int *slot, QWidget *parent = nullptr);
    ~SaveToDevicesDialog() override;

    void retranslate();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_lineEdit_editingFinished();

private:
    Ui::SaveToDevicesDialog *ui;
    int *slot;
};

#endif // SAVETODEVICESDIALOG_H
