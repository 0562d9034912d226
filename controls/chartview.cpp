/*
 * Draws an equaliser chart in three cached pixmaps and edits it with the mouse and wheel.
 * resizeEvent sets the plot geometry, and drawGrid paints gridLayer. repaintAll paints every band
 * fill, the total curve and all handles onto a copy of gridLayer. With a selection,
 * rebuildBandsLayer caches the other bands' fills in bandsLayer, and repaintSelection paints the
 * selected band, the curve and the handles over a copy of it. paintEvent only copies finalLayer to
 * the screen. SelectIndex is one static selection for every chart: a band index, LowCutSelected,
 * HighCutSelected or -1. Presses pick handles through bandRects and cutRects, which drawing fills
 * in, and drags change bandData and emit valueChange.
 */
#include "chartview.h"

#include "eqresponse.h"
#include "wheeldelta.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QWheelEvent>

#include <cmath>
#include <cstring>

using namespace EqResponse;

// Static, so every chart shares one selection; each chart records in bandsLayerSelection and
// shownSelection which selection its layers were drawn for.
int Chartview::SelectIndex = -1;
const int Chartview::GainTop = 12;
const int Chartview::GainBottom = -12;
const int Chartview::LabelStep = 6;
const int Chartview::GridStep = 3;
const QColor Chartview::FillColor(255, 0, 0, 80);
const QColor Chartview::CurveColor(0, 255, 0);

namespace {

const char FontFamily[] = "Norasi";
const int ShelfShape = 127;
const int LowCutSelected = 100;
const int HighCutSelected = 200;

// Handle colours by band index; the constructor copies them into bandColors.
const QColor Palette[31] = {
    {170, 0, 0},   {0, 85, 0},     {170, 0, 127}, {0, 0, 127},    {85, 0, 0},     {85, 0, 255},
    {170, 85, 0},  {170, 85, 127}, {255, 85, 0},  {0, 170, 127},  {85, 170, 0},   {85, 170, 127},
    {129, 129, 0}, {61, 91, 45},   {94, 62, 94},  {130, 0, 0},    {0, 115, 0},    {140, 0, 157},
    {0, 0, 157},   {115, 0, 0},    {115, 0, 225}, {140, 35, 0},   {140, 35, 97},  {225, 55, 0},
    {0, 140, 97},  {55, 140, 0},   {55, 140, 97}, {99, 99, 0},    {31, 121, 65},  {114, 32, 94},
    {64, 92, 94}};

// Sample frequencies: 20 per octave for a band's own curve (ending on exactly
// 20 kHz), 72 per octave for the total curve.
QVector<double> bandGrid()
{
    // Each step of k multiplies the frequency by 2^(1/20). k starts at 8, about 20.6 Hz, and the
    // loop stops before 20000 (k = 206 gives about 19701 Hz), so the 200 points end on an exact
    // 20000.
    QVector<double> grid;
    for (int k = 8;; ++k) {
        const double f = 15.625 * std::pow(2.0, k / 20.0);
        if (f >= 20000)
            break;
        grid.append(f);
    }
    grid.append(20000);
    return grid;
}

QVector<double> totalGrid()
{
    QVector<double> grid;
    // Steps of 2^(1/72): i = 27 gives about 20.3 Hz and i = 743 about 19965 Hz, 717 points in all.
    for (int i = 27; i <= 743; ++i)
        grid.append(15.625 * std::pow(2.0, i / 72.0));
    return grid;
}

const QVector<double> &bandFrequencies()
{
    // Built once on first use and kept for every chart.
    static const QVector<double> grid = bandGrid();
    return grid;
}

const QVector<double> &totalFrequencies()
{
    static const QVector<double> grid = totalGrid();
    return grid;
}

// A frequency held within lo..hi; one that is not a number takes lo.
float holdFreq(float f, float lo, float hi)
{
    // NaN fails every comparison, so it is tested first: holdFreq(NaN, 20, 20000) returns 20.
    if (std::isnan(f) || f < lo)
        return lo;
    return f > hi ? hi : f;
}

// The range setters share one scheme: a minimum below the floor only lifts
// the minimum, a maximum above the ceiling only lowers the maximum.
void applyRange(int min, int max, int floor, int ceiling, int &lo, int &hi)
{
    // Both limits are taken only when min >= floor and max <= ceiling; setFreqRange(10, 500) sets
    // freqMin to 20 and leaves freqMax as it was.
    if (min < floor) {
        lo = floor;
    } else if (max <= ceiling) {
        lo = min;
        hi = max;
    } else {
        hi = ceiling;
    }
}

QPen whitePen(qreal width)
{
    return QPen(QBrush(Qt::white), width);
}

QFont chartFont()
{
    QFont font(QString::fromLatin1(FontFamily));
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

Chartview::Chartview(QWidget *parent) : QWidget(parent)
{
    qRegisterMetaType<GEQ_Param>("GEQ_Param");
    // Zeroes every band and cut value. bandCount -1 then marks a chart holding no data, so
    // repaintAll shows the grid alone and the band loops run no times.
    std::memset(&bandData, 0, sizeof bandData);
    bandData.bandCount = -1;
    for (int n = 0; n < 31; ++n)
        bandColors[n] = Palette[n];
    resize(670, 210);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(45, 45, 45));
    setPalette(pal);
    // Both cut handles are pickable until setCutEnable says otherwise.
    setCutEnable(true, true);
    setCutSections(bandData.lowCutType, 0);
    setCutSections(bandData.highCutType, 1);
}

// ---- axes ------------------------------------------------------------------

float Chartview::freqToX(double hz) const
{
    // Log scale starting at Ln20 on originX; with xScale from resizeEvent, a frequency whose log
    // is 3·Ln10 above Ln20 lands on originX + plotWidth.
    return float((std::log(hz) - Ln20) * xScale + originX);
}

float Chartview::gainToY(float db) const
{
    // GainTop maps to originY, and each dB below it moves yScale pixels down: with yScale 5, 0 dB
    // sits 60 pixels under originY, at zeroY.
    return (GainTop - db) * yScale + originY;
}

float Chartview::xToFreq(int x) const
{
    return dragFreq(x, originX, xScale);
}

int Chartview::plotLeft() const
{
    return int(originX);
}

int Chartview::plotRight() const
{
    return rightX;
}

void Chartview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    chartWidth = width();
    chartHeight = height();
    originX = marginLeft + 5;
    originY = marginTop + 5;
    plotWidth = chartWidth - marginLeft - marginRight - 10;
    plotHeight = chartHeight - marginTop - marginBottom - 10;
    rightX = int(originX + plotWidth);
    // freqToX, gainToY and the grid all share these scales and the five-pixel inset, so they must
    // be set before drawGrid runs.
    yScale = plotHeight / (std::abs(gainMax) + std::abs(gainMin));
    xScale = float(plotWidth / 3 / Ln10);
    zeroY = originY + GainTop * yScale;
    infoPos.setY(originY + 33 * yScale);
    // The grid is redrawn at the new size before repaintAll copies it.
    drawGrid();
    emit RangeChange();

