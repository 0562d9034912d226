#ifndef PANELONSIM_H
#define PANELONSIM_H

#include "devicemodel.h"
#include "mainview.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>

class MessageCatcher;
class QTemporaryDir;
class SimDevice;

// The main view shown offscreen with the real transport, and the simulated device on
// a pseudo-terminal that the serial scan finds alone: what the link tests drive. Made
// in a test's init() and deleted in its cleanup(). The store starts as at start-up,
// and the device holds other values than the store in everything read back.
class PanelOnSim
{
public:
    PanelOnSim();
    ~PanelOnSim();
    PanelOnSim(const PanelOnSim &) = delete;
    PanelOnSim &operator=(const PanelOnSim &) = delete;

    SimDevice &device() { return *sim; }
    MainView *mainView() const { return view; }
    // The control panel, and a named widget below parent (fatal when missing).
    QWidget *controlPanel() const;
    template <class Widget = QWidget>
    static Widget *in(QWidget *parent, const char *name)
    {
        auto *widget = parent->findChild<Widget *>(QLatin1String(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }

    // Presses the connect button; returns the title of the first message that follows
    // (empty when none came in time).
    QString connect(MessageCatcher &messages);
    // The store's body as the pages, refreshed from start, hold the device's.
    QByteArray deviceBody(const QByteArray &start) const;
    // The block-5 values the store keeps, and the same bytes of the device's block 5.
    static QList<int> storedSystemValues();
    QList<int> deviceSystemValues() const;
    static QList<int> systemValuesOf(const DeviceModel &device);

    // Connect and read out, recall a preset and type a band gain at once, switch the
    // effect mode twice, disconnect: the store must hold what the device holds after
    // each step. Fails the running test otherwise.
    void playSession();

private:
    QTemporaryDir *work;
    SimDevice *sim;
    MainView *view;
};

// The base of a test class whose every test function drives a fresh PanelOnSim: the
// device address on loopback, the transport's thread ended at the close.
class PanelOnSimTest : public QObject
{
    Q_OBJECT

protected:
    PanelOnSim *panel = nullptr;

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
};

// Upper bounds only: a late device gets every command resent.
constexpr int ReadOutWaitMs = 30000;
constexpr int ReplyWaitMs = 10000;

#endif // PANELONSIM_H
