#ifndef TESTMAIN_H
#define TESTMAIN_H

#include <QApplication>
#include <QTest>

// QtTest's message handler reads the running test's name and its list of
// expected messages without a lock. A debug line the link thread writes while a
// test row starts or ends can therefore crash the run. Runs the tests with
// lines from other threads written straight to stderr instead; lines from the
// test's own thread still reach QtTest (and QTest::ignoreMessage).
int execWithThreadSafeLog(QObject *testObject, int argc, char **argv);

// The body of QTEST_MAIN with the thread-safe log, inside a main(argc, argv).
#define PANEL_TEST_RUN(TestObject)                                                                 \
    QApplication app(argc, argv);                                                                  \
    app.setAttribute(Qt::AA_Use96Dpi, true);                                                       \
    TestObject tc;                                                                                 \
    QTEST_SET_MAIN_SOURCE_PATH                                                                     \
    return execWithThreadSafeLog(&tc, argc, argv);

// QTEST_MAIN with the thread-safe log.
#define PANEL_TEST_MAIN(TestObject)                                                                \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        PANEL_TEST_RUN(TestObject)                                                                 \
    }

#endif // TESTMAIN_H
