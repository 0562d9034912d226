#ifndef MUSICEQDIALOG_H
#define MUSICEQDIALOG_H

#include <QDialog>

namespace Ui {
class MusicEQDialog;
}

// Placeholder of a music equaliser window: built by the main window, never shown.
class MusicEQDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MusicEQDialog(QWidget *parent = nullptr);
    ~MusicEQDialog() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Ui::MusicEQDialog *ui;
};

#endif // MUSICEQDIALOG_H
