#ifndef MAINVIEW_H
#define MAINVIEW_H

#include "sentcommands.h"

#include <QWidget>

#include <array>

namespace Ui {
class MainView;
}
class MainForm;
class PromptDialog;
class QTimer;

// The main window's content: title bar, control panel and the channel tabs.
// It is the one receiver of the device link: replies, each with the command frame
// it answers, go to CommunicationReply, link status codes to CommunicationCheckout.
class MainView : public QWidget
{
    Q_OBJECT

public:
    explicit MainView(QWidget *parent = nullptr);
    ~MainView() override;

    void retranslate();
    // Virtual, like the other refreshes and showMessage below, so the reply-dispatch
    // fuzz target can stand in for them: each redraws pages or runs a dialog.
    virtual void refreshPages();
    void ChannelTitles();

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);
    void CommunicationClose();
    void windowChange(int way);
    void titlePull(QPoint delta);
    void ChangeLanguage(int num);

public slots:
    void SendFirstData();
    void on_tabWidget_currentChanged(int index);
    // A reply on its own: an effect-mode reply counts for the mode on show.
    void CommunicationData(QByteArray data);
    void CommunicationReply(QByteArray data, QByteArray reply);
    void CommunicationCheckout(int status);
    void refreshData();

private slots:
    void noteSent(QByteArray flag, QByteArray data);

private:
    void noteCommandsOf(QObject *sender);
    void dispatch(const QByteArray &reply, const QByteArray &command);
    void settingReply(int kind, int value, const QByteArray &data, const QByteArray &command,
                      const QList<QByteArray> &sentSince);
    void blockReply(int block, const QByteArray &data, const QList<QByteArray> &sentSince);
    void finishReadOut();
    void requestBlock(int block);
    void cancelFactoryReset();
    void showLinkState(bool linked, const QString &text);
    virtual void refreshEffectPage();
    virtual void refreshShownPage();
    virtual void refreshHiddenPages();
    virtual void showMessage(const QString &title, const QString &text, int type);

    Ui::MainView *ui;
    // The channel hosts "widget_0" .. "widget_4" and "widget_6" of the tabs
    // "tab_0" .. "tab_5": page types 0..5.
    std::array<MainForm *, 6> pages;
    PromptDialog *prompt;
    QTimer *rereadTimer;
    // Every command the view, its pages and the control panel's settings send, until answered.
    SentCommands sentCommands;
};

#endif // MAINVIEW_H
