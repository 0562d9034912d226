/*
 * Declares the centre output page, which keeps its two volumes and effect switch in step with
 * AllData and the device.
 */
#ifndef CENTREOUT_H
#define CENTREOUT_H

#include <QSignalMapper>
#include <QWidget>

class QLineEdit;
class QSlider;
namespace Ui {
class CentreOut;
}

// Centre output: music and microphone volumes as plain numbers, and the effect switch.
class CentreOut : public QWidget
{
    Q_OBJECT

public:
    explicit CentreOut(QWidget *parent = nullptr);
    ~CentreOut() override;

    void retranslate();
    void refresh();
    QSlider *getSlider(int index) const;
    QLineEdit *getEdit(int index) const;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

private slots:
    void Edit_slot(int id);
    void Slider_slot(int id);
    void OnOffCheckedChanged_slot(bool checked);

private:
    void send(int item, int value);

    Ui::CentreOut *ui;
    QSignalMapper sliderMapper;
    QSignalMapper editMapper;
    // True only inside Edit_slot.
    bool editing = false;
    // True only inside refresh; send ignores every call while it is set.
    bool updating = false;
};

#endif // CENTREOUT_H
