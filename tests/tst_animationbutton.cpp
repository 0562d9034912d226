/*
 * Checks how AnimationButton draws its image and caption by grabbing the button and scanning
 * pixels. Each image is a solid red PNG written to a temporary directory, and the bounding box of
 * the red pixels shows where and how large the image is drawn. Hover is simulated with plain Enter
 * and Leave events, and QTRY_COMPARE waits for the animation to reach its end size.
 */
#include "animationbutton.h"
#include "testmain.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

static const QColor Fill(255, 0, 0);

// Bounding box of the image's pixels in a grab of the button.
static QRect imageRect(AnimationButton &button)
{
    const QImage grab = button.grab().toImage();
    QRect box;
    for (int y = 0; y < grab.height(); ++y)
        for (int x = 0; x < grab.width(); ++x)
            if (grab.pixelColor(x, y) == Fill)
                box |= QRect(x, y, 1, 1);
    return box;
}

static bool hasInk(const QImage &image, const QRect &band)
{
    // The top-left pixel is taken as background; any other colour in the band counts as drawn.
    const QColor background = image.pixelColor(0, 0);
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            if (image.pixelColor(x, y) != background)
                return true;
    return false;
}

class tst_AnimationButton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void withoutImageDrawsNothing();
    void growsOnEnterShrinksOnLeave();
    void smallImageHiddenAtRest();
    void animationsChangeNoProperty();

private:
    void hover(AnimationButton &button, QEvent::Type type);
    QString solidImage(int w, int h);

    QTemporaryDir dir;
};

void tst_AnimationButton::initTestCase()
{
    QVERIFY(dir.isValid());
}

QString tst_AnimationButton::solidImage(int w, int h)
{
    // Named by size, for example 100x60.png, so a second request for one size rewrites the same
    // file.
    const QString path = dir.filePath(QStringLiteral("%1x%2.png").arg(w).arg(h));
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Fill);
    image.save(path);
    return path;
}

void tst_AnimationButton::hover(AnimationButton &button, QEvent::Type type)
{
    QEvent event(type);
    QApplication::sendEvent(&button, &event);
}

// The main view's container: no image, so neither image nor caption, whatever the pointer does.
void tst_AnimationButton::withoutImageDrawsNothing()
{
    AnimationButton button;
    button.resize(200, 150);
    button.setText(QStringLiteral("caption"));
    hover(button, QEvent::Enter);
    // Leaves time for any hover animation to run before the grab.
    QTest::qWait(250);
    hover(button, QEvent::Leave);
    QTest::qWait(250);

    const QImage grab = button.grab().toImage();
    QVERIFY(!hasInk(grab, grab.rect()));
}

// 100 x 60 image in a 200 x 150 button: at rest a 75 x 35 box (the image keeps
// its shape inside it, 58 x 35), on entering the full size; the box hangs 10
// pixels above the centre (99, 74).
void tst_AnimationButton::growsOnEnterShrinksOnLeave()
{
    AnimationButton button;
    button.resize(200, 150);
    button.setImage(solidImage(100, 60));
    // At rest the 75 x 35 box starts at x 99 − 37 = 62 and y 74 − 17 − 10 = 47. The image keeps
    // its 100:60 shape, so at height 35 it is 58 wide, at the box's left edge.
    const QRect rest(99 - 75 / 2, 74 - 35 / 2 - 10, 58, 35);
    // Full size, centred the same way: top-left at (49, 34).
    const QRect full(99 - 50, 74 - 30 - 10, 100, 60);
    QCOMPARE(imageRect(button), rest);

    hover(button, QEvent::Enter);
    QTRY_COMPARE(imageRect(button), full);
    hover(button, QEvent::Leave);
    QTRY_COMPARE(imageRect(button), rest);
}

void tst_AnimationButton::smallImageHiddenAtRest()
{
    AnimationButton button;
    button.resize(200, 150);
    button.setImage(solidImage(20, 20));
    button.setText(QStringLiteral("Device"));

    // No red pixel at rest, while the caption still inks the bottom 20 rows, y 130..149.
    QVERIFY(imageRect(button).isEmpty());
    QVERIFY(hasInk(button.grab().toImage(), QRect(0, 130, 200, 20)));
    hover(button, QEvent::Enter);
    // Full size on hover, centred at (99, 64), so the top-left is (89, 54).
    QTRY_COMPARE(imageRect(button), QRect(99 - 10, 74 - 10 - 10, 20, 20));
}

void tst_AnimationButton::animationsChangeNoProperty()
{
    AnimationButton button;
    button.setImage(solidImage(100, 60));
    hover(button, QEvent::Enter);
    QTest::qWait(250);
    // The animation must leave no dynamic property on the button.
    QVERIFY(button.dynamicPropertyNames().isEmpty());
}

PANEL_TEST_MAIN(tst_AnimationButton)
#include "tst_animationbutton.moc"
