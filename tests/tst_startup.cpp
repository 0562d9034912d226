#include "startup.h"

#include <QTest>

// The X11 OpenGL integration is left out by default, and a choice the user
// made in the environment is kept as it is.
class tst_Startup : public QObject
{
    Q_OBJECT

private slots:
    void openGlIntegration_data();
    void openGlIntegration();
};

void tst_Startup::openGlIntegration_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<QByteArray>("used");
    QTest::newRow("not set") << false << QByteArray() << QByteArray("none");
    QTest::newRow("user's GLX") << true << QByteArray("xcb_glx") << QByteArray("xcb_glx");
    QTest::newRow("user's EGL") << true << QByteArray("xcb_egl") << QByteArray("xcb_egl");
    QTest::newRow("set but empty") << true << QByteArray("") << QByteArray("");
}

void tst_Startup::openGlIntegration()
{
    QFETCH(bool, set);
    QFETCH(QByteArray, given);
    QFETCH(QByteArray, used);
    const char name[] = "QT_XCB_GL_INTEGRATION";
    if (set)
        qputenv(name, given);
    else
        qunsetenv(name);
    SkipUnusedOpenGl();
    QVERIFY(qEnvironmentVariableIsSet(name));
    QCOMPARE(qgetenv(name), used);
}

QTEST_APPLESS_MAIN(tst_Startup)
#include "tst_startup.moc"
