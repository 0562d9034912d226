#ifndef WIDGETEVENTS_H
#define WIDGETEVENTS_H

#include <QPoint>
#include <QScrollArea>
#include <Qt>

class QLineEdit;

// Events QTest has no helper for. Each goes through QApplication::notify; a
// wheel event is marked as the operator's, so one that the widget ignores
// travels on to its parents as a real one would.
// Return whether the widget (or a parent) accepted the event.
bool sendWheel(QWidget *widget, int angleDelta, QPoint pos = QPoint(5, 5));
// Both axes, as a tilt wheel or a diagonal touchpad stroke reports them.
bool sendWheel(QWidget *widget, QPoint angleDelta, QPoint pos = QPoint(5, 5));
bool sendMouseMove(QWidget *widget, QPoint pos, Qt::MouseButtons buttons = Qt::LeftButton);
// Replaces the edit's text by typing, then finishes it with Return.
void typeInto(QLineEdit *edit, const QString &text);

// A shown scroll area whose page is taller than its view: puts a control on
// the page and tells whether a wheel over the control scrolled the page.
class ScrollPage
{
public:
    ScrollPage();
    template <class Control> Control *add()
    {
        auto *control = new Control(area.widget());
        control->setGeometry(10, 10, 150, 30);
        return control;
    }
    bool activate();  // shows the area and waits until it is the active window
    int scrolled() const;

    QScrollArea area;
};

#endif // WIDGETEVENTS_H
