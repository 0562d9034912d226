#ifndef HSLIDER_H
#define HSLIDER_H

#include <QSlider>

// Parameter slider of the pages: the wheel moves it by one unit, and only
// while it has the focus, so a page never changes under a scrolling wheel.
class HSlider : public QSlider
{
    Q_OBJECT

public:
    explicit HSlider(QWidget *parent = nullptr);

signals:
    void InSelected();
    void OutSelected();
    void keyPressLeft();
    void keyPressRight();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool focused = false;
};

#endif // HSLIDER_H
