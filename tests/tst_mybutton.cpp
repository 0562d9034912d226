#include "mybutton.h"
#include "testmain.h"
#include "widgetevents.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

// A title bar stand-in that counts the moves reaching it.
class Bar : public QWidget
{
public:
    int moves = 0;

protected:
    void mouseMoveEvent(QMouseEvent *) override { ++moves; }
};

static void sendMouse(QWidget *widget, QEvent::Type type, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(5, 5), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

class tst_MyButton : public QObject
{
    Q_OBJECT

private slots:
    void doubleClick();
    void movesStopAtTheButton();
};

// The platform's order: press, release, double click, release.
void tst_MyButton::doubleClick()
{
    MyButton button;
    QSignalSpy clicked(&button, SIGNAL(clicked()));
    QSignalSpy close(&button, SIGNAL(execClose()));

    sendMouse(&button, QEvent::MouseButtonPress, Qt::LeftButton);
    sendMouse(&button, QEvent::MouseButtonRelease, Qt::NoButton);
    sendMouse(&button, QEvent::MouseButtonDblClick, Qt::LeftButton);
    sendMouse(&button, QEvent::MouseButtonRelease, Qt::NoButton);

    QCOMPARE(clicked.count(), 1);
    QCOMPARE(close.count(), 1);
}

void tst_MyButton::movesStopAtTheButton()
{
    Bar bar;
    bar.resize(200, 30);
    bar.setMouseTracking(true);
    auto *button = new MyButton(&bar);
    button->setGeometry(0, 0, 30, 30);
    button->setMouseTracking(true);

    // A plain push button would pass this on to the bar.
    sendMouseMove(button, QPoint(5, 5), Qt::NoButton);
    QCOMPARE(bar.moves, 0);

    // Pressed and dragged off the button, it stays down: no state tracking.
    sendMouse(button, QEvent::MouseButtonPress, Qt::LeftButton);
    sendMouseMove(button, QPoint(100, 5));
    QVERIFY(button->isDown());
    QCOMPARE(bar.moves, 0);
}

PANEL_TEST_MAIN(tst_MyButton)
#include "tst_mybutton.moc"
