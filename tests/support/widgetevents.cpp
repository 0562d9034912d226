/*
 * Builds wheel and mouse-move events by hand and delivers them to widgets, types into line edits
 * with QTest key clicks, and sets up a scroll area whose page is taller than its view. Each sender
 * returns the event's accepted flag after delivery. A ScrollPage is activated first; scrolled then
 * reads how far the view has moved.
 */
#include "widgetevents.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

bool sendWheel(QWidget *widget, int angleDelta, QPoint pos)
{
    // A single number is a vertical step; 120 is one notch in Qt's eighths of a degree.
    return sendWheel(widget, QPoint(0, angleDelta), pos);
}

bool sendWheel(QWidget *widget, QPoint angleDelta, QPoint pos)
{
    QWheelEvent event(pos, widget->mapToGlobal(pos), QPoint(), angleDelta, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Qt passes only a spontaneous (operator's) wheel event on to the parents;
    // sendEvent would clear the mark, so notify directly as QTest does.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(widget, &event);
    // Read after notify returns, so a parent that took the event counts too.
    return event.isAccepted();
}

bool sendMouseMove(QWidget *widget, QPoint pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    // Selecting everything before Delete clears the old text, so the typed text replaces it.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

ScrollPage::ScrollPage()
{
    auto *page = new QWidget;
    page->setFixedSize(200, 2000);
    // The area takes ownership of the page, so the bare new needs no delete.
    area.setWidget(page);
    area.resize(240, 200);
}

bool ScrollPage::activate()
{
    area.show();
    QApplication::setActiveWindow(&area);
    return QTest::qWaitForWindowActive(&area);
}

int ScrollPage::scrolled() const
{
    // In pixels, 0 at the top; the 2000-pixel page leaves 1800 to scroll.
    return area.verticalScrollBar()->value();
}
