/*
 * Keeps a list of strings with a current index and value. It paints the current entry centred
 * between two guide lines, with its neighbours one row away. A drag shifts the painting by
 * dragOffset, and paintEvent rolls the current entry on once the offset reaches a row. On release
 * a click may step the drum, then settle() decides where it rests. Setters go through makeCurrent,
 * which emits both change signals. Drag reports are sent directly and deduplicated against a
 * file-level index that every tumbler shares.
 */
#include "tumbler.h"

#include "setifchanged.h"
#include "wheeldelta.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QtMath>

namespace {

// The index last reported while dragging, common to every tumbler.
int lastDragReport = -1;

} // namespace

Tumbler::Tumbler(QWidget *parent) : QWidget(parent)
{
    // The default list is "1" to "12". currentIndex keeps its initial 0, which matches first().
    for (int i = 1; i <= 12; ++i)
        listValue << QString::number(i);
    currentValue = listValue.first();
    setFont(QFont("Arial", 8));
}

QSize Tumbler::sizeHint() const
{
    return QSize(50, 150);
}

QSize Tumbler::minimumSizeHint() const
{
    return QSize(10, 10);
}

void Tumbler::setListValue(QStringList listValue)
{
    // An empty list is ignored, so listValue stays non-empty and first() and at() of the current
    // index remain valid.
    if (listValue.isEmpty())
        return;
    this->listValue = listValue;
    // At most one makeCurrent runs between these two calls. If index 0 was already current, the
    // value call updates the value; otherwise the index call does, and the value call then sees no
    // change.
    setCurrentIndex(0);
    setCurrentValue(listValue.first());
    update();
}

void Tumbler::setCurrentIndex(int currentIndex)
{
    // An index off the list would leave no entry to show.
    if (currentIndex < 0 || currentIndex > lastIndex() || currentIndex == this->currentIndex)
        return;
    makeCurrent(currentIndex);
}

void Tumbler::setCurrentValue(QString currentValue)
{
    // indexOf returns the first match, so when strings repeat, only the first copy can be chosen
    // by value.
    if (!listValue.contains(currentValue) || currentValue == this->currentValue)
        return;
    makeCurrent(listValue.indexOf(currentValue));
}

void Tumbler::makeCurrent(int index)
{
    currentIndex = index;
    currentValue = listValue.at(index);
    // Both signals go out on every programmatic change, index first.
    emit currentIndexChanged(currentIndex);
    emit currentValueChanged(currentValue);
    update();
}

void Tumbler::setHorizontal(bool horizontal)
{
    if (setIfChanged(this->horizontal, horizontal))
        update();
}

void Tumbler::setClickEnable(bool clickEnable)
{
    if (setIfChanged(this->clickEnable, clickEnable))
        update();
}

void Tumbler::setForeground(QColor foreground)
{
    if (setIfChanged(this->foreground, foreground))
        update();
}

void Tumbler::setBackground(QColor background)
{
    if (setIfChanged(this->background, background))
        update();
}

void Tumbler::setLineColor(QColor lineColor)
{
    if (setIfChanged(this->lineColor, lineColor))
        update();
}

void Tumbler::setTextColor(QColor textColor)
{
    if (setIfChanged(this->textColor, textColor))
        update();
}

int Tumbler::length() const
{
    return horizontal ? width() : height();
}

int Tumbler::coordinate(const QMouseEvent *event) const
{
    return qRound(horizontal ? event->localPos().x() : event->localPos().y());
}

void Tumbler::mousePressEvent(QMouseEvent *event)
{
    pressed = true;
    // A press only records where it happened; nothing is repainted.
    pressPos = coordinate(event);
}

void Tumbler::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressed || listValue.size() < 2)
        return;
    const int pos = coordinate(event);
    const int index = listValue.indexOf(currentValue);
    // The drum does not turn past either end of the list.
    if (index == 0 && pos >= pressPos)
        return;
    if (index == lastIndex() && pos <= pressPos)
        return;
    // The offset is capped at one row either way. For a height of 150 (row 50), a press at 100 and
    // a move to 170 give 50. The paint then rolls back one entry, moves pressPos to 150 and resets
    // the offset to 0.
    dragOffset = qBound(-row(), pos - pressPos, row());
    // The index reported is the one from before this move's paint rolls on. lastDragReport is not
    // reset in this file, so a drag back onto an index already reported by any tumbler emits
    // nothing.
    if (index != lastDragReport) {
        lastDragReport = index;
        emit currentIndexChanged(index);
        emit currentValueChanged(listValue.at(index));
    }
    update();
}