    repaintAll();
    // A selection survives the resize: setSelectIndex rebuilds bandsLayer at the new size and
    // repaints.
    if (SelectIndex != -1)
        setSelectIndex(SelectIndex);
    emit sizeChange();
}

void Chartview::drawGrid()
{
    QPixmap grid{int(chartWidth), int(chartHeight)};
    grid.fill(QColor(45, 45, 45));
    QPainter painter(&grid);
    QFont font = chartFont();
    font.setPointSize(labelSize);
    painter.setFont(font);

    const QPen strong = whitePen(0.8);
    const QPen faint(QBrush(QColor(255, 255, 255, 100)), 0.8);
    const int left = int(originX);
    const int right = int(originX + plotWidth);
    // Horizontal lines every GridStep dB from gainMax down to gainMin, labelled only on multiples
    // of LabelStep.
    for (int d = gainMax; d >= gainMin; d -= GridStep) {
        const float y = originY + (12 - d) * yScale;
        const QRectF box(originX - labelWidth, y - labelSize, labelWidth, 2 * labelSize);
        const bool labelled = d % LabelStep == 0;
        if (labelled) {
            painter.setPen(whitePen(0.5));
            painter.drawText(box, Qt::AlignHCenter, QString::number(d));
        }
        // 0 dB and a labelled top or bottom line get the solid pen; the rest are translucent.
        const bool edge = labelled && (d == 0 || d == gainMax || d == gainMin);
        painter.setPen(edge ? strong : faint);
        painter.drawLine(QLine(left, int(y), right, int(y)));
    }

    const int labelY = int(originY + plotHeight + 2 * labelSize + 2);
    painter.setPen(whitePen(0.5));
    painter.drawText(QPoint(int(originX - 5), labelY), QStringLiteral("20"));
    painter.setPen(strong);
    painter.drawLine(QLine(left, int(originY), left, int(originY + plotHeight)));
    bottomY = int(originY + plotHeight);

    // i walks the vertical lines: 3..9 give 30..90 Hz, 10 gives 100, 11..19 give 200..1000, 20..29
    // give 1000..10000, 30 and 31 give 10000 and 20000. For i = 21, f = 2000, digit 2, decade 3,
    // labelled 2k.
    for (int i = 3; i <= 31; ++i) {
        int f, digit, decade;
        if (i < 10) {
            f = 10 * i;
            digit = i;
            decade = 1;
        } else if (i == 10) {
            f = 100;
            digit = 10;
            decade = 1;
        } else if (i < 20) {
            f = 100 * i - 900;
            digit = i - 9;
            decade = 2;
        } else if (i < 30) {
            f = 1000 * i - 19000;
            digit = i - 19;
            decade = 3;
        } else {
            f = 10000 * i - 290000;
            digit = i - 29;
            decade = 4;
        }
        // Pixel offset from originX, the same mapping as freqToX.
        const int c = int((std::log(double(f)) - Ln20) * xScale);
        if (digit == 2 || digit == 5 || digit == 10) {
            const QString text = decade < 3
                ? QString::number(digit * std::pow(10.0, decade), 'g', 6)
                : QString::number(digit * std::pow(10.0, decade - 3), 'g', 6) + QLatin1Char('k');
            painter.setPen(whitePen(0.5));
            painter.drawText(QPoint(int(c + originX - labelSize), labelY), text);
        }
        // Only i = 31 (digit 2, decade 4) gives 20 here; that line is the plot's right edge, drawn
        // solid at right rather than at c.
        if (digit * std::pow(10.0, decade - 3) == 20) {
            painter.setPen(strong);
            painter.drawLine(QLine(right, int(originY), right, int(originY + plotHeight)));
        } else {
            painter.setPen(faint);
            painter.drawLine(QLine(int(c + originX), int(originY), int(c + originX),
                                   int(originY + plotHeight)));
        }
    }
    painter.end();
    gridLayer = grid;
    // The cached band fills were drawn on the old grid.
    bandsLayerValid = false;
}

