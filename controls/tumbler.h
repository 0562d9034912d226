/*
 * Declares the drum widget. Its Q_PROPERTY list exposes index, value, orientation, click stepping
 * and four colours, each with a getter and a setter slot. makeCurrent keeps the list, current
 * index and value in step. The drag fields dragOffset, pressPos and currentTextPos carry a gesture
 * between the mouse handlers, paintEvent and settle.
 */
#ifndef TUMBLER_H
#define TUMBLER_H

#include <QColor>
#include <QStringList>
#include <QWidget>

// A drum of entries: the current one large in the middle, its neighbours smaller
// beside it. Dragged, wheeled, or stepped by a click on an outer third.
class Tumbler : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ getCurrentIndex WRITE setCurrentIndex)
    Q_PROPERTY(QString currentValue READ getCurrentValue WRITE setCurrentValue)
    Q_PROPERTY(bool horizontal READ getHorizontal WRITE setHorizontal)
    Q_PROPERTY(bool clickEnable READ getClickEnable WRITE setClickEnable)
    Q_PROPERTY(QColor foreground READ getForeground WRITE setForeground)
    Q_PROPERTY(QColor background READ getBackground WRITE setBackground)
    Q_PROPERTY(QColor lineColor READ getLineColor WRITE setLineColor)
    Q_PROPERTY(QColor textColor READ getTextColor WRITE setTextColor)

public:
    explicit Tumbler(QWidget *parent = nullptr);

    QStringList getListValue() const { return listValue; }
    int getCurrentIndex() const { return currentIndex; }
    QString getCurrentValue() const { return currentValue; }
    bool getHorizontal() const { return horizontal; }
    bool getClickEnable() const { return clickEnable; }
    QColor getForeground() const { return foreground; }
    QColor getBackground() const { return background; }
    QColor getLineColor() const { return lineColor; }
    QColor getTextColor() const { return textColor; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void clicked();
    void currentIndexChanged(int currentIndex);
    void currentValueChanged(QString currentValue);

public slots:
    void setListValue(QStringList listValue);
    void setCurrentIndex(int currentIndex);
    void setCurrentValue(QString currentValue);
    void setHorizontal(bool horizontal);
    void setClickEnable(bool clickEnable);
    void setForeground(QColor foreground);
    void setBackground(QColor background);
    void setLineColor(QColor lineColor);
    void setTextColor(QColor textColor);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int length() const;
    // Length split into visibleRows rows: 150 px gives 50 px per row, the distance between
    // neighbouring entries and the most a drag can shift them.
    int row() const { return length() / visibleRows; }
    // This would be -1 for an empty list, which setListValue never installs.
    int lastIndex() const { return listValue.size() - 1; }
    int coordinate(const QMouseEvent *event) const;
    void makeCurrent(int index);
    void stepClicked(int position);
    void settle();
    int drawEntry(QPainter &painter, const QString &text, int displacement, const QColor &color);

    QStringList listValue;
    int currentIndex = 0;
    QString currentValue;
    bool horizontal = false;
    bool clickEnable = true;
    QColor foreground{140, 140, 140};
    QColor background{40, 40, 40};
    QColor lineColor{46, 142, 180, 200};
    QColor textColor{255, 255, 255};
    // Fixed at 3; no setter in the class writes it.
    int visibleRows = 3;
    // Pixel shift of the painted entries from centre, kept within one row. Positive means moved
    // down or right, toward the previous entry.
    int dragOffset = 0;
    bool pressed = false;
    // Mouse position along the drum at the press, shifted by a row each time paintEvent rolls the
    // drum.
    int pressPos = 0;
    int releasePos = 0;
    // Near edge of the current entry's box as last painted; settle() compares it with the middle.
    int currentTextPos = 0;
};

#endif // TUMBLER_H
