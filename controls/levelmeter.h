#ifndef LEVELMETER_H
#define LEVELMETER_H

#include <QColor>
#include <QString>
#include <QVector>

class QWidget;

// Values, range and colours of a level meter, shared by the single and the
// stereo meter. Values always stay inside the range, also after it changes.
struct LevelMeter
{
    explicit LevelMeter(int valueDim) : valueDim(valueDim) {}

    void setLeftValue(double value);
    void setRightValue(double value);
    // A bound set past the other one swaps the range round instead of inverting it.
    void setMinValue(double value);
    void setMaxValue(double value);
    // Lit part of a bar, 0..1; an empty range lights nothing.
    double litFraction(double value) const;

    double leftValue = 0;
    double rightValue = 0;
    double minValue = 0;
    double maxValue = 100;
    int valueDim;
    QColor colorBg{60, 60, 60};
    QColor colorValue{Qt::white};
    QColor colorHigh{255, 0, 0};
    QColor colorLow{80, 255, 0};

private:
    double clamped(double value) const;
    void reclamp();
};

// One bar of a meter on the 100 x 540 canvas: its column, value and caption.
struct LevelMeterBar
{
    int x;
    int width;
    double value;
    QString caption;
};

// Draws the shaded panel with the captions, then the segmented bars, scaled to the widget.
void paintLevelMeter(QWidget *widget, const LevelMeter &meter, const QVector<LevelMeterBar> &bars);

#endif // LEVELMETER_H
