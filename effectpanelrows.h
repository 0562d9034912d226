#ifndef EFFECTPANELROWS_H
#define EFFECTPANELROWS_H

#include "inputunits.h"

#include <QByteArray>
#include <QList>

class QLabel;
class QSignalMapper;
class QSlider;
class QWidget;

// The rows of an effect mode panel: parameter i is the form's slider
// "horizontalSlider_<i+1>" with its value label "label_<i+1>", element i of the
// panel's store array and device item firstItem + i of group 4.
class EffectPanelRows
{
public:
    // The device group of every effect parameter.
    static constexpr int EffectGroup = 4;

    // The panel's form must already be set up on it.
    EffectPanelRows(QWidget *panel, int *values, QList<InputUnits::EffectUnit> units, int firstItem);

    // Routes every slider's value changes to the mapper with its index as id.
    void bind(QSignalMapper *mapper) const;
    // Stores slider i's value and shows it in its unit.
    void take(int i) const;
    QByteArray flag(int i) const;
    QByteArray data(int i) const;
    // Sets every slider from the store; a change runs the panel's slider slot.
    void refresh() const;
    void disable() const;

private:
    QList<QSlider *> sliders;
    QList<QLabel *> labels;
    int *values;
    QList<InputUnits::EffectUnit> units;
    int firstItem;
};

// The scroll bars of a scroll area are styled while the area is built, before
// the form gives the area the style sheet that sizes them; style them again.
void restyleScrollBars(QWidget *panel);

// Lays out the panel's scrolled rows again each time they are shown.
void relayoutScrolledRowsOnShow(QWidget *panel);

// Sets up a designer form on its widget, so the rows can be built right after it.
template <class Form>
Form *formSetUpOn(QWidget *widget)
{
    Form *form = new Form;
    form->setupUi(widget);
    restyleScrollBars(widget);
    relayoutScrolledRowsOnShow(widget);
    return form;
}

#endif // EFFECTPANELROWS_H