// ---- curves ----------------------------------------------------------------

// Only band 0 can be a low shelf and only band 3 a high shelf.
EqResponse::BandShape Chartview::bandShape(int band) const
{
    if (band == 0 && bandData.shape[0] == ShelfShape)
        return BandShape::LowShelf;
    if (band == 3 && bandData.shape[3] == ShelfShape)
        return BandShape::HighShelf;
    return BandShape::Peaking;
}

void Chartview::computeBandCurve(int band)
{
    // Leaves the screen points of one band's response over bandFrequencies in bandPoints, for
    // drawBandFill to read.
    bandPoints.clear();
    const BandShape shape = bandShape(band);
    const double a = bandAmplitude(bandData.gain[band]);
    for (double f : bandFrequencies()) {
        const double r = bandResponse(f, bandData.freq[band], a, bandData.q[band], shape);
        bandPoints.append(QPointF(freqToX(f), gainToY(float(r))));
    }
}

void Chartview::drawBandFill(QPainter *painter)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(FillColor, Qt::Dense3Pattern));
    QPainterPath path;
    // lastX -1 makes the first point open the path.
    lastX = lastY = -1;
    for (const QPointF &p : qAsConst(bandPoints)) {
        const float x = float(p.x());
        const float y = float(p.y());
        // While the previous point lies at or left of originX, the path starts again on the zero
        // line at originX, so the fill closes against 0 dB, unless the point already sits on that
        // line.
        if (lastX <= originX) {
            if (y != zeroY) {
                path.moveTo(originX, zeroY);
                path.lineTo(x, y);
            } else {
                path.moveTo(x, y);
            }
        } else if (x > lastX) {
            if (y >= originY && y <= bottomY)
                path.lineTo(x, y);
            else if (y > bottomY)
                path.lineTo(x, bottomY);
            else
                path.lineTo(x, originY);
        } else {
            continue;
        }
        lastX = x;
        lastY = y;
    }
    // Brings the path back to the zero line at the right edge, so drawPath fills the area between
    // the curve and 0 dB.
    if (!bandPoints.isEmpty() && float(bandPoints.last().y()) != zeroY)
        path.lineTo(rightX, zeroY);
    painter->drawPath(path);
}

void Chartview::drawBandFills(QPainter *painter, int skip)
{
    for (int n = 0; n < bandData.bandCount; ++n) {
        if (n == skip)
            continue;
        computeBandCurve(n);
        drawBandFill(painter);
    }
}

