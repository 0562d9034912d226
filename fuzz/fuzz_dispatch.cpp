// The reply dispatcher: any bytes cut into a run of replies (each one a length
// byte, then that many bytes) and handed to the main view as the transport would.
// The view is built once. Its page refreshes and message boxes, milliseconds each,
// are only counted, and the commands it sends are caught instead of queued.
#include "alldata.h"
#include "fuzzsupport.h"
#include "mainview.h"

#include <QTabWidget>

#include <cstdlib>

namespace {
class DispatchView : public MainView
{
public:
    int refreshes = 0;
    int messages = 0;

private:
    void refreshPages() override { ++refreshes; }
    void refreshEffectPage() override { ++refreshes; }
    void refreshShownPage() override { ++refreshes; }
    void refreshHiddenPages() override {}
    void showMessage(const QString &, const QString &, int) override { ++messages; }
};

DispatchView *view = nullptr;
QTabWidget *tabs = nullptr;
QList<QByteArray> sent;

void require(bool condition)
{
    if (!condition)
        abort();
}

QList<QByteArray> blockRequest(int block) { return {AllData::BuildData(-2, block, 0)}; }

// The only commands a reply sends are the read-out's next step; a reply that ends
// a read-out or recalls a preset refreshes the pages, tells the operator and frees
// the panel.
void dispatch(const QByteArray &reply)
{
    const bool resetting = AllData::FactoryReset;
    const int refreshes = view->refreshes;
    const int messages = view->messages;
    sent.clear();
    view->CommunicationData(reply);
    const bool setting = reply.startsWith(QByteArray("\x35\x82", 2));
    const int kind = AllData::ReplyByte(reply, 2);
    const int block = reply.startsWith('\x10') ? AllData::ReplyByte(reply, 1) : 0;
    if (block >= 1 && block <= 5) {
        require(sent == blockRequest(block + 1));
    } else if (setting && kind == 0x09) {
        require(sent == (resetting ? blockRequest(5) : QList<QByteArray>()));
        require(!AllData::Busy && view->messages == messages + (resetting ? 0 : 1));
    } else if (setting && kind == 0x01 && AllData::ReplyByte(reply, 3) == 0x7F) {
        require(sent == blockRequest(1));
    } else {
        require(sent.isEmpty());
    }
    if (block == 6)
        require(!AllData::Busy && !AllData::FactoryReset && view->refreshes == refreshes + 1);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::startPanel();
    view = new DispatchView;
    tabs = view->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    QObject::disconnect(view, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), nullptr, nullptr);
    QObject::disconnect(view, SIGNAL(CommunicationClose()), nullptr, nullptr);
    QObject::connect(view, &MainView::CommunicationWrite,
                     [](const QByteArray &, const QByteArray &data) { sent << data; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    AllData::Busy = false;
    AllData::FactoryReset = false;
    size_t at = 0;
    while (at < size) {
        const size_t length = qMin<size_t>(data[at], size - at - 1);
        dispatch(FuzzSupport::bytes(data + at + 1, length));
        at += 1 + length;
    }
    // However the replies run, the view keeps its four tabs: one output tab at index 3.
    require(tabs->count() == 4);
    return 0;
}
