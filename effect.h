#ifndef EFFECT_H
#define EFFECT_H

#include <QByteArray>
#include <QList>
#include <QWidget>

class HSlider;
class MyLineEdit;
class QPushButton;
class QSignalMapper;
class QStackedLayout;
class mode_effect1;
class mode_effect2;
namespace Ui {
class Effect;
}

// Effect channel page: the effect mode with its panel, and the low and high cuts
// of the echo and the reverb.
class Effect : public QWidget
{
    Q_OBJECT

public:
    explicit Effect(QWidget *parent = nullptr);
    ~Effect() override;

    void refresh();
    void retranslate();
    // Cut ids 0 reverb low, 1 reverb high, 2 echo low, 3 echo high; null otherwise.
    HSlider *slider(int id) const;
    MyLineEdit *edit(int id) const;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

private slots:
    void button_mode_slot(int mode);
    void Edit_slot(int id);
    void Slider_slot(int id);

private:
    void showMode(int mode);
    void refreshShownPanel();
    void showCut(int id);
    void sendCut(int id);

    Ui::Effect *ui;
    QStackedLayout *panelLayout;
    mode_effect1 *echoPanel;
    mode_effect2 *echoReverbPanel;
    QSignalMapper *modeMapper;
    QSignalMapper *sliderMapper;
    QSignalMapper *editMapper;
    bool editing = false;
    bool updating = false;
};

#endif // EFFECT_H