void Chartview::drawTotalCurve(QPainter *painter)
{
    // Clamped so the loops stay inside the 31-entry arrays, and 0 when there is no data (-1).
    const int count = qBound(0, bandData.bandCount, 31);
    // Each band's amplitude is worked out once here rather than at every one of the 717
    // frequencies.
    double amplitude[31];
    for (int n = 0; n < count; ++n)
        amplitude[n] = bandAmplitude(bandData.gain[n]);

    totalPoints.clear();
    for (double f : totalFrequencies()) {
        double bands = 0;
        for (int n = 0; n < count; ++n)
            bands += bandResponse(f, bandData.freq[n], amplitude[n], bandData.q[n], bandShape(n));
        // The cuts' response is added to the bands' sum before mapping to y.
        const float cuts = cutResponse(float(f), bandData.lowCutFreq, lowCutQ, bandData.highCutFreq,
                                       highCutQ);
        totalPoints.append(QPointF(freqToX(f), gainToY(float(bands) + cuts)));
    }

    painter->setPen(QPen(QBrush(CurveColor), 2));
    painter->setBrush(Qt::NoBrush);
    polyline.clear();
    lastX = lastY = -1;
    bool started = false;
    bool edgePending = false;
    QPointF edge;
    for (const QPointF &p : qAsConst(totalPoints)) {
        const float x = float(p.x());
        const float y = float(p.y());
        // Until the curve first enters the plot, points above or below it only remember an edge
        // point, which then starts the first run.
        if (!started) {
            if (y > bottomY || y < originY) {
                edgePending = true;
                edge = QPointF(x, y > bottomY ? bottomY : originY);
                continue;
            }
            if (edgePending)
                polyline.append(edge);
            edgePending = false;
            polyline.append(QPointF(x, y));
            started = true;
        } else if (y > originY && y < bottomY) {
            if (polyline.isEmpty() && edgePending) {
                polyline.append(edge);
                edgePending = false;
            }
            polyline.append(QPointF(x, y));
            if (x >= rightX)
                break;
        } else {
            // Leaving the plot ends the run at the top or bottom edge and draws it; the next run
            // starts from the edge point kept here.
            edgePending = true;
            edge = QPointF(x, y >= bottomY ? bottomY : originY);
            if (!polyline.isEmpty()) {
                polyline.append(edge);
                painter->drawPolyline(polyline);
                polyline.clear();
            }
        }
        lastX = x;
        lastY = y;
    }
    if (!polyline.isEmpty())
        painter->drawPolyline(polyline);
}

// ---- handles and texts -----------------------------------------------------

void Chartview::drawBandHandle(QPainter *painter, int band, bool selected)
{
    // The frequency is truncated to whole hertz first, matching the F: readout.
    const float x = float((std::log(double(int(bandData.freq[band]))) - Ln20) * xScale + originX);
    const float y = gainToY(bandData.gain[band]);
    // The 20×20 box hitTest uses; it is set on every draw, so a handle is picked where it was last
    // drawn.
    bandRects[band] = QRectF(int(x) - 10, int(y) - 10, 20, 20);
    if (selected) {
        painter->setPen(QPen(QBrush(Qt::green), 2));
        painter->setBrush(Qt::black);
        painter->drawEllipse(QRectF(x - 11, y - 11, 22, 22));
    }
    const QRectF circle(x - 8, y - 8, 16, 16);
    painter->setPen(Qt::white);
    painter->setBrush(bandColors[band]);
    painter->drawEllipse(circle);
    QFont font = chartFont();
    font.setPointSize(8);
    painter->setFont(font);
    // Bands are numbered from 1 on the chart.
    painter->drawText(circle, Qt::AlignHCenter, QString::number(band + 1));
}

bool Chartview::cutShown(int which) const
{
    // bandCount >= which: the low cut shows once any data is set (bandCount 0 or more), the high
    // cut only with at least one band.
    return (which == 0 ? lowCutVisible : highCutVisible) && bandData.bandCount >= which;
}

void Chartview::drawCutHandle(QPainter *painter, int which, bool selected)
{
    if (!cutShown(which))
        return;
    const float x = freqToX(cutFreq(which));
    // Cut handles sit on a fixed row 48 pixels below the gainMax line, whatever the gain.
    const float y = originY + gainMax * yScale + 48;
    QRadialGradient gradient(QPointF(x, y), 8);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(0.895735, which == 0 ? Qt::red : Qt::green);
    gradient.setColorAt(1, QColor(0, 0, 0, 0));
    if (selected) {
        painter->setPen(QPen(QBrush(Qt::green), 2));
        painter->setBrush(Qt::black);
        painter->drawEllipse(QRectF(x - 11, y - 11, 22, 22));
    }
    painter->setPen(Qt::white);
    painter->setBrush(gradient);
    painter->drawEllipse(QRectF(x - 8, y - 8, 16, 16));
    cutRects[which] = QRectF(x - 10, y - 10, 20, 20);
}

