#include "effectpanelrows.h"

#include "alldata.h"
#include "mapperbind.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>

void restyleScrollBars(QWidget *panel)
{
    for (QScrollBar *bar : panel->findChildren<QScrollBar *>()) {
        bar->style()->unpolish(bar);
        bar->style()->polish(bar);
    }
}

namespace {
// The rows are first laid out while hidden, at the height their labels had
// before the window reached its screen. When they are shown, the scroll area
// grows them to their new height while handling their pending resize, and the
// layout keeps the old size from that resize: the rows stay squeezed. Laying
// them out again once shown gives them the whole area.
class RelayoutOnShow : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (QLayout *layout = static_cast<QWidget *>(watched)->layout())
                layout->invalidate();
        }
        return false;
    }
};
} // namespace

void relayoutScrolledRowsOnShow(QWidget *panel)
{
    for (QScrollArea *area : panel->findChildren<QScrollArea *>()) {
        if (QWidget *rows = area->widget())
            rows->installEventFilter(new RelayoutOnShow(area));
    }
}

EffectPanelRows::EffectPanelRows(QWidget *panel, int *values, QList<InputUnits::EffectUnit> units, int firstItem)
    : values(values), units(units), firstItem(firstItem)
{
    for (int i = 1; i <= units.size(); ++i) {
        sliders << panel->findChild<QSlider *>(QStringLiteral("horizontalSlider_%1").arg(i));
        labels << panel->findChild<QLabel *>(QStringLiteral("label_%1").arg(i));
    }
}

void EffectPanelRows::bind(QSignalMapper *mapper) const
{
    for (int i = 0; i < sliders.size(); ++i)
        AllData::mapperBind.bind(sliders.at(i), mapper, i);
}

void EffectPanelRows::take(int i) const
{
    values[i] = sliders.at(i)->value();
    labels.at(i)->setText(InputUnits::effectValueText(units.at(i), values[i]));
}

QByteArray EffectPanelRows::flag(int i) const
{
    return AllData::BuildFlag(1, 19, EffectGroup, firstItem + i);
}

QByteArray EffectPanelRows::data(int i) const
{
    return AllData::BuildData(19, EffectGroup, firstItem + i, values[i]);
}

void EffectPanelRows::refresh() const
{
    for (int i = 0; i < sliders.size(); ++i)
        sliders.at(i)->setValue(values[i]);
}

void EffectPanelRows::disable() const
{
    for (QSlider *slider : sliders)
        slider->setEnabled(false);
    for (QLabel *label : labels)
        label->setStyleSheet(QStringLiteral("color: rgb(255, 140, 0);"));
}
