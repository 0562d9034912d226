#ifndef SYSTEMCONTROL_H
#define SYSTEMCONTROL_H

#include <QDialog>
#include <QSignalMapper>

class HSlider;
class MyLineEdit;
class PromptDialog;

namespace Ui {
class SystemControl;
}

// Maximum and power-on volumes of the three channels, device mute, panel lock
// and the factory reset. Every change is stored and sent at once.
class SystemControl : public QDialog
{
    Q_OBJECT

public:
    explicit SystemControl(QWidget *parent = nullptr);
    ~SystemControl() override;

    void retranslate();
    void refresh();
    // Row 0..5 (maximums music, mic, effect, then their power-on values); null otherwise.
    HSlider *getSlider(int row) const;
    MyLineEdit *getEdit(int row) const;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);
    void ChangeLanguage(int language);
    void Max_VOL_Change(int row);

private slots:
    void Edit_slot(int row);
    void Slider_slot(int row);
    void MuteOnOffCheckedChanged_slot(bool checked);
    void LockOnOffCheckedChanged_slot(bool checked);
    void on_pushButton_reset_clicked();

private:
    void maximumMoved(int row);
    void powerOnMoved(int row);
    void store(int row, int value);
    void showPulledPowerOn(int row);
    void send(int row);
    void sendSetting(int item, int value);
    void setFonts();

    Ui::SystemControl *ui;
    QSignalMapper sliderMapper;
    QSignalMapper editMapper;
    PromptDialog *question;
    bool editing = false;
    bool updating = false;
    bool adjustingMaximum = false;
    bool adjustingPowerOn = false;
};

#endif // SYSTEMCONTROL_H
