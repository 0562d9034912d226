/*
 * Paints two captioned level bars from the meter's left and right values.
 */
#include "vumeter.h"

Vumeter::Vumeter(QWidget *parent) : LevelMeterWidget(12, parent) {}

void Vumeter::paintEvent(QPaintEvent *)
{
    paintLevelMeter(this, meter,
                    {{20, 25, meter.leftValue, QStringLiteral("L")}, {55, 25, meter.rightValue, QStringLiteral("R")}});
}
