#ifndef MYLINEEDIT_H
#define MYLINEEDIT_H

#include <QLineEdit>

// Number edit of the pages: reports focus changes, turns the wheel into two
// signals while it has the focus and the eight navigation keys into signals.
// With a validator, editing that ends (Return, Enter, focus lost) on a text the
// validator does not accept puts back the value the edit showed before.
class MyLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit MyLineEdit(QWidget *parent = nullptr);

signals:
    void InSelected();
    void OutSelected();
    void IswheelTo();
    void IswheelDown();
    void keyPressTo();
    void keyPressDown();
    void keyPressPgUp();
    void keyPressPgDn();
    void keyPressHome();
    void keyPressEnd();
    void keyPressLeft();
    void keyPressRight();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void restoreUnacceptedText();

    bool focused = false;
    // Set by the program, or typed and accepted.
    QString valueText;
};

#endif // MYLINEEDIT_H
