/*
 * Draws an on/off switch whose knob offset, sliderPos, is walked toward sliderTarget by a 5 ms
 * timer. A press flips checked and emits at once. startMovement then recomputes the step and
 * target and starts the timer, and updateValue moves the knob by sliderStep on each tick until it
 * reaches or passes the target, snaps it there and stops. A resize places the knob directly at its
 * end. Painting draws either one pixmap (image style) or track, knob and text, in that order.
 */
#include "switchbutton.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

SwitchButton::SwitchButton(QWidget *parent) : QWidget(parent), timer(new QTimer(this))
{
    // width() is only the constructor-time size here; resizeEvent and startMovement compute the
    // step again.
    sliderStep = stepForWidth();
    timer->setInterval(5);
    // With ticks of 5 ms, a 100-pixel Rect switch has a knob travel of 50 and a step of 2, so it
    // arrives in 25 ticks, about 125 ms.
    connect(timer, SIGNAL(timeout()), this, SLOT(updateValue()));
    setFont(QFont(QStringLiteral("Microsoft Yahei"), 10, 75));
    update();
}

// Where the knob rests in the current state. The image style has no knob, so
// it keeps the offset it is given while on.
int SwitchButton::endOffset(int current) const
{
    if (!checked)
        return 0;
    switch (buttonStyle) {
    // The Rect knob is half the width, so a width of 101 gives a travel of 101 - 50 = 51.
    case ButtonStyle_Rect: return width() - width() / 2;
    // The knob is a circle of diameter height, so its left edge stops a full height short of the
    // right side.
    case ButtonStyle_CircleIn: return width() - height();
    // The knob is drawn at sliderPos with diameter h - space. For w 60, h 30 and space 2 the
    // offset is 32, and the 28-pixel knob ends flush at 60.
    case ButtonStyle_CircleOut: return width() - height() + space;
    case ButtonStyle_Image: break;
    }
    return current;
}

// At least one pixel per tick, or a switch under 50 pixels wide would never
// reach its end and its timer would never stop.
int SwitchButton::stepForWidth() const
{
    return qMax(1, width() / 50);
}

void SwitchButton::startMovement()
{
    sliderStep = stepForWidth();
    // Passing the old target keeps it for the image style while it is on; in every other case
    // endOffset ignores it.
    sliderTarget = endOffset(sliderTarget);
    timer->start();
}

void SwitchButton::mousePressEvent(QMouseEvent *)
{
    checked = !checked;
    // Emitted before the knob moves, so listeners already see the new state while the knob still
    // rests at the old end.
    emit checkedChanged(checked);
    startMovement();
}

void SwitchButton::updateValue()
{
    // A step can overshoot the target. The next tick then fails both tests, snaps sliderPos onto
    // the target and stops the timer.
    if (checked && sliderPos < sliderTarget) {
        sliderPos += sliderStep;
    } else if (!checked && sliderPos > sliderTarget) {
        sliderPos -= sliderStep;
    } else {
        sliderPos = sliderTarget;
        timer->stop();
    }
    update();
}

// Pages push stored values through here; it never reports, so a refresh sends nothing.
void SwitchButton::setChecked(bool checked)
{
    if (this->checked == checked)
        return;
    this->checked = checked;
    // Without animation, sliderPos and sliderTarget are left as they were; update() only repaints
    // the colours and text of the new state.
    if (animateOnSet)
        startMovement();
    else
        update();
}

void SwitchButton::setButtonStyle(ButtonStyle buttonStyle)
{
    this->buttonStyle = buttonStyle;
    update();
}

void SwitchButton::setBgColor(QColor bgColorOff, QColor bgColorOn)
{
    this->bgColorOff = bgColorOff;
    this->bgColorOn = bgColorOn;
    update();
}

void SwitchButton::setSliderColor(QColor sliderColorOff, QColor sliderColorOn)
{
    this->sliderColorOff = sliderColorOff;
    this->sliderColorOn = sliderColorOn;
    update();
}

void SwitchButton::setTextColor(QColor textColorOff, QColor textColorOn)
{
    this->textColorOff = textColorOff;
    this->textColorOn = textColorOn;
    update();
}

void SwitchButton::setText(QString textOff, QString textOn)
{
    this->textOff = textOff;
    this->textOn = textOn;
    update();
}

