#ifndef ONEVUMETER_H
#define ONEVUMETER_H

#include "levelmeter.h"

#include <QWidget>

// A single vertical level bar with a caption under it.
class OneVumeter : public QWidget
{
    Q_OBJECT

public:
    explicit OneVumeter(QWidget *parent = nullptr);

    double getLeftValue() const { return meter.leftValue; }
    double getRightValue() const { return meter.rightValue; }
    double getMinValue() const { return meter.minValue; }
    double getMaxValue() const { return meter.maxValue; }
    QString getText() const { return text; }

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
    void setText(QString text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LevelMeter meter{15};
    QString text = QStringLiteral("Text");
};

#endif // ONEVUMETER_H
