#ifndef HELDVALUES_H
#define HELDVALUES_H

#include "alldata.h"

#include <QString>
#include <QVector>

// What the operator is told of the values a loaded file held where the pages
// show them, in the pages' own names and units.
namespace HeldValues {

// How many held values the notice names; the rest are counted.
constexpr int NamedCount = 3;

// A value as its page writes it; empty where the page has no text for it (a music
// limit step above 6, an echo delay step above 15).
QString valueText(BodyField::Unit unit, int value);
// "page band/caption: was → now" for a value a page shows, both in the page's unit.
QString line(const HeldValue &held);
// How many values were held; the first NamedCount of those the tabs show, in tab
// order; how many more the tabs show and how many no page shows. Empty for none.
QString notice(QVector<HeldValue> held);

} // namespace HeldValues

#endif // HELDVALUES_H
