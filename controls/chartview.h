#ifndef CHARTVIEW_H
#define CHARTVIEW_H

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QVector>
#include <QWidget>

#include <cstdint>

#include "eqresponse.h"

class QPainter;

// Band data handed to a chart as one block.
struct GEQ_Data
{
    float freq[31];
    float gain[31];
    float q[31];
    int32_t shape[31];  // 127 on band 0: low shelf; on band 3: high shelf
    float lowCutFreq;
    float highCutFreq;
    int32_t lowCutType;
    int32_t highCutType;
    int32_t bandCount;  // -1: no data yet
};
static_assert(sizeof(GEQ_Data) == 516, "GEQ_Data is a 516-byte block");

// One edit as the chart reports it.
struct GEQ_Param
{
    float gain;
    float q;
    int16_t freq;   // Hz, fraction dropped; a cut handle's frequency for 100 and 200
    int16_t index;  // Chartview::SelectIndex
};
static_assert(sizeof(GEQ_Param) == 12, "GEQ_Param is 12 bytes");
Q_DECLARE_METATYPE(GEQ_Param)

// The equaliser response chart and editor of one channel page.
class Chartview : public QWidget
{
    Q_OBJECT

public:
    explicit Chartview(QWidget *parent = nullptr);

    // Shared by every chart: -1 none, 0..30 a band, 100 low cut, 200 high cut.
    static int SelectIndex;
    static const int GainTop;
    static const int GainBottom;
    static const int LabelStep;
    static const int GridStep;
    static const QColor FillColor;
    static const QColor CurveColor;

    static int getSelectIndex();
    void setSelectIndex(int index);
    void setSelectFreq(float hz);
    void setSelectGain(float db);
    void setSelectQ(float q);
    void setEQData(GEQ_Data data);
    GEQ_Data getEQData() const;
    void setCutFreq(int which, int hz);
    void setLowCutType(int type);
    void setHighCutType(int type);
    void setCutEnable(bool lowCut, bool highCut);
    void setLowCutVisible(bool visible);
    void setHighCutVisible(bool visible);
    void setBypass(bool on);
    void setPaintEnable(bool on);
    void setBandFreq(int band, int hz);
    void setFreqRange(int min, int max);
    void setLowCutRange(int min, int max);
    void setHighCutRange(int min, int max);
    void setShape(int band, int value);
    int getShape(int band) const;
    int getCutPosition(int which) const;
    int setCutPosition(int which, int permille);

    // Axis mapping of the current layout.
    float freqToX(double hz) const;
    float gainToY(float db) const;
    float xToFreq(int x) const;
    int plotLeft() const;
    int plotRight() const;

    // Written directly by the page host.
    bool freqLock = false;
    int lowCutDragMax = 20000;
    int highCutDragMax = 20000;
    int lowCutDragMin = 20;
    int highCutDragMin = 20;

signals:
    void valueChange(GEQ_Param param);
    void RangeChange();
    void selectChang(int index);
    void sizeChange();

private slots:
    void timerPaintIcon();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setCutSections(int type, int which);
    void repaintAll();
    void rebuildBandsLayer();
    void repaintSelection();
    EqResponse::BandShape bandShape(int band) const;
    void computeBandCurve(int band);
    void drawBandFill(QPainter *painter);
    void drawBandFills(QPainter *painter, int skip);
    void drawGrid();
    void drawTotalCurve(QPainter *painter);
    void drawBandHandle(QPainter *painter, int band, bool selected);
    void drawCutHandle(QPainter *painter, int which, bool selected);
    void drawReadout(QPainter *painter);
    void drawBypass(QPainter *painter);
    void redraw();
    bool isBand(int index) const;
    bool cutShown(int which) const;
    float cutFreq(int which) const;
    GEQ_Param selectionParam() const;
    int hitTest(const QPointF &point);
    void mergeHitArea(const QRectF &rect);
    void dragBand(int x, int y);
    void dragCut(int which, int x);
    void dragQ(int x);

    QPixmap gridLayer;
    QPixmap bandsLayer;
    QPixmap finalLayer;
    int bottomY = 0;
    int rightX = 0;
    int freqMax = 20000;
    int freqMin = 20;
    int highCutMin = 20;
    int highCutMax = 20000;
    int lowCutMax = 20000;
    int lowCutMin = 20;
    bool lowCutVisible = true;
    bool highCutVisible = true;
    float zeroY = 0;
    float qAtPress = 0;
    QColor bandColors[31];
    int pressX = 0;
    int pressY = 0;
    int releaseX = 0;
    int releaseY = 0;
    QRectF bandRects[31];
    QRectF cutRects[2];
    QRectF hitArea;
    bool active = false;
    bool pressed = false;
    bool bypass = false;
    bool paintEnabled = true;
    bool lowCutPickable = true;
    bool highCutPickable = true;
    QList<int> pendingHits;
    QPointF infoPos;
    int gainMax = 12;
    int gainMin = -24;
    float chartHeight = -1;
    float chartWidth = -1;
    float originX = 0;
    float originY = 0;
    float plotWidth = 0;
    float plotHeight = 0;
    int labelSize = 8;
    int labelWidth = 20;
    float marginLeft = 20;
    float marginRight = 10;
    float marginBottom = 15;
    float marginTop = 10;
    float yScale = 0;
    float xScale = 0;
    float lowCutQ[4] = {};
    float highCutQ[4] = {};
    float lastX = -1;
    float lastY = -1;
    QList<QPointF> totalPoints;
    QList<QPointF> bandPoints;
    QVector<QPointF> polyline;
    int shelfLimitLow = 0;
    int shelfLimitHigh = 0;
    GEQ_Data bandData;
    // What bandsLayer was drawn for; the selection is shared with the other
    // charts, so it may have moved on without this chart being told.
    int bandsLayerSelection = -1;
    bool bandsLayerValid = false;
    // What finalLayer shows selected; a chart out of sight misses the changes
    // the other charts make, and catches up when it is shown.
    int shownSelection = -1;
};

#endif // CHARTVIEW_H
