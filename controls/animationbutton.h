#ifndef ANIMATIONBUTTON_H
#define ANIMATIONBUTTON_H

#include <QVariant>
#include <QWidget>

class QVariantAnimation;

// Image with a caption under it; the image grows by 25 pixels while the
// pointer is inside and shrinks back when it leaves, each over 200 ms.
class AnimationButton : public QWidget
{
    Q_OBJECT

public:
    explicit AnimationButton(QWidget *parent = nullptr);
    ~AnimationButton() override;

private slots:
    void enterImageChanged(QVariant index);
    void leaveImageChanged(QVariant index);

public slots:
    void setText(QString text);
    void setImage(QString image);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int baseWidth = 0;
    int baseHeight = 0;
    int naturalWidth = 0;
    int naturalHeight = 0;
    QVariantAnimation *enterAnimation;
    QVariantAnimation *leaveAnimation;
    int drawWidth = 0;
    int drawHeight = 0;
    QString text;
    QString image;
};

#endif // ANIMATIONBUTTON_H
