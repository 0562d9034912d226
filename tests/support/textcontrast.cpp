#include "textcontrast.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QVector>
#include <QWidget>

#include <cmath>

namespace {
double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb rgb)
{
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRgb commonest(const QImage &image, int y, int left, int right)
{
    QHash<QRgb, int> counts;
    for (int x = left; x <= right; ++x)
        ++counts[image.pixel(x, y) | 0xFF000000];
    QRgb found = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            found = it.key();
        }
    }
    return found;
}

// The text is the colour that stands out most from the background of its row;
// each row it stands in has its own background (a button face is a gradient),
// and the text counts as readable as against the worst of them.
double contrastIn(const QImage &image, const QRect &area)
{
    QVector<QRgb> backgrounds;
    QRgb text = 0;
    double strongest = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb background = commonest(image, y, area.left(), area.right());
        bool written = false;
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y) | 0xFF000000;
            const double c = contrast(background, pixel);
            // Fainter steps are the edges of glyphs, not glyphs.
            written = written || c >= 1.2;
            if (c > strongest) {
                strongest = c;
                text = pixel;
            }
        }
        if (written)
            backgrounds << background;
    }
    double worst = backgrounds.isEmpty() ? 1.0 : 21.0;
    for (QRgb background : backgrounds)
        worst = std::min(worst, contrast(text, background));
    return worst;
}
} // namespace

QList<QPair<QString, double>> renderedTextContrasts(QWidget *window)
{
    const QImage image = window->grab().toImage();
    const qreal scale = image.devicePixelRatio();
    QList<QPair<QString, double>> found;
    auto measure = [&](QWidget *widget, const QString &text, int inset) {
        // A disabled control's text is greyed on purpose.
        if (text.isEmpty() || !widget->isVisible() || !widget->isEnabled())
            return;
        QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
        area = area.adjusted(inset, inset, -inset, -inset);
        area = QRect(area.topLeft() * scale, area.size() * scale).intersected(image.rect());
        if (!area.isEmpty())
            found.append({text, contrastIn(image, area)});
    };
    for (QLabel *label : window->findChildren<QLabel *>())
        measure(label, label->text(), 0);
    // Inside the frame, which may stand out more than the text.
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        measure(button, button->text(), 4);
    for (QComboBox *box : window->findChildren<QComboBox *>())
        measure(box, box->currentText(), 4);
    return found;
}
