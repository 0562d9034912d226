/*
 * Declares the music page. The slots named on_<object>_<signal> are connected by name when setupUi
 * runs, and the others are connected in the constructor.
 */
#ifndef MUSIC_H
#define MUSIC_H

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QWidget>

class QPushButton;
class QSignalMapper;
namespace Ui {
class Music;
}

// Music channel page: music source, output limit, exciter and key.
class Music : public QWidget
{
    Q_OBJECT

public:
    explicit Music(QWidget *parent = nullptr);
    ~Music() override;

    void refresh();
    void retranslate();

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

private slots:
    void button_input_slot(int id);
    void on_horizontalSlider_valueChanged(int value);
    void on_lineEdit_editingFinished();
    void OnOffCheckedChanged_slot(bool on);
    void on_pushButton_Failing_Tone_clicked();
    void on_pushButton_Normal_Tone_clicked();
    void on_pushButton_Raising_Tone_clicked();

private:
    QList<QPushButton *> inputButtons() const;
    // Flat, normal and sharp, in this order.
    QList<QPushButton *> keyButtons() const;
    void chooseKey(int step, int button);
    void send(int group, int item, int value);

    Ui::Music *ui;
    QSignalMapper *inputMapper;
    // Set by refresh(), so that loaded values are shown but not sent to the device.
    bool updating = false;
    // These hold the last flat and last sharp steps chosen, or -1 when there is none. refresh()
    // sets them from the device key, and the normal button resets them.
    int flatMemory = -1;
    int sharpMemory = -1;
    QStringList keyNames;
};

#endif // MUSIC_H