void SwitchButton::setImage(QString imageOff, QString imageOn)
{
    this->imageOff = imageOff;
    this->imageOn = imageOn;
    update();
}

void SwitchButton::setSpace(int space)
{
    this->space = space;
    update();
}

void SwitchButton::setRectRadius(int rectRadius)
{
    this->rectRadius = rectRadius;
    update();
}

// Until the window is first shown the resize places the knob; after this,
// setChecked slides it like a click.
void SwitchButton::ChangeBug()
{
    animateOnSet = true;
}

void SwitchButton::setFontSize(QFont font)
{
    setFont(font);
    update();
}

void SwitchButton::resizeEvent(QResizeEvent *)
{
    sliderStep = stepForWidth();
    // The knob snaps to the end for the current state with no animation. A timer that is still
    // running keeps its old sliderTarget.
    sliderPos = endOffset(sliderPos);
    update();
}

void SwitchButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (buttonStyle == ButtonStyle_Image) {
        drawImage(&painter);
        return;
    }
    // The track goes first so that the knob and text paint over it.
    drawTrack(&painter);
    drawKnob(&painter);
    drawText(&painter);
}

void SwitchButton::drawTrack(QPainter *painter)
{
    const int w = width();
    const int h = height();
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(checked ? bgColorOn : bgColorOff);
    switch (buttonStyle) {
    case ButtonStyle_Rect:
        painter->drawRoundedRect(QRect(0, 0, w, h), rectRadius, rectRadius);
        break;
    case ButtonStyle_CircleIn: {
        QPainterPath path;
        // A stadium shape: a half-circle of diameter h at each end, joined by straight top and
        // bottom edges.
        path.moveTo(h / 2, 0);
        path.arcTo(QRectF(0, 0, h, h), 90, 180);
        path.lineTo(w - h / 2, h);
        path.arcTo(QRectF(w - h, 0, h, h), 270, 180);
        path.lineTo(h / 2, 0);
        painter->drawPath(path);
        break;
    }
    case ButtonStyle_CircleOut:
        // The track is inset by space on every side, so the CircleOut knob, h - space tall,
        // overhangs it by space/2 above and below.
        painter->drawRoundedRect(QRect(space, space, w - 2 * space, h - 2 * space), rectRadius, rectRadius);
        break;
    case ButtonStyle_Image:
        break;
    }
    painter->restore();
}

void SwitchButton::drawKnob(QPainter *painter)
{
    const int w = width();
    const int h = height();
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(checked ? sliderColorOn : sliderColorOff);
    switch (buttonStyle) {
    case ButtonStyle_Rect:
        // The knob is half the width less 2*space, so at offset 0 it sits space pixels from the
        // left edge.
        painter->drawRoundedRect(QRect(sliderPos + space, space, w / 2 - 2 * space, h - 2 * space),
                                 rectRadius, rectRadius);
        break;
    case ButtonStyle_CircleIn:
        painter->drawEllipse(QRect(sliderPos + space, space, h - 2 * space, h - 2 * space));
        break;
    case ButtonStyle_CircleOut:
        painter->drawEllipse(QRect(sliderPos, space / 2, h - space, h - space));
        break;
    case ButtonStyle_Image:
        break;
    }
    painter->restore();
}

// The text stands on the side the knob has left.
void SwitchButton::drawText(QPainter *painter)
{
    const int w = width();
    const int h = height();
    painter->save();
    if (checked) {
        painter->setPen(textColorOn);
        // When on, the text fills the left part (w/2 + 2*space wide). When off, it fills the right
        // half from w/2.
        painter->drawText(QRect(0, 0, w / 2 + 2 * space, h), Qt::AlignCenter, textOn);
    } else {
        painter->setPen(textColorOff);
        painter->drawText(QRect(w / 2, 0, w / 2 - space, h), Qt::AlignCenter, textOff);
    }
    painter->restore();
}

void SwitchButton::drawImage(QPainter *painter)
{
    const QPixmap pixmap(checked ? imageOn : imageOff);
    // A path that fails to load leaves the widget unpainted, because the image style draws no
    // track.
    if (pixmap.isNull())
        return;
    painter->save();
    // Centred: a width of 41 and a pixmap 20 wide give x = 20 - 10 = 10.
    painter->drawPixmap((width() - 1) / 2 - pixmap.width() / 2, (height() - 1) / 2 - pixmap.height() / 2, pixmap);
    painter->restore();
}
