/*
 * Maps a band index 0..30 to the widgets numbered band + 1 in a Ui_Form1 form, using five constant
 * tables of pointers-to-member, one per widget kind. The getters resolve table[band] against the
 * form passed in, or return null for an index outside the range. The range setters walk from..to
 * inclusive and call QWidget::setVisible or setEnabled on each widget of one kind. Nothing is
 * stored between calls, since the form arrives with every call.
 */
#include "bandwidgets.h"

#include "ui_form1.h"

namespace {
// Sizes every table: index 0 holds the member numbered 1 and index 30 the member numbered 31.
constexpr int BandTotal = 31;

// One table of member pointers per widget kind: a band index picks its widget directly.
#define BAND_MEMBERS(prefix)                                                                          \
    {                                                                                                 \
        &Ui_Form1::prefix##1, &Ui_Form1::prefix##2, &Ui_Form1::prefix##3, &Ui_Form1::prefix##4,       \
            &Ui_Form1::prefix##5, &Ui_Form1::prefix##6, &Ui_Form1::prefix##7, &Ui_Form1::prefix##8,   \
            &Ui_Form1::prefix##9, &Ui_Form1::prefix##10, &Ui_Form1::prefix##11,                       \
            &Ui_Form1::prefix##12, &Ui_Form1::prefix##13, &Ui_Form1::prefix##14,                      \
            &Ui_Form1::prefix##15, &Ui_Form1::prefix##16, &Ui_Form1::prefix##17,                      \
            &Ui_Form1::prefix##18, &Ui_Form1::prefix##19, &Ui_Form1::prefix##20,                      \
            &Ui_Form1::prefix##21, &Ui_Form1::prefix##22, &Ui_Form1::prefix##23,                      \
            &Ui_Form1::prefix##24, &Ui_Form1::prefix##25, &Ui_Form1::prefix##26,                      \
            &Ui_Form1::prefix##27, &Ui_Form1::prefix##28, &Ui_Form1::prefix##29,                      \
            &Ui_Form1::prefix##30, &Ui_Form1::prefix##31                                              \
    }

// These hold offsets into Ui_Form1, not widgets, so the same table works for any form instance and
// is resolved with ->* on each call.
MyLineEdit *Ui_Form1::*const FreqEdits[BandTotal] = BAND_MEMBERS(lineEdit_Freq_);
MyLineEdit *Ui_Form1::*const QEdits[BandTotal] = BAND_MEMBERS(lineEdit_QValue_);
MyLineEdit *Ui_Form1::*const GainEdits[BandTotal] = BAND_MEMBERS(lineEdit_Gain_);
DSlider *Ui_Form1::*const GainSliders[BandTotal] = BAND_MEMBERS(Slider__Gain_);
QLabel *Ui_Form1::*const BandLabels[BandTotal] = BAND_MEMBERS(label);

#undef BAND_MEMBERS

// Out-of-range bands such as -1 or 31 give null. For a band in range, form must be non-null
// because it is dereferenced.
template <class Widget>
Widget *pick(Widget *Ui_Form1::*const (&table)[BandTotal], int band, Ui_Form1 *form)
{
    return band >= 0 && band < BandTotal ? form->*table[band] : nullptr;
}

// set is a QWidget member-function pointer, so calling it through ->* on the picked widget
// requires Widget to derive from QWidget.
template <class Widget>
void applyRange(Widget *Ui_Form1::*const (&table)[BandTotal], int from, int to, Ui_Form1 *form,
                void (QWidget::*set)(bool), bool on)
{
    // Each picked widget is called without a null check, so every band from..to must lie in 0..30.
    // When from > to the loop runs zero times.
    for (int band = from; band <= to; ++band)
        (pick(table, band, form)->*set)(on);
}
} // namespace

BandWidgets::BandWidgets() = default;

// For example, getGainEdit(4, form) yields form->lineEdit_Gain_5.
MyLineEdit *BandWidgets::getFreqEdit(int band, Ui_Form1 *form) const { return pick(FreqEdits, band, form); }
MyLineEdit *BandWidgets::getQEdit(int band, Ui_Form1 *form) const { return pick(QEdits, band, form); }
MyLineEdit *BandWidgets::getGainEdit(int band, Ui_Form1 *form) const { return pick(GainEdits, band, form); }
DSlider *BandWidgets::getGainSlider(int band, Ui_Form1 *form) const { return pick(GainSliders, band, form); }
QLabel *BandWidgets::getBandLabel(int band, Ui_Form1 *form) const { return pick(BandLabels, band, form); }

void BandWidgets::setFreqEditVisible(int from, int to, Ui_Form1 *form, bool on) const
{
    // For example, setFreqEditVisible(7, 30, form, false) hides frequency edits 8 through 31.
    applyRange(FreqEdits, from, to, form, &QWidget::setVisible, on);
}

void BandWidgets::setQEditVisible(int from, int to, Ui_Form1 *form, bool on) const
{
    applyRange(QEdits, from, to, form, &QWidget::setVisible, on);
}

void BandWidgets::setGainEditVisible(int from, int to, Ui_Form1 *form, bool on) const
{
    applyRange(GainEdits, from, to, form, &QWidget::setVisible, on);
}

void BandWidgets::setGainSliderVisible(int from, int to, Ui_Form1 *form, bool on) const
{
    applyRange(GainSliders, from, to, form, &QWidget::setVisible, on);
}

void BandWidgets::setBandLabelVisible(int from, int to, Ui_Form1 *form, bool on) const
{
    applyRange(BandLabels, from, to, form, &QWidget::setVisible, on);
}

// The Enabled variants run the same loop and pass QWidget::setEnabled instead of setVisible.
void BandWidgets::setFreqEditEnabled(int from, int to, Ui_Form1 *form, bool on) const
{
    applyRange(FreqEdits, from, to, form, &QWidget::setEnabled, on);
}

void BandWidgets::setQEditEnabled(int from, int to, Ui_Form1 *form, bool on) const
{
    applyRange(QEdits, from, to, form, &QWidget::setEnabled, on);
}

void BandWidgets::setGainEditEnabled(int from, int to, Ui_Form1 *form, bool on) const
{
    applyRange(GainEdits, from, to, form, &QWidget::setEnabled, on);
}

void BandWidgets::setGainSliderEnabled(int from, int to, Ui_Form1 *form, bool on) const
{
    applyRange(GainSliders, from, to, form, &QWidget::setEnabled, on);
}

void BandWidgets::setBandLabelEnabled(int from, int to, Ui_Form1 *form, bool on) const
{
    applyRange(BandLabels, from, to, form, &QWidget::setEnabled, on);
}
