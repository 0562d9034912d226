/*
 * Both constructors share init, which makes the title checkable and starts the box collapsed when
 * state is 0; each click on the title then shows or hides every registered widget.
 */
#include "extendedgroupbox.h"

ExtendedGroupBox::ExtendedGroupBox(QWidget *parent, int state) : QGroupBox(parent), state(state)
{
    init();
}

ExtendedGroupBox::ExtendedGroupBox(QString title, QWidget *parent, int state) : QGroupBox(title, parent), state(state)
{
    init();
}

void ExtendedGroupBox::init()
{
    setObjectName("ExtendedGroupBox");
    setCheckable(true);
    if (state == 0) {
        setFlat(true);
        setChecked(false);
    }
    // Only the operator's click folds the box; setChecked alone moves just the mark.
    connect(this, &QGroupBox::clicked, this, &ExtendedGroupBox::onChecked);
}

void ExtendedGroupBox::addWidget(QWidget *widget)
{
    if (!widget)
        return;
    // A widget added while the box is expanded keeps its own visibility until the next click.
    if (state == 0)
        widget->hide();
    foldWidgets.append(widget);
}

void ExtendedGroupBox::onChecked(bool checked)
{
    setFlat(!checked);
    for (QWidget *widget : qAsConst(foldWidgets))
        widget->setVisible(checked);
    state = checked ? 1 : 0;
}
