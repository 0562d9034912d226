/*
 * Exercises ExtendedGroupBox, a checkable group box whose title check box folds and unfolds the
 * widgets registered with addWidget. Box clicks the check box where the current style draws it,
 * and Fixture builds a shown window holding three registered labels. The tests check how the
 * constructor maps state, that a user click toggles visibility, flatness and getState together,
 * that setChecked alone does not, and how hidden and null widgets are treated.
 */
#include "extendedgroupbox.h"
#include "testmain.h"

#include <QLabel>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Knows where the title check box is, so the test clicks it as the operator would.
class Box : public ExtendedGroupBox
{
public:
    using ExtendedGroupBox::ExtendedGroupBox;

    void clickCheckBox()
    {
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        // The check box rectangle is asked from the style, so the click lands on it whatever style
        // runs the test.
        const QRect box = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, this);
        QTest::mouseClick(this, Qt::LeftButton, Qt::NoModifier, box.center());
    }
};

// A shown box holding three labels, all registered.
struct Fixture
{
    // host must be declared before box. box is built with host as its parent and is destroyed
    // first, so it detaches itself and host never deletes a member object.
    explicit Fixture(int state) : box(QStringLiteral("Advanced"), &host, state)
    {
        auto *inner = new QVBoxLayout(&box);
        for (int i = 0; i < 3; ++i) {
            labels << new QLabel(QString::number(i), &box);
            inner->addWidget(labels.last());
            // Each label goes into the layout for display and is also registered with addWidget so
            // folding reaches it; with state 0 they start hidden.
            box.addWidget(labels.last());
        }
        (new QVBoxLayout(&host))->addWidget(&box);
        host.show();
    }
    int visibleLabels() const
    {
        // isVisible only reports true once the host window is shown, which the constructor does.
        return int(std::count_if(labels.begin(), labels.end(), [](QLabel *l) { return l->isVisible(); }));
    }

    QWidget host;
    Box box;
    QList<QLabel *> labels;
};

} // namespace

class tst_ExtendedGroupBox : public QObject
{
    Q_OBJECT

private slots:
    void construction_data();
    void construction();
    void clickFoldsAndUnfolds();
    void setCheckedMovesOnlyTheMark();
    void addWidgetKeepsVisibilityWhileExpanded();
    void nullWidgetIsIgnored();
};

void tst_ExtendedGroupBox::construction_data()
{
    QTest::addColumn<bool>("titled");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("expanded");

    QTest::newRow("collapsed") << false << 0 << false;
    QTest::newRow("expanded") << false << 1 << true;
    QTest::newRow("titled collapsed") << true << 0 << false;
    // A state of 7 still means expanded, and getState hands back 7 unchanged.
    QTest::newRow("any non-zero expands") << true << 7 << true;
}

void tst_ExtendedGroupBox::construction()
{
    QFETCH(bool, titled);
    QFETCH(int, state);
    QFETCH(bool, expanded);

    QWidget host;
    Box *box = titled ? new Box(QStringLiteral("Title"), &host, state) : new Box(&host, state);
    QCOMPARE(box->objectName(), QStringLiteral("ExtendedGroupBox"));
    QCOMPARE(box->title(), titled ? QStringLiteral("Title") : QString());
    QVERIFY(box->isCheckable());
    QCOMPARE(box->isChecked(), expanded);
    // A collapsed box is drawn flat, an expanded one is not.
    QCOMPARE(box->isFlat(), !expanded);
    QCOMPARE(box->getState(), state);
}

void tst_ExtendedGroupBox::clickFoldsAndUnfolds()
{
    Fixture f(0);
    // Waiting for the window to be exposed lets the style rectangle and the click hit a laid-out
    // widget.
    QVERIFY(QTest::qWaitForWindowExposed(&f.host));
    QCOMPARE(f.visibleLabels(), 0);

    f.box.clickCheckBox();
    QCOMPARE(f.visibleLabels(), 3);
    QVERIFY(f.box.isChecked());
    QVERIFY(!f.box.isFlat());
    QCOMPARE(f.box.getState(), 1);

    f.box.clickCheckBox();
    QCOMPARE(f.visibleLabels(), 0);
    QVERIFY(!f.box.isChecked());
    QVERIFY(f.box.isFlat());
    QCOMPARE(f.box.getState(), 0);
}

void tst_ExtendedGroupBox::setCheckedMovesOnlyTheMark()
{
    Fixture f(0);
    // Setting the check programmatically only moves the mark: the labels stay hidden, the box
    // stays flat and getState stays 0, so folding follows clicks alone.
    f.box.setChecked(true);
    QVERIFY(f.box.isChecked());
    QCOMPARE(f.visibleLabels(), 0);
    QVERIFY(f.box.isFlat());
    QCOMPARE(f.box.getState(), 0);
}

void tst_ExtendedGroupBox::addWidgetKeepsVisibilityWhileExpanded()
{
    Fixture f(1);
    QCOMPARE(f.visibleLabels(), 3);
    auto *hidden = new QLabel(QStringLiteral("hidden"), &f.box);
    hidden->hide();
    f.box.addWidget(hidden);
    // Registering a hidden widget while the box is expanded does not show it.
    QVERIFY(hidden->isHidden());

    // Registered all the same: folding and unfolding take it along.
    f.box.clickCheckBox();
    f.box.clickCheckBox();
    QVERIFY(hidden->isVisible());
}

void tst_ExtendedGroupBox::nullWidgetIsIgnored()
{
    Fixture f(0);
    // A null widget is skipped, and the three labels still fold and unfold.
    f.box.addWidget(nullptr);
    f.box.clickCheckBox();
    QCOMPARE(f.visibleLabels(), 3);
    f.box.clickCheckBox();
    QCOMPARE(f.visibleLabels(), 0);
}

PANEL_TEST_MAIN(tst_ExtendedGroupBox)
#include "tst_extendedgroupbox.moc"
