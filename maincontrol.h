#ifndef MAINCONTROL_H
#define MAINCONTROL_H

#include "alldata.h"

#include <QSignalMapper>
#include <QVector>
#include <QWidget>

#include <memory>
#include <optional>

class MyLineEdit;
class PromptDialog;
class QPushButton;
class QSlider;
class SaveToDevicesDialog;
class SystemControl;

namespace Ui {
class MainControl;
}

// The panel at the left of the main view: language, connect button and link
// status, the eight effect-mode presets, the parameter-file actions, the system
// settings, and the music, microphone and effect volumes with their mutes.
class MainControl : public QWidget
{
    Q_OBJECT

public:
    explicit MainControl(QWidget *parent = nullptr);
    ~MainControl() override;

    void retranslate();
    void refresh();
    // The device answered the preset recall with its whole set.
    void presetConfirmed();
    // The link failed before it did: the preset it last confirmed is current again.
    void presetGivenUp();
    // The device's acknowledgement of a parameter-file upload (0x35 0x82 0x13 0xC4).
    void uploadAcknowledged();
    // The system settings dialog: a window of its own, so none of the panel's children.
    SystemControl *systemSettings() const { return systemControl.get(); }

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);
    void CommunicationStart(int tyle);
    void refreshData();
    void ChangeLanguage(int language);

private slots:
    void on_pushButton_conn_clicked();
    void on_pushButton_save_clicked();
    void on_pushButton_outDevice_clicked();
    void on_pushButton_systemSet_clicked();
    void button_volume_slot(int id);
    void Slider_slot(int id);
    void Edit_slot(int id);
    void Max_VOL_Change(int id);
    void button_mode_slot(int mode);
    void on_pushButton_ChEn_clicked();
    void setFontSize();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // The parameter file to write (saving) or to read; empty when cancelled.
    virtual QString askFileName(bool saving);

private:
    void setMuteGlyph(int id, int volume);
    void showVolume(int id);
    void markMode();
    void sendVolume(int id);
    void setActionTexts();
    bool linkUp() const;
    void showMessage(const QString &title, const QString &text, int type);
    void showOffline(const QString &title);
    void saveParameterFile(const QString &name);
    void loadParameterFile(const QString &name);

    Ui::MainControl *ui;
    std::unique_ptr<SystemControl> systemControl;
    QSignalMapper modeMapper;
    QSignalMapper muteMapper;
    QSignalMapper sliderMapper;
    QSignalMapper editMapper;
    SaveToDevicesDialog *slotDialog;
    bool editing = false;
    bool updating = false;
    bool adjustingMaximum = false;
    int remembered[3] = {0, 0, 0};
    // While a recall waits for the device: the preset it had confirmed before.
    std::optional<int> confirmedMode;
    int slotNumber = 0;
    // While an upload waits for the device's acknowledgement: the values its
    // settling held.
    std::optional<QVector<HeldValue>> pendingUpload;
    PromptDialog *prompt;
    QSlider *sliders[3];
    MyLineEdit *edits[3];
    QPushButton *muteButtons[3];
    QPushButton *modeButtons[8];
};

#endif // MAINCONTROL_H
