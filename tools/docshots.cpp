// Renders the panel's tabs and dialogs, in both languages, to PNG files for the
// README: docshots [-platform xcb|offscreen] <directory>. Builds the real main
// window on Qt's platform (tools/render_docs.sh runs it under Xvfb); nothing
// connects to a device.
#include "alldata.h"
#include "communicationthread.h"
#include "language.h"
#include "mainform.h"
#include "mainview.h"
#include "mainwindow.h"
#include "microphoneeqdialog.h"
#include "musiceqdialog.h"
#include "savetodevicesdialog.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>

#include <functional>

namespace {
QString outDir;
int failures = 0;

void save(QWidget *widget, const QString &name)
{
    QCoreApplication::processEvents();
    const QString path = QDir(outDir).filePath(name + QStringLiteral(".png"));
    if (!widget->grab().save(path)) {
        qCritical("cannot write %s", qPrintable(path));
        ++failures;
    }
}

// Runs action, which opens a modal dialog, and saves the dialog once it shows.
void saveModal(const std::function<void()> &action, const QString &name)
{
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        save(dialog, name);
        dialog->done(0);
    });
    poll.start();
    action();
}

void renderLanguage(int language)
{
    const QString lang = language == 0 ? QStringLiteral("zh") : QStringLiteral("en");
    AllData::Language = language;
    AllData::ChannelNum = 0;
    AllData::EffectMode = 0;
    MainForm::PageNum = 0;

    MainWindow window;
    QTranslator translator;
    LoadLanguage(&translator, language);
    QCoreApplication::installTranslator(&translator);
    window.setTranslator(&translator);
    window.show();
    QCoreApplication::processEvents();

    auto *view = window.findChild<MainView *>();
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    const char *tabNames[] = {"music", "microphone", "effect", "rear"};
    for (int i = 0; i < tabs->count() && i < 4; ++i) {
        tabs->setCurrentIndex(i);
        save(&window, QStringLiteral("%1-%2").arg(lang, QLatin1String(tabNames[i])));
    }

    // The effect page's second mode panel (echo + reverb).
    AllData::EffectMode = 4;
    view->refreshPages();
    tabs->setCurrentIndex(2);
    save(&window, lang + QStringLiteral("-effect-reverb"));

    // The subwoofer-output variant puts its own page into the fourth tab.
    AllData::ChannelNum = 1;
    view->ChannelTitles();
    view->retranslate();
    tabs->setCurrentIndex(3);
    save(&window, lang + QStringLiteral("-subwoofer"));

    auto *settings = window.findChild<QPushButton *>(QStringLiteral("pushButton_systemSet"));
    saveModal([settings] { settings->click(); }, lang + QStringLiteral("-system-settings"));
    saveModal([view] { view->CommunicationCheckout(-2); }, lang + QStringLiteral("-message"));
    // Dialogs the program builds but does not open itself.
    save(window.findChild<MusicEQDialog *>(), lang + QStringLiteral("-music-eq-dialog"));
    save(window.findChild<MicrophoneEQDialog *>(), lang + QStringLiteral("-microphone-eq-dialog"));
    save(window.findChild<SaveToDevicesDialog *>(), lang + QStringLiteral("-save-slot-dialog"));
    saveModal([&window] { window.close(); }, lang + QStringLiteral("-close-question"));

    QCoreApplication::removeTranslator(&translator);
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    QDir().mkpath(outDir);
    // Nothing here may reach the default device address.
    AllData::IP = QStringLiteral("127.0.0.1");
    qputenv(CommunicationThread::PortsVariable, "");
    renderLanguage(0);
    renderLanguage(1);
    CommunicationThread::getInstance()->shutdown();
    return failures == 0 ? 0 : 1;
}
