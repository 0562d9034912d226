#ifndef BANDWIDGETS_H
#define BANDWIDGETS_H

class DSlider;
class MyLineEdit;
class QLabel;
class Ui_Form1;

// Finds a band's widgets in a band editor form by band index 0..30 (the
// widgets numbered band + 1), and shows, hides, enables or disables runs of
// them. Stateless: one instance serves every editor form.
class BandWidgets
{
public:
    BandWidgets();

    // Null for a band outside 0..30.
    MyLineEdit *getFreqEdit(int band, Ui_Form1 *form) const;
    MyLineEdit *getQEdit(int band, Ui_Form1 *form) const;
    MyLineEdit *getGainEdit(int band, Ui_Form1 *form) const;
    DSlider *getGainSlider(int band, Ui_Form1 *form) const;
    QLabel *getBandLabel(int band, Ui_Form1 *form) const;

    // Bands from..to inclusive, which must lie in 0..30 unless from > to (then nothing happens).
    void setFreqEditVisible(int from, int to, Ui_Form1 *form, bool on) const;
    void setQEditVisible(int from, int to, Ui_Form1 *form, bool on) const;
    void setGainEditVisible(int from, int to, Ui_Form1 *form, bool on) const;
    void setGainSliderVisible(int from, int to, Ui_Form1 *form, bool on) const;
    void setBandLabelVisible(int from, int to, Ui_Form1 *form, bool on) const;
    void setFreqEditEnabled(int from, int to, Ui_Form1 *form, bool on) const;
    void setQEditEnabled(int from, int to, Ui_Form1 *form, bool on) const;
    void setGainEditEnabled(int from, int to, Ui_Form1 *form, bool on) const;
    void setGainSliderEnabled(int from, int to, Ui_Form1 *form, bool on) const;
    void setBandLabelEnabled(int from, int to, Ui_Form1 *form, bool on) const;
};

#endif // BANDWIDGETS_H
