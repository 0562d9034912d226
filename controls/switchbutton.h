/*
 * Declares the switch: its state, per-state colours, texts and image paths, and the knob animation
 * fields that the timer slot updateValue advances. Appearance setters only store their values and
 * repaint; none of them moves the knob or emits checkedChanged.
 */
#ifndef SWITCHBUTTON_H
#define SWITCHBUTTON_H

#include <QColor>
#include <QWidget>

class QTimer;

// Animated on/off switch. A press toggles it and reports the new state at once;
// the knob then slides to its end. setChecked never reports.
class SwitchButton : public QWidget
{
    Q_OBJECT

public:
    // Picks the track and knob geometry. Image draws only the pixmap for the state and has no
    // knob.
    enum ButtonStyle {
        ButtonStyle_Rect = 0,
        ButtonStyle_CircleIn = 1,
        ButtonStyle_CircleOut = 2,
        ButtonStyle_Image = 3
    };
    Q_ENUM(ButtonStyle)

    explicit SwitchButton(QWidget *parent = nullptr);

signals:
    void checkedChanged(bool checked);

private slots:
    void updateValue();

public slots:
    void setChecked(bool checked);
    void setButtonStyle(ButtonStyle buttonStyle);
    void setBgColor(QColor bgColorOff, QColor bgColorOn);
    void setSliderColor(QColor sliderColorOff, QColor sliderColorOn);
    void setTextColor(QColor textColorOff, QColor textColorOn);
    void setText(QString textOff, QString textOn);
    void setImage(QString imageOff, QString imageOn);
    void setSpace(int space);
    void setRectRadius(int rectRadius);
    void ChangeBug();
    void setFontSize(QFont font);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int endOffset(int current) const;
    int stepForWidth() const;
    void startMovement();
    void drawTrack(QPainter *painter);
    void drawKnob(QPainter *painter);
    void drawText(QPainter *painter);
    void drawImage(QPainter *painter);

    bool checked = false;
    ButtonStyle buttonStyle = ButtonStyle_Rect;
    QColor bgColorOff{190, 190, 190};
    QColor bgColorOn{209, 233, 255};
    QColor sliderColorOff{80, 80, 80};
    QColor sliderColorOn{100, 184, 255};
    QColor textColorOff{255, 255, 255};
    QColor textColorOn{10, 10, 10};
    QString textOff;
    QString textOn;
    QString imageOff = QStringLiteral(":/image/btncheckoff1.png");
    QString imageOn = QStringLiteral(":/image/btncheckon1.png");
    // Inset in pixels between the track edge and the knob; it also shifts the text areas.
    int space = 2;
    int rectRadius = 5;
    // Pixels per 5 ms tick, set from the width in the constructor, on resize and at each start.
    int sliderStep;
    // Knob offset in pixels from the left, 0 when off; drawKnob adds it to the knob's x.
    int sliderPos = 0;
    // The end offset that updateValue moves sliderPos toward.
    int sliderTarget = 0;
    QTimer *timer;
    // Set only by ChangeBug; it decides whether setChecked animates the knob or only repaints.
    bool animateOnSet = false;
};

#endif // SWITCHBUTTON_H
