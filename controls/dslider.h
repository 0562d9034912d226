#ifndef DSLIDER_H
#define DSLIDER_H

#include <QSlider>

class QTimer;

// Gain slider of the band editor: its own wheel step, an upper limit that the
// wheel, groove presses and handle drags respect, an eased climb toward a press
// on the groove above the handle, and tick marks on both sides.
class DSlider : public QSlider
{
    Q_OBJECT
    // Lets a designer form set the limit together with the maximum.
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)

public:
    explicit DSlider(QWidget *parent = nullptr);

    void setStep(int step);
    void setMaxValue(int max);
    int maxValue() const;
    void setRange(int min, int max);

signals:
    void InSelected();
    void OutSelected();
    void keyPressLeft();
    void keyPressRight();

protected slots:
    void timerRead();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int valueAtPixel(int pixel) const;
    int axisCoordinate(const QPoint &point) const;

    int step = 1;
    int limit;
    int grabOffset = 0;
    int target = 0;
    QTimer *timer;
    int pressedControl = 0;
};

#endif // DSLIDER_H