void Chartview::drawReadout(QPainter *painter)
{
    const bool band = isBand(SelectIndex);
    // 0 or 1 for a selected cut handle, -1 otherwise.
    const int cut = SelectIndex == LowCutSelected ? 0 : SelectIndex == HighCutSelected ? 1 : -1;
    // A cut this chart does not show has no readout here either.
    if (!band && (cut < 0 || !cutShown(cut)))
        return;
    QFont font = chartFont();
    font.setPixelSize(int(3 * yScale));
    painter->setFont(font);
    painter->setPen(Qt::white);
    // Positions and font size scale with the plot, so the readout keeps its place after a resize.
    const QPointF freqAt(originX + xScale * 0.2231435513142097, infoPos.y());
    if (band) {
        painter->drawText(freqAt, QStringLiteral("F:") + QString::number(int(bandData.freq[SelectIndex])));
        painter->drawText(QPointF(originX + xScale * 1.791759469228055, infoPos.y()),
                          QStringLiteral("Q:") + QString::number(bandData.q[SelectIndex], 'f', 1));
    } else {
        painter->drawText(freqAt, QStringLiteral("F:") + QString::number(int(cutFreq(cut))));
    }
}

void Chartview::drawBypass(QPainter *painter)
{
    if (!bypass)
        return;
    QFont font(QString::fromLatin1(FontFamily));
    font.setPixelSize(int(20 * yScale));
    font.setWeight(QFont::Bold);
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(QRectF(originX, originY, plotWidth, plotHeight), Qt::AlignCenter,
                      QStringLiteral("EQ BYPASS"));
}

// ---- layers ----------------------------------------------------------------

void Chartview::repaintAll()
{
    if (!paintEnabled || gridLayer.isNull())
        return;
    // Hands each stored cut type to cutSections together with lowCutQ or highCutQ, the values
    // drawTotalCurve passes to cutResponse, so the curve follows the current types.
    setCutSections(bandData.lowCutType, 0);
    setCutSections(bandData.highCutType, 1);
    finalLayer = gridLayer.copy();
    if (bandData.bandCount == -1) {
        update();
        return;
    }
    QPainter painter(&finalLayer);
    painter.setRenderHint(QPainter::Antialiasing);
    drawBandFills(&painter, -1);
    drawTotalCurve(&painter);
    for (int n = 0; n < bandData.bandCount; ++n)
        drawBandHandle(&painter, n, false);
    drawCutHandle(&painter, 0, false);
    drawCutHandle(&painter, 1, false);
    drawBypass(&painter);
    painter.end();
    // finalLayer now shows no selection; showEvent compares this with SelectIndex.
    shownSelection = -1;
    update();
}

void Chartview::rebuildBandsLayer()
{
    if (gridLayer.isNull())
        return;
    // Grid plus the fills of every band except the selected one, so a drag redraws only one band's
    // fill over a copy.
    bandsLayer = gridLayer.copy();
    QPainter painter(&bandsLayer);
    painter.setRenderHint(QPainter::Antialiasing);
    drawBandFills(&painter, SelectIndex);
    painter.end();
    // Records which band the layer leaves out; setBandFreq keeps the layer valid while only that
    // band moves.
    bandsLayerSelection = SelectIndex;
    bandsLayerValid = true;
}

void Chartview::repaintSelection()
{
    if (!paintEnabled || gridLayer.isNull())
        return;
    // The selection may have been made on another chart, or the bands may
    // have changed since the layer was drawn: never copy a stale layer.
    if (!bandsLayerValid || bandsLayerSelection != SelectIndex)
        rebuildBandsLayer();
    // Drawn in this order so the selected fill, the total curve and then the handles stack up,
    // with the selected cut and band handles drawn last and thus on top.
    finalLayer = bandsLayer.copy();
    if (bandData.bandCount == -1) {
        update();
        return;
    }
    QPainter painter(&finalLayer);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool band = isBand(SelectIndex);
    if (band) {
        computeBandCurve(SelectIndex);
        drawBandFill(&painter);
    }
    drawTotalCurve(&painter);
    for (int n = 0; n < bandData.bandCount; ++n) {
        if (n != SelectIndex)
            drawBandHandle(&painter, n, false);
    }
    if (SelectIndex == LowCutSelected) {
        drawCutHandle(&painter, 1, false);
        drawCutHandle(&painter, 0, true);
    } else if (SelectIndex == HighCutSelected) {
        drawCutHandle(&painter, 0, false);
        drawCutHandle(&painter, 1, true);
    } else {
        drawCutHandle(&painter, 0, false);
        drawCutHandle(&painter, 1, false);
    }
    if (band)
        drawBandHandle(&painter, SelectIndex, true);
    drawReadout(&painter);
    drawBypass(&painter);
    painter.end();
    shownSelection = SelectIndex;
    update();
}

void Chartview::redraw()
{
    if (SelectIndex == -1)
        repaintAll();
    else
        repaintSelection();
}

