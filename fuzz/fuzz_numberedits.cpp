// Any text typed into any number edit of the control panel, the system settings
// and the channel pages (band editors included), through the edit's real handler.
// Input: byte 0 picks the edit, byte 1 how the entry goes (bit 0: clear the edit
// first; bit 1: end by losing the focus, else by Return), the rest is the text as
// UTF-8 (0x08 is Backspace). Once editing ends the edit must show the value the
// store holds, inside its range, and every frame sent must carry that value; where
// a number's keys alone make a number, a frame must carry it (see NumberEdits), and
// never a smaller number for one above the top.
#include "fuzzsupport.h"
#include "numberedits.h"

#include <cstdio>
#include <cstdlib>

namespace {
NumberEdits *edits = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::startPanel();
    edits = new NumberEdits;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString fault = edits->replay(FuzzSupport::bytes(data, size));
    if (!fault.isEmpty()) {
        fprintf(stderr, "%s\n", qPrintable(fault));
        abort();
    }
    return 0;
}
