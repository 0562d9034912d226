#ifndef REAROUTFORM_H
#define REAROUTFORM_H

#include <QSignalMapper>
#include <QWidget>

class QLineEdit;
class QSlider;
namespace Ui {
class RearOutForm;
}

// Rear output: the rear volume in dB. Its phase row is built but hidden.
class RearOutForm : public QWidget
{
    Q_OBJECT

public:
    explicit RearOutForm(QWidget *parent = nullptr);
    ~RearOutForm() override;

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

    Ui::RearOutForm *ui;
    QSignalMapper sliderMapper;
    QSignalMapper editMapper;
    bool editing = false;
    bool updating = false;
    // Set while the edit handler itself takes the focus away, so that the edit's
    // second report of the same entry is ignored.
    bool skipReport = false;
};

#endif // REAROUTFORM_H
