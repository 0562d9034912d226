#include "heldvalues.h"

#include "form1.h"
#include "inputunits.h"
#include "volumescale.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace HeldValues {

namespace {
// Page types as the channel tabs hold them, in tab order: music, microphone and
// effect, then the output page of the model; the centre page has no tab.
constexpr int EffectPage = 2;
constexpr int SubwooferPage = 4;
constexpr int RearPage = 5;

QString translated(const char *text)
{
    return QCoreApplication::translate("QLabel", text);
}

QString pageTitle(int page)
{
    static const char *const titles[6] = {
        QT_TRANSLATE_NOOP("QLabel", "音乐"),       QT_TRANSLATE_NOOP("QLabel", "麦克风"),
        QT_TRANSLATE_NOOP("QLabel", "效果"),       QT_TRANSLATE_NOOP("QLabel", "中置输出"),
        QT_TRANSLATE_NOOP("QLabel", "超低音输出"), QT_TRANSLATE_NOOP("QLabel", "后置输出")};
    return translated(titles[page]);
}

// A page's caption without the colon it ends in ("增益：", "SUB VOL:").
QString captionText(const char *caption)
{
    QString text = translated(caption).trimmed();
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)))
        text.chop(1);
    return text.trimmed();
}

QString controlText(const BodyField &field)
{
    const QString caption = captionText(field.caption);
    // The band editor numbers its bands from 1.
    if (field.band >= 0)
        return translated(QT_TRANSLATE_NOOP("QLabel", "第%1段%2")).arg(field.band + 1).arg(caption);
    return caption;
}

// A control whose name has the page's title among its words ("Music Out Limit" on
// "Music", "MIC-HP" on "MIC") names its page already.
QString placeText(const BodyField &field)
{
    const QString title = pageTitle(field.page);
    const QString control = controlText(field);
    const QStringList words = control.split(QRegularExpression(QStringLiteral("[\\s-]+")), Qt::SkipEmptyParts);
    return words.contains(title, Qt::CaseInsensitive) ? control : title + QLatin1Char(' ') + control;
}

// The file's value in the page's unit; past the end of a table the page writes
// from, as beyond the entry now shown.
QString wasText(const HeldValue &held)
{
    const QString text = valueText(held.field.unit, held.was);
    if (!text.isEmpty())
        return text;
    return QLatin1Char(held.was > held.now ? '>' : '<') + valueText(held.field.unit, held.now);
}

// A tab of this model shows the field: it has a page (the reserved bytes and rows a
// page hides have none), the page is on a tab (the centre page is not, nor the other
// model's output page), and a band is one the editor shows.
bool shown(const HeldValue &held)
{
    const BodyField &field = held.field;
    const int outputPage = AllData::ChannelNum == 1 ? SubwooferPage : RearPage;
    const bool onTab = (field.page >= 0 && field.page <= EffectPage) || field.page == outputPage;
    return onTab && field.band < AllData::EQ[field.page].BandCount;
}
} // namespace

QString valueText(BodyField::Unit unit, int value)
{
    using InputUnits::EffectUnit;
    switch (unit) {
    case BodyField::Gain: return BandText::gainText(AllData::ByteToGain(value));
    case BodyField::Q: return BandText::qText(AllData::ByteToQ(value));
    case BodyField::Freq: return BandText::freqText(AllData::IndexToFreq(value));
    case BodyField::CutIndex: return InputUnits::hzText(value);
    case BodyField::HighCutStep: return InputUnits::highCutText(value);
    case BodyField::MusicLimit: return InputUnits::musicLimitText(value);
    case BodyField::OutputVolume: return volumeText(value);
    case BodyField::EchoDelay:
        return value >= 0 && value < 16 ? InputUnits::effectValueText(EffectUnit::DelayTable, value) : QString();
    case BodyField::TripleMs: return InputUnits::effectValueText(EffectUnit::TripleMs, value);
    case BodyField::Ms: return InputUnits::effectValueText(EffectUnit::Ms, value);
    case BodyField::TenthSeconds: return InputUnits::effectValueText(EffectUnit::TenthSeconds, value);
    case BodyField::Number: break;
    }
    return QString::number(value);
}

QString line(const HeldValue &held)
{
    return translated(QT_TRANSLATE_NOOP("QLabel", "%1：%2 → %3"))
        .arg(placeText(held.field), wasText(held), valueText(held.field.unit, held.now));
}

QString notice(QVector<HeldValue> held)
{
    if (held.isEmpty())
        return QString();
    QStringList lines{QCoreApplication::translate(
        "QLabel", "文件中有 %n 个值超出页面的显示范围，已按页面显示的值导入：", nullptr, held.size())};
    // Named in tab order, so the values the operator can turn to come first.
    const auto unshown = std::stable_partition(held.begin(), held.end(), shown);
    std::stable_sort(held.begin(), unshown,
                     [](const HeldValue &a, const HeldValue &b) { return a.field.page < b.field.page; });
    const int shownCount = int(unshown - held.begin());
    for (int i = 0; i < qMin(shownCount, NamedCount); ++i)
        lines << line(held.at(i));
    if (shownCount > NamedCount)
        lines << QCoreApplication::translate("QLabel", "……另有 %n 个", nullptr, shownCount - NamedCount);
    if (unshown != held.end())
        lines << QCoreApplication::translate("QLabel", "……以及 %n 个没有页面显示的值", nullptr,
                                             int(held.end() - unshown));
    return lines.join(QLatin1Char('\n'));
}

} // namespace HeldValues
