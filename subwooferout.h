#ifndef SUBWOOFEROUT_H
#define SUBWOOFEROUT_H

#include <QSignalMapper>
#include <QWidget>

class QLineEdit;
class QSlider;
namespace Ui {
class SubwooferOut;
}

// Subwoofer output: low and high cut (also the chart's cut handles), two volumes in dB, phase.
class SubwooferOut : public QWidget
{
    Q_OBJECT

public:
    // Set by the page host while it moves a cut slider to follow the chart.
    bool sliderHold = false;

    explicit SubwooferOut(QWidget *parent = nullptr);
    ~SubwooferOut() override;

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
    void showCut(int id, int index);
    void send(int item, int value);

    Ui::SubwooferOut *ui;
    QSignalMapper sliderMapper;
    QSignalMapper editMapper;
    bool editing = false;
    bool updating = false;
};

#endif // SUBWOOFEROUT_H
