/*
 * Converts between an output volume step and its dB text: steps 1 to 30 lie 2 dB apart (1 is
 * -98dB, 30 is -40dB), and steps 31 to 80 lie 1 dB apart.
 */
#include "volumescale.h"

static const QString Off = QStringLiteral("-∞dB");

QString volumeText(int step)
{
    if (step == 0)
        return Off;
    if (step <= 30)
        return QStringLiteral("-%1dB").arg((50 - step) * 2);
    if (step < 70)
        return QStringLiteral("-%1dB").arg(70 - step);
    if (step == 70)
        return QStringLiteral("0dB");
    return QStringLiteral("%1dB").arg(step - 70);
}

std::optional<int> readVolumeStep(const QString &text)
{
    QString number = text.trimmed();
    if (number.endsWith(QLatin1String("db"), Qt::CaseInsensitive))
        number.chop(2);
    if (number == QStringLiteral("-∞"))
        return 0;
    bool ok = false;
    const int dB = number.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    // Entries past either end are clamped: -120 gives step 0 and +25 gives step 80.
    if (dB < -99)
        return 0;
    if (dB > 10)
        return 80;
    // Below -40 dB the levels are 2 dB apart: an odd entry takes the level below.
    return dB <= -40 ? (dB + 100) / 2 : dB + 70;
}
