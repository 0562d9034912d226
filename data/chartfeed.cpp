#include "alldata.h"

#include "chartview.h"

#include <cstring>

namespace {

Chartview *chartOf(int page)
{
    return page >= 0 && page < 6 ? AllData::Charts[page] : nullptr;
}

// Selects the band on the page's chart unless it is already the shared
// selection; with apply, hands the value to the chart's setter as well.
void feedBand(int band, int page, bool apply, void (Chartview::*set)(float), float value)
{
    Chartview *chart = chartOf(page);
    if (!chart || band < 0 || band > 30)
        return;
    if (Chartview::getSelectIndex() != band)
        chart->setSelectIndex(band);
    if (apply)
        (chart->*set)(value);
}

} // namespace

void AllData::SetChartQ(int band, float q, int page, bool apply)
{
    feedBand(band, page, apply, &Chartview::setSelectQ, q);
}

void AllData::SetChartFreq(int band, int hz, int page, bool apply)
{
    feedBand(band, page, apply, &Chartview::setSelectFreq, float(hz));
}

void AllData::SetChartGain(int band, float gain, int page, bool apply)
{
    feedBand(band, page, apply, &Chartview::setSelectGain, gain);
}

void AllData::RefreshChart(int page)
{
    Chartview *chart = chartOf(page);
    if (!chart)
        return;
    EQ_Channel &r = EQ[page];
    GEQ_Data block;
    std::memset(&block, 0, sizeof block);
    // A record's band count indexes 31-band arrays: never trust it further.
    const int count = qBound(-1, r.BandCount, 31);
    for (int n = 0; n < count; ++n) {
        block.freq[n] = r.Freq[n];
        block.gain[n] = r.Gain[n];
        block.q[n] = r.Q[n];
    }
    block.lowCutFreq = r.LowCut;
    block.highCutFreq = r.HighCut;
    block.lowCutType = 1;
    block.highCutType = 1;
    block.bandCount = count;

    r.CutDisplay[0] = (r.CutSwitch1 != 0 || r.CutSwitch2 != 0) ? 1 : 0;
    r.CutDisplay[2] = r.CutSwitch1 != 0 ? 1 : 0;
    r.CutDisplay[3] = r.CutSwitch2 != 0 ? 1 : 0;

    chart->setEQData(block);
    chart->setCutEnable(r.CutDisplay[0], r.CutDisplay[1]);
    chart->setLowCutVisible(r.CutDisplay[2]);
    chart->setHighCutVisible(true);
    chart->setBypass(r.Bypass == 255);
}
