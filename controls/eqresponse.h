#ifndef EQRESPONSE_H
#define EQRESPONSE_H

// The arithmetic behind the equaliser chart, free of widgets so that it can be
// checked directly: filter responses, cut-filter sections, and the drag, Q and
// wheel steps whose results travel to the device.
namespace EqResponse {

constexpr double Ln20 = 2.995732273553991;
constexpr double Ln10 = 2.302585092994046;
constexpr float LowestFreq = 20.0f;
constexpr float HighestFreq = 20000.0f;

enum class BandShape { Peaking, LowShelf, HighShelf };

// Amplitude factor A = 10^(gain / 40) of a band.
double bandAmplitude(double gainDb);

// Response in dB at f of a band at f0 with amplitude a (bandAmplitude) and Q.
// A band whose frequency or Q would divide by zero, or whose values are not
// finite, is flat (0 dB).
double bandResponse(double f, double f0, double a, double q, BandShape shape);

// Response in dB at f of the two cut filters; each non-zero Q is one
// second-order section. Summed in single precision.
float cutResponse(float f, float lowCutFreq, const float lowCutQ[4], float highCutFreq,
                  const float highCutQ[4]);

// Section Qs of cut-filter type 0..9; false (q untouched) for another type.
bool cutSections(int type, float q[4]);

// Frequency under a drag at x: the device-facing inverse with its own base
// 2.71828 and ln 20 in single precision.
float dragFreq(int x, float originX, float xScale);

// Q after a right-button drag of dx pixels from qAtPress: 10 pixels per 1.0,
// one decimal, cut toward zero, held within 0.3..15.
float dragQ(int dx, float qAtPress);

// Gain after one wheel step: +0.2 dB away from the user, -0.2 dB otherwise,
// held within -12..12.
float wheelGain(float gain, int delta);

// Frequency a cut handle takes from a drag to f: neither cut passes the
// other, then it is held within its drag limits; the fraction is dropped.
int cutDragFreq(float f, int which, float lowCutFreq, float highCutFreq, int dragMin,
                int dragMax);

} // namespace EqResponse

#endif // EQRESPONSE_H
