#ifndef MICROPHONE_H
#define MICROPHONE_H

#include <QByteArray>
#include <QList>
#include <QWidget>

#include <optional>

class HSlider;
class MyLineEdit;
class QPushButton;
class QSignalMapper;
namespace Ui {
class Microphone;
}

// Input page of the microphone channel: feedback suppression, low cut and the
// hidden H-curve row of group 3.
class Microphone : public QWidget
{
    Q_OBJECT

public:
    // Set by the channel host while it moves the low-cut slider to follow the
    // chart; the host then stores, shows and sends the value itself.
    bool sliderHold = false;

    explicit Microphone(QWidget *parent = nullptr);
    ~Microphone() override;

    void retranslate();
    void refresh();
    // 0 the H-curve row, 1 the low cut; null for any other index.
    HSlider *getSlider(int index) const;
    MyLineEdit *getEdit(int index) const;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

private slots:
    void button_input_slot(int n);
    void Edit_slot(int id);
    void Slider_slot(int id);

private:
    QList<QPushButton *> feedbackButtons() const;
    std::optional<int> typedValue(int id) const;
    void take(int id, int value);
    void showLowCut();
    void showHCurve();
    void send(int item, int value);

    Ui::Microphone *ui;
    QSignalMapper *buttonMapper;
    QSignalMapper *sliderMapper;
    QSignalMapper *editMapper;
    bool editing = false;
    bool updating = false;
};

#endif // MICROPHONE_H
