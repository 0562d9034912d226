#include "heldvalues.h"

#include "form1.h"
#include "inputunits.h"
#include "paramfile.h"
#include "volumescale.h"

#include <QCoreApplication>

namespace HeldValues {

namespace {
QString translated(const char *text)
{
    return QCoreApplication::translate("QLabel", text);
}

// A page's caption without the colon it ends in ("增益：", "SUB VOL:").
QString captionText(const char *caption)
{
    QString text = translated(caption).trimmed();
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)))
        text.chop(1);
    return text.trimmed();
}

QString controlText(const HeldValue &held)
{
    const BodyField &field = held.field;
    if (field.unit == BodyField::Reserved)
        return translated(QT_TRANSLATE_NOOP("QLabel", "保留字节 %1")).arg(ParamFile::HeaderSize + held.offset);
    const QString caption = captionText(field.caption);
    // The band editor numbers its bands from 1.
    if (field.band >= 0)
        return translated(QT_TRANSLATE_NOOP("QLabel", "第%1段%2")).arg(field.band + 1).arg(caption);
    return caption;
}
} // namespace

QString pageTitle(int page)
{
    static const char *const titles[6] = {
        QT_TRANSLATE_NOOP("QLabel", "音乐"),       QT_TRANSLATE_NOOP("QLabel", "麦克风"),
        QT_TRANSLATE_NOOP("QLabel", "效果"),       QT_TRANSLATE_NOOP("QLabel", "中置输出"),
        QT_TRANSLATE_NOOP("QLabel", "超低音输出"), QT_TRANSLATE_NOOP("QLabel", "后置输出")};
    return translated(page >= 0 && page < 6 ? titles[page] : QT_TRANSLATE_NOOP("QLabel", "文件"));
}

QString valueText(BodyField::Unit unit, int value)
{
    using InputUnits::EffectUnit;
    const QString number = QString::number(value);
    switch (unit) {
    case BodyField::Gain: return BandText::gainText(AllData::ByteToGain(value));
    case BodyField::Q: return BandText::qText(AllData::ByteToQ(value));
    case BodyField::Freq: return BandText::freqText(AllData::IndexToFreq(value));
    case BodyField::CutIndex: return InputUnits::hzText(value);
    case BodyField::HighCutStep: return InputUnits::highCutText(value);
    case BodyField::MusicLimit: {
        const QString text = InputUnits::musicLimitText(value);
        return text.isEmpty() ? number : text;
    }
    case BodyField::OutputVolume: return value >= 0 && value <= 80 ? volumeText(value) : number;
    case BodyField::NumberDb: return number + QStringLiteral("dB");
    case BodyField::EchoDelay:
        return value >= 0 && value < 16 ? InputUnits::effectValueText(EffectUnit::DelayTable, value) : number;
    case BodyField::TripleMs: return InputUnits::effectValueText(EffectUnit::TripleMs, value);
    case BodyField::Ms: return InputUnits::effectValueText(EffectUnit::Ms, value);
    case BodyField::TenthSeconds: return InputUnits::effectValueText(EffectUnit::TenthSeconds, value);
    case BodyField::Reserved:
    case BodyField::Number: break;
    }
    return number;
}

QString line(const HeldValue &held)
{
    return translated(QT_TRANSLATE_NOOP("QLabel", "%1 %2：%3 → %4"))
        .arg(pageTitle(held.field.page), controlText(held), valueText(held.field.unit, held.was),
             valueText(held.field.unit, held.now));
}

QString notice(const QVector<HeldValue> &held)
{
    if (held.isEmpty())
        return QString();
    const int count = held.size();
    QStringList lines{QCoreApplication::translate(
        "QLabel", "文件中有 %n 个值超出页面的显示范围，已按页面显示的值导入：", nullptr, count)};
    for (int i = 0; i < qMin(count, NamedCount); ++i)
        lines << line(held.at(i));
    if (count > NamedCount)
        lines << QCoreApplication::translate("QLabel", "……另有 %n 个", nullptr, count - NamedCount);
    return lines.join(QLatin1Char('\n'));
}

} // namespace HeldValues
