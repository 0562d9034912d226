#ifndef EXTENDEDGROUPBOX_H
#define EXTENDEDGROUPBOX_H

#include <QGroupBox>
#include <QList>

// A group box folded by its title check box: checked it is framed and shows its
// registered widgets, unchecked it is flat and hides them.
class ExtendedGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    ExtendedGroupBox(QWidget *parent, int state);
    ExtendedGroupBox(QString title, QWidget *parent, int state);

    // Registers a widget that is shown only while the box is expanded; the box does not own it.
    void addWidget(QWidget *widget);
    int getState() const { return state; }

private slots:
    void onChecked(bool checked);

private:
    void init();

    QList<QWidget *> foldWidgets;
    int state;
};

#endif // EXTENDEDGROUPBOX_H