// Part of the chart's named interface; the handles need no timed repaint.
void Chartview::timerPaintIcon()
{
}

void Chartview::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Another chart may have changed the shared SelectIndex while this one was hidden; redraw only
    // when the shown selection differs.
    if (shownSelection != SelectIndex)
        redraw();
}

void Chartview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, finalLayer);
}

// ---- state -----------------------------------------------------------------

bool Chartview::isBand(int index) const
{
    // Keeps band indexes inside the 31-entry arrays and the loaded count; LowCutSelected and
    // HighCutSelected never pass.
    return index >= 0 && index < 31 && index < bandData.bandCount;
}

float Chartview::cutFreq(int which) const
{
    return which == 0 ? bandData.lowCutFreq : bandData.highCutFreq;
}

GEQ_Param Chartview::selectionParam() const
{
    // Starts with zero gain, Q and frequency plus the selection index; for a cut only the
    // frequency is filled. The frequency is cut to int16_t, which holds 20000.
    GEQ_Param param{0, 0, 0, int16_t(SelectIndex)};
    if (isBand(SelectIndex)) {
        param.gain = bandData.gain[SelectIndex];
        param.q = bandData.q[SelectIndex];
        param.freq = int16_t(bandData.freq[SelectIndex]);
    } else if (SelectIndex == LowCutSelected || SelectIndex == HighCutSelected) {
        param.freq = int16_t(cutFreq(SelectIndex == LowCutSelected ? 0 : 1));
    }
    return param;
}

void Chartview::setCutSections(int type, int which)
{
    if (which == 0)
        cutSections(type, lowCutQ);
    else if (which == 1)
        cutSections(type, highCutQ);
}

int Chartview::getSelectIndex()
{
    return SelectIndex;
}

void Chartview::setSelectIndex(int index)
{
    // Set even while painting is off, so the shared selection stays current.
    SelectIndex = index;
    if (!paintEnabled)
        return;
    if (index == -1) {
        repaintAll();
        return;
    }
    // bandsLayer must leave out the new selection before repaintSelection copies it.
    rebuildBandsLayer();
    repaintSelection();
}

void Chartview::setSelectFreq(float hz)
{
    if (!isBand(SelectIndex) || !std::isfinite(hz))
        return;
    // With freqLock the frequency stays, though the chart still repaints.
    if (!freqLock)
        setBandFreq(SelectIndex, int(hz));
    repaintSelection();
}

void Chartview::setSelectGain(float db)
{
    if (!isBand(SelectIndex))
        return;
    bandData.gain[SelectIndex] = db;
    repaintSelection();
}

void Chartview::setSelectQ(float q)
{
    if (!isBand(SelectIndex))
        return;
    bandData.q[SelectIndex] = q;
    repaintSelection();
}

void Chartview::setEQData(GEQ_Data data)
{
    bandData = data;
    // bandCount is clamped to -1..31; each band frequency is held in freqMin..freqMax and the cuts
    // in LowestFreq..HighestFreq, a NaN taking the lower bound.
    bandData.bandCount = qBound(-1, data.bandCount, 31);
    for (int n = 0; n < bandData.bandCount; ++n)
        bandData.freq[n] = holdFreq(bandData.freq[n], freqMin, freqMax);
    bandData.lowCutFreq = holdFreq(bandData.lowCutFreq, LowestFreq, HighestFreq);
    bandData.highCutFreq = holdFreq(bandData.highCutFreq, LowestFreq, HighestFreq);
    // The band fills changed.
    bandsLayerValid = false;
    repaintAll();
}

GEQ_Data Chartview::getEQData() const
{
    return bandData;
}

void Chartview::setCutFreq(int which, int hz)
{
    // Only stores the held value; callers repaint.
    if (which == 0)
        bandData.lowCutFreq = holdFreq(hz, lowCutMin, lowCutMax);
    else if (which == 1)
        bandData.highCutFreq = holdFreq(hz, highCutMin, highCutMax);
}

void Chartview::setLowCutType(int type)
{
    bandData.lowCutType = type;
    setCutSections(type, 0);
    redraw();
}

void Chartview::setHighCutType(int type)
{
    bandData.highCutType = type;
    setCutSections(type, 1);
    redraw();
}

void Chartview::setCutEnable(bool lowCut, bool highCut)
{
    lowCutPickable = lowCut;
    highCutPickable = highCut;
}

void Chartview::setLowCutVisible(bool visible)
{
    lowCutVisible = visible;
}

void Chartview::setHighCutVisible(bool visible)
{
    highCutVisible = visible;
}

void Chartview::setBypass(bool on)
{
    bypass = on;
    redraw();
}

