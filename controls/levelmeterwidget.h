#ifndef LEVELMETERWIDGET_H
#define LEVELMETERWIDGET_H

#include "levelmeter.h"

#include <QWidget>

// What the single and the stereo meter share: values, range, colours and the
// slots that set them. Each meter paints its own bars.
class LevelMeterWidget : public QWidget
{
    Q_OBJECT

public:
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
    LevelMeterWidget(int valueDim, QWidget *parent);

    LevelMeter meter;
};

#endif // LEVELMETERWIDGET_H
