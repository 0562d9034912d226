#include "animationbutton.h"

#include <QPainter>
#include <QVariantAnimation>

// The animations only count 0..5 over 200 ms for the two slots. A property
// animation with no property name would write an unnamed dynamic property on
// the widget at every step, so they animate no property at all.
static QVariantAnimation *makeGrowthAnimation()
{
    auto *animation = new QVariantAnimation;
    animation->setStartValue(0);
    animation->setEndValue(5);
    animation->setDuration(200);
    return animation;
}

AnimationButton::AnimationButton(QWidget *parent)
    : QWidget(parent), enterAnimation(makeGrowthAnimation()), leaveAnimation(makeGrowthAnimation())
{
    connect(enterAnimation, SIGNAL(valueChanged(QVariant)), this, SLOT(enterImageChanged(QVariant)));
    connect(leaveAnimation, SIGNAL(valueChanged(QVariant)), this, SLOT(leaveImageChanged(QVariant)));
}

AnimationButton::~AnimationButton()
{
    delete enterAnimation;
    delete leaveAnimation;
}

void AnimationButton::setText(QString text)
{
    this->text = text;
    update();
}

void AnimationButton::setImage(QString image)
{
    this->image = image;
    const QPixmap pixmap(image);
    baseWidth = naturalWidth = pixmap.width();
    baseHeight = naturalHeight = pixmap.height();
    drawWidth = naturalWidth - 25;
    drawHeight = naturalHeight - 25;
    update();
}

void AnimationButton::enterEvent(QEvent *)
{
    baseWidth -= 25;
    baseHeight -= 25;
    enterAnimation->start();
}

void AnimationButton::leaveEvent(QEvent *)
{
    baseWidth = naturalWidth;
    baseHeight = naturalHeight;
    leaveAnimation->start();
}

void AnimationButton::enterImageChanged(QVariant index)
{
    drawWidth = baseWidth + 5 * index.toInt();
    drawHeight = baseHeight + 5 * index.toInt();
    update();
}

void AnimationButton::leaveImageChanged(QVariant index)
{
    drawWidth = baseWidth - 5 * index.toInt();
    drawHeight = baseHeight - 5 * index.toInt();
    update();
}

void AnimationButton::paintEvent(QPaintEvent *)
{
    if (image.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPixmap pixmap(image);
    if (!pixmap.isNull())
        pixmap = pixmap.scaled(drawWidth, drawHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Placed by the box, not by the scaled image, so the image stays put while it grows.
    const int cx = (width() - 1) / 2;
    const int cy = (height() - 1) / 2;
    painter.drawPixmap(cx - drawWidth / 2, cy - drawHeight / 2 - 10, pixmap);
    painter.drawText(QRect(0, height() - 20, width(), 20), Qt::AlignCenter, text);
}
