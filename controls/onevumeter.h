#ifndef ONEVUMETER_H
#define ONEVUMETER_H

#include "levelmeterwidget.h"

// A single vertical level bar with a caption under it.
class OneVumeter : public LevelMeterWidget
{
    Q_OBJECT

public:
    explicit OneVumeter(QWidget *parent = nullptr);

    QString getText() const { return text; }

public slots:
    void setText(QString text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString text = QStringLiteral("Text");
};

#endif // ONEVUMETER_H
