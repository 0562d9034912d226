#ifndef MICROPHONEEQDIALOG_H
#define MICROPHONEEQDIALOG_H

#include <QDialog>

namespace Ui {
class MicrophoneEQDialog;
}

// Placeholder of a microphone equaliser window: built by the main window, never shown.
class MicrophoneEQDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MicrophoneEQDialog(QWidget *parent = nullptr);
    ~MicrophoneEQDialog() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Ui::MicrophoneEQDialog *ui;
};

#endif // MICROPHONEEQDIALOG_H