void Chartview::setPaintEnable(bool on)
{
    if (!on) {
        paintEnabled = false;
        return;
    }
    paintEnabled = true;
    // Enabling clears the shared selection; the repaint waits for a first resize while chartWidth
    // is still -1.
    SelectIndex = -1;
    if (chartWidth != -1)
        repaintAll();
}

void Chartview::setBandFreq(int band, int hz)
{
    // The shelf limits act before the index check and before the range hold: with shelfLimitLow 1,
    // band 0 asked for 2500 Hz gets 1000, and then freqMin..freqMax applies.
    if (shelfLimitLow == 1 && band == 0 && hz > 1000)
        hz = 1000;
    if (shelfLimitHigh == 4 && band == 3 && hz < 4000)
        hz = 4000;
    if (!isBand(band))
        return;
    bandData.freq[band] = holdFreq(hz, freqMin, freqMax);
    // bandsLayer leaves out bandsLayerSelection's fill, so only a move of another band makes it
    // stale.
    if (band != bandsLayerSelection)
        bandsLayerValid = false;
}

void Chartview::setFreqRange(int min, int max)
{
    applyRange(min, max, 20, 20000, freqMin, freqMax);
}

void Chartview::setLowCutRange(int min, int max)
{
    applyRange(min, max, freqMin, freqMax, lowCutMin, lowCutMax);
}

void Chartview::setHighCutRange(int min, int max)
{
    applyRange(min, max, freqMin, freqMax, highCutMin, highCutMax);
}

void Chartview::setShape(int band, int value)
{
    // Only the shapes of bands 0..4 can be set.
    if (band < 0 || band > 4)
        return;
    bandData.shape[band] = value;
    bandsLayerValid = false;
    redraw();
}

int Chartview::getShape(int band) const
{
    return band >= 0 && band < 31 ? bandData.shape[band] : 0;
}

int Chartview::getCutPosition(int which) const
{
    if (which != 0 && which != 1)
        return 0;
    // Log distance from Ln20 in pixels, expressed in thousandths of plotWidth: the scale
    // setCutPosition reads back.
    return int((std::log(double(cutFreq(which))) - Ln20) * xScale / (plotWidth / 1000));
}

int Chartview::setCutPosition(int which, int permille)
{
    if (which != 0 && which != 1)
        return 0;
    // With no cut selected nothing moves, and the current frequency is returned.
    if (SelectIndex != LowCutSelected && SelectIndex != HighCutSelected)
        return int(cutFreq(which));
    int hz;
    // The ends are set exactly, so 0 and 1000 give 20 and 20000 Hz without rounding error; between
    // them the exponent turns the position back into hertz.
    if (permille == 0)
        hz = 20;
    else if (permille == 1000)
        hz = 20000;
    else
        hz = int(std::pow(2.71828f, plotWidth / 1000 * permille / xScale + 2.9957323f));
    setCutFreq(which, hz);
    repaintSelection();
    return hz;
}

// ---- editing ---------------------------------------------------------------

void Chartview::mergeHitArea(const QRectF &rect)
{
    // An empty hitArea becomes rect. Otherwise at most one edge moves outward, tested left, top,
    // right, bottom in that order.
    if (hitArea.width() <= 0 || hitArea.height() <= 0)
        hitArea = rect;
    else if (rect.left() < hitArea.left())
        hitArea.setLeft(rect.left());
    else if (rect.top() < hitArea.top())
        hitArea.setTop(rect.top());
    else if (rect.right() > hitArea.right())
        hitArea.setRight(rect.right());
    else if (rect.bottom() > hitArea.bottom())
        hitArea.setBottom(rect.bottom());
}

int Chartview::hitTest(const QPointF &point)
{
    pendingHits.clear();
    // Width 0 marks hitArea empty for mergeHitArea.
    if (hitArea.width() > 0 && hitArea.height() > 0)
        hitArea.setWidth(0);
    const int count = qBound(0, bandData.bandCount, 31);
    for (int n = 0; n < count; ++n) {
        if (bandRects[n].contains(point)) {
            pendingHits.append(n);
            mergeHitArea(bandRects[n]);
        }
    }
    if (lowCutPickable && cutRects[0].contains(point)) {
        pendingHits.append(LowCutSelected);
        mergeHitArea(cutRects[0]);
    }
    if (highCutPickable && cutRects[1].contains(point)) {
        pendingHits.append(HighCutSelected);
        mergeHitArea(cutRects[1]);
    }
    // Returns the last hit, cut handles after bands and higher bands after lower, and keeps the
    // rest in pendingHits.
    return pendingHits.isEmpty() ? -1 : pendingHits.takeLast();
}

