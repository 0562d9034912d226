// Start-up and read-out costs of the six channel tabs: building the main view
// (six hosts, each with its page, a 31-column band editor and a chart) and
// refreshing every page from the store as the end of a read-out does.
#include "alldata.h"
#include "benchmain.h"
#include "mainform.h"
#include "mainview.h"

#include <QTest>

class bench_Channels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void buildSixHosts();
    void buildMainView();
    void refreshAfterReadOut();
    void refreshAndPaintShownView();
};

void bench_Channels::initTestCase()
{
    AllData::IP = "127.0.0.1";
    AllData::Init();
}

void bench_Channels::buildSixHosts()
{
    QBENCHMARK {
        MainForm::PageNum = 0;
        QWidget parent;
        for (int type = 0; type < 6; ++type)
            new MainForm(&parent);
    }
}

void bench_Channels::buildMainView()
{
    QBENCHMARK {
        MainForm::PageNum = 0;
        MainView view;
    }
}

void bench_Channels::refreshAfterReadOut()
{
    MainForm::PageNum = 0;
    MainView view;
    QBENCHMARK {
        view.refreshPages();
    }
}

void bench_Channels::refreshAndPaintShownView()
{
    MainForm::PageNum = 0;
    MainView view;
    view.resize(1100, 666);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QBENCHMARK {
        view.refreshPages();
        view.grab();
    }
}

PANEL_BENCH_MAIN(bench_Channels,
                 "Times building the six channel hosts and the main view, and refreshing every\n"
                 "page from the store as the end of a read-out does.")
#include "bench_channels.moc"
