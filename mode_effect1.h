#ifndef MODE_EFFECT1_H
#define MODE_EFFECT1_H

#include "effectpanelrows.h"

#include <QByteArray>
#include <QWidget>

class QSignalMapper;
namespace Ui {
class mode_effect1;
}

// Panel of effect mode 0, echo + echo: eight parameters of echoes A and B.
class mode_effect1 : public QWidget
{
    Q_OBJECT

public:
    explicit mode_effect1(QWidget *parent = nullptr);
    ~mode_effect1() override;

    void refresh();
    // Echo delay of a delay step in ms.
    static int delayMs(int step);
    // Greys out the panel: no slider moves, every value in orange.
    void disable();

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

private slots:
    void Slider_slot(int i);

private:
    Ui::mode_effect1 *ui;
    QSignalMapper *sliderMapper;
    bool updating = false;
    EffectPanelRows rows;
};

#endif // MODE_EFFECT1_H