void Chartview::mousePressEvent(QMouseEvent *event)
{
    pressed = true;
    pressX = qRound(event->localPos().x());
    pressY = qRound(event->localPos().y());
    const QPointF point(pressX, pressY);
    // Pressing again inside hitArea steps through stacked handles. With bands 1 and 4 under the
    // point, the first press selects 4 and the next selects 1. A third press, with pendingHits
    // empty, runs hitTest and selects 4 again.
    if (!pendingHits.isEmpty() && hitArea.contains(point))
        SelectIndex = pendingHits.takeLast();
    else
        SelectIndex = hitTest(point);
    rebuildBandsLayer();
    emit selectChang(SelectIndex);
    // A press on an empty part of the chart drops the selection and any drag, and takes focus.
    if (SelectIndex == -1) {
        repaintAll();
        active = false;
        setFocus(Qt::OtherFocusReason);
        return;
    }
    active = true;
    // Right-drag Q is measured from this value and pressX, so it does not build up across move
    // events.
    if (isBand(SelectIndex))
        qAtPress = bandData.q[SelectIndex];
    repaintSelection();
}

void Chartview::mouseReleaseEvent(QMouseEvent *event)
{
    releaseX = qRound(event->localPos().x());
    releaseY = qRound(event->localPos().y());
    pressed = false;
}

void Chartview::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressed || !active || SelectIndex == -1)
        return;
    const int x = qRound(event->localPos().x());
    const int y = qRound(event->localPos().y());
    // buttons() must equal a single button: with both held, nothing happens.
    if (event->buttons() == Qt::LeftButton) {
        if (isBand(SelectIndex))
            dragBand(x, y);
        else if (SelectIndex == LowCutSelected)
            dragCut(0, x);
        else if (SelectIndex == HighCutSelected)
            dragCut(1, x);
    } else if (event->buttons() == Qt::RightButton && !freqLock) {
        dragQ(x);
    }
}

void Chartview::dragBand(int x, int y)
{
    // Inverse of gainToY, held to ±12 dB: y at originY gives 12 dB.
    const float gain = qBound(float(GainBottom), GainTop - (y - originY) / yScale, float(GainTop));
    if (!freqLock) {
        int hz;
        if (x <= originX)
            hz = 20;
        else if (x >= originX + plotWidth)
            hz = 20000;
        else
            hz = int(dragFreq(x, originX, xScale));
        // setBandFreq applies the shelf limits and freqMin..freqMax.
        setBandFreq(SelectIndex, hz);
    }
    bandData.gain[SelectIndex] = gain;
    repaintSelection();
    emit valueChange(selectionParam());
}

void Chartview::dragCut(int which, int x)
{
    const float current = cutFreq(which);
    const int dragMin = which == 0 ? lowCutDragMin : highCutDragMin;
    const int dragMax = which == 0 ? lowCutDragMax : highCutDragMax;
    const bool pastLeft = x <= originX;
    const bool pastRight = x >= originX + plotWidth;
    // Already at the end it is dragged past: nothing to move or report.
    if ((pastLeft && current == LowestFreq) || (pastRight && current == HighestFreq))
        return;
    // Past an edge the handle heads for its own drag limit, and is held at the other
    // cut on the way, as inside the plot.
    const float f = pastLeft ? dragMin : pastRight ? dragMax : dragFreq(x, originX, xScale);
    const int hz = cutDragFreq(f, which, bandData.lowCutFreq, bandData.highCutFreq, dragMin, dragMax);
    // A handle that cannot go further that way reports nothing, so nothing is sent again.
    if ((pastLeft || pastRight) && hz == current)
        return;
    setCutFreq(which, hz);
    repaintSelection();
    emit valueChange(selectionParam());
}

void Chartview::dragQ(int x)
{
    const bool band = isBand(SelectIndex);
    if (!band && SelectIndex != LowCutSelected && SelectIndex != HighCutSelected)
        return;
    const int dx = x - pressX;
    // Moves under two pixels leave Q alone; a selected cut has no Q, but the chart still repaints
    // and reports.
    if (band && std::abs(dx) >= 2)
        bandData.q[SelectIndex] = EqResponse::dragQ(dx, qAtPress);
    repaintSelection();
    emit valueChange(selectionParam());
}

void Chartview::wheelEvent(QWheelEvent *event)
{
    // Accepted, so the wheel does not also reach the parent.
    event->accept();
    // Without a turn there is no step, and no report the host would send again.
    const int delta = wheelDelta(event);
    if (delta == 0)
        return;
    if (isBand(SelectIndex)) {
        bandData.gain[SelectIndex] = wheelGain(bandData.gain[SelectIndex], delta);
        repaintSelection();
    }
    // Reported even when no band is selected, with the selection's values unchanged.
    emit selectChang(SelectIndex);
    emit valueChange(selectionParam());
}
