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

// The title of a channel page's tab (0..5); the centre page, which has no tab,
// and the file's reserved bytes (-1) have names of their own.
QString pageTitle(int page);
// A value as its page writes it, or as a plain number where the page has no text
// for it (a music limit step above 6, an echo delay step above 15).
QString valueText(BodyField::Unit unit, int value);
// "page band/caption: was → now" for one held value.
QString line(const HeldValue &held);
// How many values were held and the first NamedCount of them; empty for none.
QString notice(const QVector<HeldValue> &held);

} // namespace HeldValues

#endif // HELDVALUES_H
