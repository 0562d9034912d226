#include "mylineedit.h"

#include "wheeldelta.h"

#include <QKeyEvent>

MyLineEdit::MyLineEdit(QWidget *parent) : QLineEdit(parent)
{
    // Connected before any page handler, so an accepted text is noted first and a
    // handler that rewrites it is noted after.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!isModified())
            valueText = text();
    });
    connect(this, &QLineEdit::editingFinished, this, [this] { valueText = text(); });
}

void MyLineEdit::restoreUnacceptedText()
{
    if (validator() && !hasAcceptableInput())
        setText(valueText);
}

void MyLineEdit::focusInEvent(QFocusEvent *event)
{
    focused = true;
    QLineEdit::focusInEvent(event);
    emit InSelected();
}

void MyLineEdit::focusOutEvent(QFocusEvent *event)
{
    focused = false;
    QLineEdit::focusOutEvent(event);
    // A menu of the edit's own takes the focus without ending the editing.
    if (event->reason() != Qt::PopupFocusReason)
        restoreUnacceptedText();
    emit OutSelected();
}

// Never passed on, so a wheel over an edit never scrolls the page behind it.
void MyLineEdit::wheelEvent(QWheelEvent *event)
{
    const int delta = wheelDelta(event);
    if (focused && delta > 0)
        emit IswheelTo();
    else if (focused && delta < 0)
        emit IswheelDown();
    event->accept();
}

// The navigation keys step values on the pages; they never move the cursor.
void MyLineEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Home: emit keyPressHome(); break;
    case Qt::Key_End: emit keyPressEnd(); break;
    case Qt::Key_Left: emit keyPressLeft(); break;
    case Qt::Key_Up: emit keyPressTo(); break;
    case Qt::Key_Right: emit keyPressRight(); break;
    case Qt::Key_Down: emit keyPressDown(); break;
    case Qt::Key_PageUp: emit keyPressPgUp(); break;
    case Qt::Key_PageDown: emit keyPressPgDn(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QLineEdit::keyPressEvent(event);
        restoreUnacceptedText();
        break;
    default: QLineEdit::keyPressEvent(event); break;
    }
}
