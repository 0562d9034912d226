#ifndef VUMETER_H
#define VUMETER_H

#include "levelmeterwidget.h"

// A stereo pair of vertical level bars, captioned "L" and "R".
class Vumeter : public LevelMeterWidget
{
    Q_OBJECT

public:
    explicit Vumeter(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif // VUMETER_H
