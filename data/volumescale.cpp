#include "volumescale.h"

static const QString Off = QStringLiteral("-∞dB");

QString volumeText(int step)
{
    if (step <= 0)
        return Off;
    if (step <= 30)
        return QStringLiteral("-%1dB").arg((50 - step) * 2);
    if (step < 70)
        return QStringLiteral("-%1dB").arg(70 - step);
    if (step == 70)
        return QStringLiteral("0dB");
    return QStringLiteral("%1dB").arg(step - 70);
}

std::optional<VolumeEntry> readVolumeEntry(const QString &text)
{
    QString number = text.trimmed();
    if (number.endsWith(QLatin1String("db"), Qt::CaseInsensitive))
        number.chop(2);
    if (number == QStringLiteral("-∞"))
        return VolumeEntry{0, Off};
    bool ok = false;
    const int dB = number.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    if (dB < -99)
        return VolumeEntry{0, Off};
    if (dB > 10)
        return VolumeEntry{80, QStringLiteral("10dB")};
    const int step = dB <= -40 ? (dB + 100) / 2 : dB + 70;
    return VolumeEntry{step, QStringLiteral("%1dB").arg(dB)};
}
