#ifndef BENCHMAIN_H
#define BENCHMAIN_H

#include "testmain.h"

#include <cstdio>
#include <cstring>

// QtTest prints its usage only once the application object exists, which needs a
// display, and in lines wider than a terminal: a QtTest bench answers --help itself,
// before that, with what it measures. about: lines of at most 80 columns.
inline bool printedBenchUsage(int argc, char **argv, const char *about)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") != 0 && std::strcmp(argv[i], "-help") != 0)
            continue;
        std::printf("Usage: %s [QtTest options] [function...]\n%s\n\n"
                    "A QtTest benchmark; where there is no display, run it with\n"
                    "QT_QPA_PLATFORM=offscreen. Options used here:\n"
                    "  -iterations n  measure each function n times\n"
                    "  -csv           print the figures as comma-separated values\n"
                    "  -functions     list the functions\n",
                    argv[0], about);
        return true;
    }
    return false;
}

// PANEL_TEST_MAIN for a QtTest bench.
#define PANEL_BENCH_MAIN(TestObject, about)                                                        \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        if (printedBenchUsage(argc, argv, about))                                                  \
            return 0;                                                                              \
        PANEL_TEST_RUN(TestObject)                                                                 \
    }

#endif // BENCHMAIN_H
