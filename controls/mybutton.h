#ifndef MYBUTTON_H
#define MYBUTTON_H

#include <QPushButton>

// Logo button of the title bar: a double click asks to close the window.
class MyButton : public QPushButton
{
    Q_OBJECT

public:
    explicit MyButton(QWidget *parent = nullptr);

signals:
    void execClose();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};

#endif // MYBUTTON_H