void Tumbler::mouseReleaseEvent(QMouseEvent *event)
{
    if (!pressed)
        return;
    pressed = false;
    releasePos = coordinate(event);
    if (listValue.size() < 2)
        return;
    // A click needs release and press at the same pixel along the drum. Because paintEvent can
    // move pressPos, a drag that returns to its start may still not count as a click.
    if (clickEnable && releasePos == pressPos)
        stepClicked(releasePos);
    // settle() runs after a click step too, using the text position from the last paint.
    settle();
}

void Tumbler::stepClicked(int position)
{
    const int len = length();
    // Thirds of the length: for 150, a click at 50 or less steps back, and a click at 100 or more
    // steps forward.
    if (position <= len / 3 && currentIndex > 0) {
        setCurrentIndex(currentIndex - 1);
        emit clicked();
    } else if (position >= 2 * len / 3 && currentIndex < lastIndex()) {
        setCurrentIndex(currentIndex + 1);
        emit clicked();
    }
}

// A drag toward the next entry always lands on it; one toward the previous entry
// only once the text has moved by half its own size.
void Tumbler::settle()
{
    const int middle = length() / 2;
    // dragOffset is cleared only when a branch fires. A small positive offset whose text has not
    // reached the middle stays, and the drum remains painted off centre.
    if (dragOffset < 0 && currentTextPos <= middle) {
        dragOffset = 0;
        setCurrentIndex(qMin(currentIndex + 1, lastIndex()));
    } else if (dragOffset >= 0 && currentTextPos >= middle) {
        dragOffset = 0;
        setCurrentIndex(qMax(currentIndex - 1, 0));
    }
}

void Tumbler::wheelEvent(QWheelEvent *event)
{
    if (wheelIsHorizontal(event))
        return;
    // Whole notches only: an event without a turn, or part of a notch, moves nothing.
    const int delta = wheelDelta(event);
    const int index = currentIndex - delta / 120;
    // A positive turn moves toward the start: delta 240 at index 5 gives 3. The clamp chosen
    // matches the end the turn heads for.
    setCurrentIndex(delta >= 120 ? qMax(index, 0) : qMin(index, lastIndex()));
}

void Tumbler::paintEvent(QPaintEvent *)
{
    if (listValue.size() < 2)
        return;
    const int step = row();

    // A drag of a whole row rolls the drum on by one entry.
    int index = listValue.indexOf(currentValue);
    // The roll happens here, during painting, and writes currentIndex and currentValue directly
    // rather than through makeCurrent, so it emits no signal.
    if (dragOffset >= step && index > 0) {
        pressPos += step;
        dragOffset -= step;
        --index;
    }
    if (dragOffset <= -step && index < lastIndex()) {
        pressPos -= step;
        dragOffset += step;
        ++index;
    }
    currentIndex = index;
    currentValue = listValue.at(index);

    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRect(rect());

    const int w = width();
    const int h = height();
    painter.setPen(QPen(lineColor, 3, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    if (horizontal) {
        // Two guide lines at one and two thirds of the length mark the middle row.
        painter.drawLine(w / 3, 10, w / 3, h - 10);
        painter.drawLine(2 * (w / 3), 10, 2 * (w / 3), h - 10);
    } else {
        painter.drawLine(10, h / 3, w - 10, h / 3);
        painter.drawLine(10, 2 * (h / 3), w - 10, 2 * (h / 3));
    }

    currentTextPos = drawEntry(painter, currentValue, dragOffset, textColor);
    if (index > 0)
        drawEntry(painter, listValue.at(index - 1), dragOffset - step, foreground);
    if (index < lastIndex())
        drawEntry(painter, listValue.at(index + 1), dragOffset + step, foreground);
}

// Entries shrink with their distance from the middle. Returns the box's near
// edge, by which the release decides where the drum settles.
int Tumbler::drawEntry(QPainter &painter, const QString &text, int displacement, const QColor &color)
{
    QFont font;
    // For a length of 150, the centred entry gets 150/8 = 18 px and a neighbour one row (50) away
    // gets 12 px. qMax keeps the size at 1 or more.
    font.setPixelSize(qMax(1, (length() - qAbs(displacement)) / 8));
    painter.setFont(font);
    painter.setPen(color);
    const QFontMetrics metrics(font);
    QRect box;
    if (horizontal) {
        const int textWidth = metrics.horizontalAdvance(text);
        box = QRect(displacement + width() / 2 - textWidth / 2, 0, textWidth, height());
    } else {
        const int lineHeight = metrics.height();
        box = QRect(0, displacement + height() / 2 - lineHeight / 2, width(), lineHeight);
    }
    painter.drawText(box, Qt::AlignCenter, text);
    return horizontal ? box.left() : box.top();
}
