#ifndef VUMETER_H
#define VUMETER_H

#include "levelmeter.h"

#include <QWidget>

// A stereo pair of vertical level bars, captioned "L" and "R".
class Vumeter : public QWidget
{
    Q_OBJECT

public:
    explicit Vumeter(QWidget *parent = nullptr);

    double getLeftValue() const { return meter.leftValue; }
    double getRightValue() const { return meter.rightValue; }
    double getMinValue() const { return meter.minValue; }
    double getMaxValue() const { return meter.maxValue; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueLChanged(double value);
    void valueRChanged(double value);

public slots:
    void setColorBg(QColor color);
    void setColorValue(QColor color);
    void setColorHigh(QColor color);
    void setColorLow(QColor color);
    void setValueDim(int dim);
    void setLeftValue(double value);
    void setRightValue(double value);
    void setMinValue(double value);
    void setMaxValue(double value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LevelMeter meter{12};
};

#endif // VUMETER_H
