#ifndef MODE_EFFECT2_H
#define MODE_EFFECT2_H

#include "effectpanelrows.h"

#include <QByteArray>
#include <QWidget>

class QSignalMapper;
namespace Ui {
class mode_effect2;
}

// Panel of effect mode 4, echo + reverb: ten parameters of one echo and the reverb.
class mode_effect2 : public QWidget
{
    Q_OBJECT

public:
    explicit mode_effect2(QWidget *parent = nullptr);
    ~mode_effect2() override;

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
    Ui::mode_effect2 *ui;
    QSignalMapper *sliderMapper;
    bool updating = false;
    EffectPanelRows rows;
};

#endif // MODE_EFFECT2_H
