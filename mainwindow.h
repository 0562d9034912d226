#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include <QMainWindow>
#include <QTranslator>

namespace Ui {
class MainWindow;
}
class QStackedLayout;
class MainView;
class MusicEQDialog;
class MicrophoneEQDialog;

// The program's one top-level window: frameless, hosting the main view. It
// carries out the title bar's window requests, asks before the program ends
// and switches the interface language at run time.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;
    // Keeps the panel's translator that main installed, and puts Qt's own
    // dialog texts into the language of AllData::Language.
    void setTranslator(QTranslator *translator);

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

public slots:
    void windowChange(int way);
    void titlePull(QPoint delta);
    void LanguageChange(int num);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void waitForDisconnect();
    void useQtTexts(int language);

    Ui::MainWindow *ui;
    QStackedLayout *layout;
    MainView *view;
    QTranslator *translator = nullptr;
    QTranslator qtTexts;
    MusicEQDialog *musicDialog;
    MicrophoneEQDialog *microphoneDialog;
};

#endif // MAINWINDOW_H
