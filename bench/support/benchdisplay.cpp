/*
 * Builds the platforms a benchmark runs on: an offscreen environment is always appended first,
 * then an X11 one on the inherited DISPLAY or, when that is empty, on an Xvfb started here. If
 * neither yields a display, offscreen stays the only platform. The Xvfb process is a member, so
 * the destructor ends it.
 */
#include "benchdisplay.h"

#include <QStandardPaths>
#include <QStringList>

BenchDisplays::BenchDisplays(const QProcessEnvironment &base)
{
    QProcessEnvironment offscreen = base;
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    list.append({QStringLiteral("offscreen"), offscreen});

    QString display = base.value(QStringLiteral("DISPLAY"));
    // With DISPLAY set to ":0", for example, the platform is named "X11 :0".
    QString name = QStringLiteral("X11 ") + display;
    if (display.isEmpty()) {
        display = startXvfb();
        name = QStringLiteral("X11 (Xvfb)");
    }
    if (display.isEmpty())
        return;
    QProcessEnvironment x11 = base;
    x11.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    x11.insert(QStringLiteral("DISPLAY"), display);
    list.append({name, x11});
}

BenchDisplays::~BenchDisplays()
{
    // Nothing to end when Xvfb was never started or has already exited.
    if (xvfb.state() == QProcess::NotRunning)
        return;
    xvfb.terminate();
    xvfb.waitForFinished(3000);
}

// Xvfb picks a free display and writes its number to its standard output.
QString BenchDisplays::startXvfb()
{
    const QString path = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (path.isEmpty())
        return QString();
    xvfb.start(path, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                      QStringLiteral("tcp")});
    if (!xvfb.waitForStarted(5000))
        return QString();
    // Waits for a whole line so a partial number is never read; an answer of "1" becomes ":1".
    while (!xvfb.canReadLine()) {
        if (!xvfb.waitForReadyRead(5000))
            return QString();
    }
    return QStringLiteral(":") + QString::fromLatin1(xvfb.readLine().trimmed());
}
