#ifndef MAINFORM_H
#define MAINFORM_H

#include "chartview.h"

#include <QByteArray>
#include <QWidget>

class CentreOut;
class Effect;
class Form1;
class Microphone;
class Music;
class QStackedLayout;
class RearOutForm;
class SubwooferOut;
class Ui_MainForm;

// The content of one channel tab: the channel's page, its band editor and its
// response chart, and the glue between them. Chart edits become stored values,
// editor texts and device commands; the two buttons reset and bypass the
// channel's equaliser.
class MainForm : public QWidget
{
    Q_OBJECT

public:
    explicit MainForm(QWidget *parent = nullptr);
    ~MainForm() override;

    void refresh();
    void retranslate();
    // The editor marks the band the chart rings: the selection all charts share.
    void markChartSelection();

    // Page type of the next host built: 0 music, 1 microphone, 2 effect,
    // 3 centre, 4 subwoofer, 5 rear. A host built after the sixth has no
    // channel (no page, editor or registered chart) and does nothing; set it
    // back to 0 before building a second set of tabs.
    static int PageNum;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);
    void EQ_ViewSizeChange();

public slots:
    void selectChang(int num);
    void EQ_ValueChange(GEQ_Param Param);

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    template <class Action>
    void withPage(Action action);
    template <class Page>
    void followCutHandle(Page *page, int index, int cut, int &stored, int item, int hz);
    void sendChanged(const QByteArray &flag, const QByteArray &before, const QByteArray &data);
    QByteArray settingFlag(int item) const;
    QByteArray settingData(int item, int value) const;
    void sendSetting(int item, int value);
    void showEqKind();

    Ui_MainForm *ui;
    QStackedLayout *pageLayout;
    QStackedLayout *eqLayout;
    Music *music = nullptr;
    Microphone *microphone = nullptr;
    Effect *effect = nullptr;
    CentreOut *centreOut = nullptr;
    SubwooferOut *subwooferOut = nullptr;
    RearOutForm *rearOut = nullptr;
    int type;
    Form1 *form1 = nullptr;
    int selected = -1;
};

#endif // MAINFORM_H
