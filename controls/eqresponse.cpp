/*
 * Computes the chart's curves and the edit steps: bandResponse and cutResponse give dB at one
 * frequency, cutSections supplies the section Qs that cutResponse sums, and the remaining
 * functions turn drags and wheel steps into band values. None of them keeps any state.
 */
#include "eqresponse.h"

#include <cmath>

namespace EqResponse {

double bandAmplitude(double gainDb)
{
    return std::pow(10.0, gainDb / 40.0);
}

double bandResponse(double f, double f0, double a, double q, BandShape shape)
{
    if (!(f0 > 0) || q == 0 || !std::isfinite(f0) || !std::isfinite(q) || !std::isfinite(a))
        return 0;
    // |H|^2 of each form at s = j w, written out: a drag redraws this 717
    // times per band, and real arithmetic is several times cheaper than complex.
    const double w = f / f0;
    const double w2 = w * w;
    double power;
    if (shape == BandShape::Peaking) {
        const double base = (1 - w2) * (1 - w2);
        const double num = w * a / q;
        const double den = w / (a * q);
        // At w = 1 the base vanishes and power becomes a^4, so the centre shows the full gain: 6
        // dB gives a near 1.413, a^4 near 3.98, and the final log turns that back into 6 dB.
        power = (base + num * num) / (base + den * den);
    } else {
        const double slope = w * std::sqrt(a) / q;
        const double outer = a - w2;      // the shelf's low-side term
        const double inner = 1 - a * w2;  // its high-side term
        // Swapping num and den mirrors the shelf: for LowShelf a small w gives power a^4 and a
        // large w gives 1 (0 dB); HighShelf is the reverse.
        const double num = shape == BandShape::LowShelf ? outer : inner;
        const double den = shape == BandShape::LowShelf ? inner : outer;
        power = a * a * (num * num + slope * slope) / (den * den + slope * slope);
    }
    return 10 * std::log(power) / Ln10;
}

float cutResponse(float f, float lowCutFreq, const float lowCutQ[4], float highCutFreq,
                  const float highCutQ[4])
{
    // |1 / (s^2 + s/Q + 1)| for s = j w.
    auto section = [](double w, double q) {
        const double re = 1 - w * w;
        const double im = w / q;
        return 1 / std::sqrt(re * re + im * im);
    };
    float sum = 0;
    for (int k = 0; k < 4; ++k) {
        if (lowCutQ[k] != 0) {
            const double w = double(f) / lowCutFreq;
            // The w*w factor makes this a high-pass section; at w = 1 a section equals Q, so Q
            // 0.707 gives about -3 dB there.
            sum += float(20 * std::log10(w * w * section(w, lowCutQ[k])));
        }
        if (highCutQ[k] != 0) {
            const double w = double(f) / highCutFreq;
            sum += float(20 * std::log10(section(w, highCutQ[k])));
        }
    }
    return sum;
}

bool cutSections(int type, float q[4])
{
    // Rows 1..3 hold one non-zero Q, rows 4..6 two and rows 7..9 four; row 0 yields no section, so
    // cutResponse stays flat.
    static const float table[10][4] = {
        {0, 0, 0, 0},
        {0.707f, 0, 0, 0},
        {0.577f, 0, 0, 0},
        {0.5f, 0, 0, 0},
        {1.306f, 0.5412f, 0, 0},
        {0.577f, 0.577f, 0, 0},
        {0.707f, 0.707f, 0, 0},
        {2.536f, 0.9f, 0.601f, 0.51f},
        {0.577f, 0.577f, 0.577f, 0.577f},
        {0.5412f, 1.306f, 0.5412f, 1.306f},
    };
    if (type < 0 || type > 9)
        return false;
    for (int k = 0; k < 4; ++k)
        q[k] = table[type][k];
    return true;
}

float dragFreq(int x, float originX, float xScale)
{
    // Each xScale pixels to the right of originX multiply the frequency by 2.71828.
    return std::pow(2.71828f, (float(x) - originX) / xScale + 2.9957323f);
}

float dragQ(int dx, float qAtPress)
{
    // t stays single precision before the cut, so 3 pixels from 1.0 give 1.2.
    const float t = float(dx) / 10.0f + qAtPress;
    const float q = float(int(double(t) * 10)) / 10.0f;
    // int() cuts toward zero, so a t of -0.05 gives 0, which is then raised to 0.3.
    if (q < 0.3f)
        return 0.3f;
    if (q > 15.0f)
        return 15.0f;
    return q;
}

float wheelGain(float gain, int delta)
{
    if (delta > 0) {
        if (gain < 12.0f)
            gain += 0.2f;
    } else if (gain > -12.0f) {
        gain -= 0.2f;
    }
    // Steps are not snapped to a grid: 11.9 + 0.2 gives 12.1, which is held at 12.
    if (gain > 12.0f)
        return 12.0f;
    if (gain < -12.0f)
        return -12.0f;
    return gain;
}

int cutDragFreq(float f, int which, float lowCutFreq, float highCutFreq, int dragMin, int dragMax)
{
    if (which == 0 && f > highCutFreq)
        f = highCutFreq;
    if (which == 1 && f < lowCutFreq)
        f = lowCutFreq;
    // The drag limits are applied last, so they win over the no-crossing rule; 999.9 returns 999.
    if (f < dragMin)
        f = dragMin;
    if (f > dragMax)
        f = dragMax;
    return int(f);
}

} // namespace EqResponse
