/*
 * Declares the gauge widget and two free helpers that do its pointer and wheel arithmetic without
 * a widget. The value lives in minValue..maxValue, the setters repaint on a change, and
 * valueChanged reports the value as an int whenever setValue or a range change moves it.
 * startAngle and endAngle cut a free sector around six o'clock, while hover, the two radii and the
 * animation hold the enter and leave effect.
 */
#ifndef GAUGEPROGRESSBAR_H
#define GAUGEPROGRESSBAR_H

#include <QColor>
#include <QVariant>
#include <QWidget>

#include <optional>

class QPropertyAnimation;

// Value under the point pos of a gauge drawn in a widget of the given size, read
// clockwise from six o'clock; outside the range when pos lies in the free sector,
// none when the scale has no extent.
std::optional<double> gaugeValueAt(QPoint pos, QSize size, double minValue, double maxValue, int startAngle,
                                   int endAngle);
// The value one wheel step up or down; on the range 20..20000 Hz a step is one frequency index.
double gaugeWheelValue(double value, double minValue, double maxValue, bool up);

// A round gauge: the value as a ring segment around an inner disc, with an
// optional pointer and readout. Pressing, dragging and the wheel set the value.
class GaugeProgressBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double minValue READ getMinValue WRITE setMinValue)
    Q_PROPERTY(double maxValue READ getMaxValue WRITE setMaxValue)
    Q_PROPERTY(double value READ getValue WRITE setValue)
    Q_PROPERTY(int precision READ getPrecision WRITE setPrecision)
    Q_PROPERTY(int startAngle READ getStartAngle WRITE setStartAngle)
    Q_PROPERTY(int endAngle READ getEndAngle WRITE setEndAngle)
    Q_PROPERTY(QColor bgColor READ getBgColor WRITE setBgColor)
    Q_PROPERTY(QColor progressColor READ getProgressColor WRITE setProgressColor)
    Q_PROPERTY(QColor progressBgColor READ getProgressBgColor WRITE setProgressBgColor)
    Q_PROPERTY(QColor circleColorStart READ getCircleColorStart WRITE setCircleColorStart)
    Q_PROPERTY(QColor circleColorEnd READ getCircleColorEnd WRITE setCircleColorEnd)
    Q_PROPERTY(QColor textColor READ getTextColor WRITE setTextColor)
    Q_PROPERTY(bool showPointer READ getShowPointer WRITE setShowPointer)
    Q_PROPERTY(bool showValue READ getShowValue WRITE setShowValue)
    Q_PROPERTY(PointerStyle pointerStyle READ getPointerStyle WRITE setPointerStyle)

public:
    // Selects the shape that drawPointer rotates into place: a disc near the inner edge, a needle
    // with a hub, that needle with a centre line, or a small triangle at the rim.
    enum PointerStyle {
        PointerStyle_Circle = 0,
        PointerStyle_Indicator = 1,
        PointerStyle_IndicatorR = 2,
        PointerStyle_Triangle = 3
    };
    // Registers the names with the meta-object system so the pointerStyle property can use them.
    Q_ENUM(PointerStyle)

    explicit GaugeProgressBar(QWidget *parent = nullptr);

    double getMinValue() const { return minValue; }
    double getMaxValue() const { return maxValue; }
    double getValue() const { return value; }
    int getPrecision() const { return precision; }
    int getStartAngle() const { return startAngle; }
    int getEndAngle() const { return endAngle; }
    QColor getBgColor() const { return bgColor; }
    QColor getProgressColor() const { return progressColor; }
    QColor getProgressBgColor() const { return progressBgColor; }
    QColor getCircleColorStart() const { return circleColorStart; }
    QColor getCircleColorEnd() const { return circleColorEnd; }
    QColor getTextColor() const { return textColor; }
    bool getShowPointer() const { return showPointer; }
    bool getShowValue() const { return showValue; }
    PointerStyle getPointerStyle() const { return pointerStyle; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Emitted only from storeValue, with the value cut to int.
    void valueChanged(int value);

private slots:
    // Gives the radius animation a random easing curve type.
    void setEasingCurve();
    void updateRadius(QVariant radius);

public slots:
    // Ignores a range whose minimum is not below its maximum; the current value is pulled into a
    // new range.
    void setRange(double minValue, double maxValue);
    void setRange(int minValue, int maxValue);
    void setMinValue(double minValue);
    void setMaxValue(double maxValue);
    // Ignores values outside the range and the current value.
    void setValue(double value);
    void setValue(int value);
    void setPrecision(int precision);
    // startAngle is the number of degrees clockwise from six o'clock where the scale starts;
    // endAngle is the gap left before six o'clock again.
    void setStartAngle(int startAngle);
    void setEndAngle(int endAngle);
    void setBgColor(QColor bgColor);
    void setProgressColor(QColor progressColor);
    void setProgressBgColor(QColor progressBgColor);
    void setCircleColorStart(QColor circleColorStart);
    void setCircleColorEnd(QColor circleColorEnd);
    void setTextColor(QColor textColor);
    void setShowPointer(bool showPointer);
    void setShowValue(bool showValue);
    void setPointerStyle(PointerStyle pointerStyle);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setValueAt(QPoint pos);
    void storeValue(double value);
    void restartRadiusAnimation(bool hover);
    // Returns 0 when the two angles together reach 360.
    double scaleDegrees() const;
    double fraction() const;
    void drawRing(QPainter &painter);
    void drawDiscs(QPainter &painter);
    void drawPointer(QPainter &painter);
    void drawValue(QPainter &painter);

    double minValue = 0;
    double maxValue = 100;
    double value = 0;
    int precision = 0;
    // With both angles at 0, the scale is a full circle that starts and ends at six o'clock.
    int startAngle = 0;
    int endAngle = 0;
    QColor bgColor{30, 30, 30};
    QColor progressColor{100, 184, 255};
    QColor progressBgColor{50, 50, 50};
    QColor circleColorStart{80, 80, 80};
    QColor circleColorEnd{50, 50, 50};
    QColor textColor{200, 200, 200};
    bool showPointer = true;
    bool showValue = false;
    PointerStyle pointerStyle = PointerStyle_Circle;

    // True between enter and leave; it picks the direction in updateRadius.
    bool hover = false;
    // These start at the values of the not-hovered end of the animation, step 10.
    int coverRadius = 85;
    int innerRadius = 80;
    // A child of the widget, created in the constructor and restarted on each enter and leave.
    QPropertyAnimation *radiusAnimation;
    // Set by a press and cleared on release; drags set the value only while it is true.
    bool pressed = false;
};

#endif // GAUGEPROGRESSBAR_H
