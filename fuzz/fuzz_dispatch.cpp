// The reply dispatcher: any bytes cut into a run of replies (each one a length
// byte, then that many bytes) and handed to the main view as the transport would.
#include "alldata.h"
#include "fuzzsupport.h"
#include "mainview.h"

#include <QTabWidget>

#include <cstdlib>

namespace {
MainView *view = nullptr;
QTabWidget *tabs = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::startPanel();
    view = new MainView;
    tabs = view->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    AllData::Busy = false;
    AllData::FactoryReset = false;
    size_t at = 0;
    while (at < size) {
        const size_t length = qMin<size_t>(data[at], size - at - 1);
        view->CommunicationData(FuzzSupport::bytes(data + at + 1, length));
        at += 1 + length;
    }
    // However the replies run, the view keeps its four tabs: one output tab at index 3.
    if (tabs->count() != 4)
        abort();
    return 0;
}
