#ifndef BENCHDISPLAY_H
#define BENCHDISPLAY_H

#include <QList>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// The platforms a benchmark runs the panel on: offscreen always, and X11 on
// DISPLAY or, without one, on an Xvfb of its own that lives as long as this.
class BenchDisplays
{
public:
    explicit BenchDisplays(const QProcessEnvironment &base);
    ~BenchDisplays();

    // (name, environment) of each platform.
    QList<QPair<QString, QProcessEnvironment>> platforms() const { return list; }

private:
    QString startXvfb();

    QProcess xvfb;
    QList<QPair<QString, QProcessEnvironment>> list;
};

#endif // BENCHDISPLAY_H
