#ifndef FORM1_H
#define FORM1_H

#include "mapperbind.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QSignalMapper;
class Ui_Form1;

// How band values are read from and written into the editor's texts, and the
// device command that carries one band.
namespace BandText {
// Typed frequency: a whole number with an optional "Hz" in any case, held within
// 20..20000 Hz. No value for anything else.
std::optional<int> parseFreq(const QString &text);
// Typed Q, held within 0.3..15; no value for text that is not a finite number.
std::optional<float> parseQ(const QString &text);
// Typed gain with an optional "dB" in any case, held within -12..12; no value for
// text that is not a finite number.
std::optional<float> parseGain(const QString &text);
QString freqText(float hz);
// Q and gain as the link carries them, one decimal, never "-0.0".
QString qText(float q);
QString gainText(float dB);
// Gain slider, 0.2 dB per position: position p stands for gain byte 2p; an odd
// byte puts the slider on the position below.
int sliderPosition(float dB);
float sliderGain(int position);
// Equaliser group of a channel page (0..5).
int eqGroup(int page);
// The command that sends a band as the page's record holds it.
QByteArray bandData(int page, int band);
QByteArray bandFlag(int page);
} // namespace BandText

// The equaliser editor of one channel page: 31 band columns of which it shows
// the channel's band count. Every committed change of a band is stored in the
// page's record, mirrored on the page's chart and sent as one band command.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    Form1(int page, QWidget *parent = nullptr);
    ~Form1() override;

    void refresh();
    // 1 parametric (frequency and Q editable), 2 graphic (both locked); other values do nothing.
    void setEQMode(int mode);
    void retranslate();
    void focusGainSlider(int band);
    // Marks band's column as the selected one; no column for a band it does not show.
    void highlightBand(int band);

    Ui_Form1 *ui;
    // Set by the page host while it copies a chart edit into the band's widgets.
    bool chartEditing = false;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

private slots:
    void LineEdit_Freq_slot(int band);
    void LineEdit_QValue_slot(int band);
    void LineEdit_Gain_slot(int band);
    void LineSlider_Gain_slot(int band);

    void IsChart_SelectedFocus_slot(int band);
    void IsChart_LeaveFocus_slot(int band);

    void LineEdit_Freq_To_slot(int band);
    void LineEdit_QValue_To_slot(int band);
    void LineEdit_Gain_To_slot(int band);
    void LineEdit_Freq_Down_slot(int band);
    void LineEdit_QValue_Down_slot(int band);
    void LineEdit_Gain_Down_slot(int band);
    void LineEdit_Freq_PressTo_slot(int band);
    void LineEdit_QValue_PressTo_slot(int band);
    void LineEdit_Gain_PressTo_slot(int band);
    void LineEdit_Freq_PressDown_slot(int band);
    void LineEdit_QValue_PressDown_slot(int band);
    void LineEdit_Gain_PressDown_slot(int band);

    void LineEdit_Freq_PressPgUp_slot(int band);
    void LineEdit_QValue_PressPgUp_slot(int band);
    void LineEdit_Gain_PressPgUp_slot(int band);
    void LineEdit_Freq_PressPgDn_slot(int band);
    void LineEdit_QValue_PressPgDn_slot(int band);
    void LineEdit_Gain_PressPgDn_slot(int band);
    void LineEdit_Freq_PressHome_slot(int band);
    void LineEdit_QValue_PressHome_slot(int band);
    void LineEdit_Gain_PressHome_slot(int band);
    void LineEdit_Freq_PressEnd_slot(int band);
    void LineEdit_QValue_PressEnd_slot(int band);
    void LineEdit_Gain_PressEnd_slot(int band);
    void LineEdit_Freq_PressLeft_slot(int band);
    void LineEdit_QValue_PressLeft_slot(int band);
    void LineEdit_Gain_PressLeft_slot(int band);
    void LineSlider_Gain_PressLeft_slot(int band);
    void LineEdit_Freq_PressRight_slot(int band);
    void LineEdit_QValue_PressRight_slot(int band);
    void LineEdit_Gain_PressRight_slot(int band);
    void LineSlider_Gain_PressRight_slot(int band);

    void LineButton_Pass_slot(int band);

private:
    // Rows of the editor grid, top to bottom.
    enum Row { FreqRow, QRow, GainRow, SliderRow };
    enum Move { PageUp, PageDown, Home, End, Left, Right };

    QWidget *cell(int row, int band) const;
    void bindRoutes();
    void applyBandRows();
    void setBandStyles(int band, bool selected);
    void stepFreq(int band, int direction);
    void stepQ(int band, int direction);
    void stepGain(int band, int direction);
    void moveSliderTo(int band, float dB);
    void navigate(int row, int band, Move move);
    void send(int band);

    MapperBind mapperBind;
    std::vector<std::unique_ptr<QSignalMapper>> mappers;
    int page;
    int bandCount;
    int selectedBand = -1;
    bool updating = false;
    bool settingSlider = false;
    bool settingGainText = false;

    QString editNormalStyle;
    QString editSelectedStyle;
    QString editLockedStyle;
    QString editBlankStyle;
    QString labelNormalStyle;
    QString labelSelectedStyle;
    QString sliderNormalStyle;
    QString sliderSelectedStyle;
};

#endif // FORM1_H
