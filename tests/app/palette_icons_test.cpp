// The tool bar's icons under a light and a dark palette (Fusion, as desktop themes set it):
// each icon's ink stands out from the button colour by at least 3:1, and on the light palette
// the icons are exactly as drawn.

#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/palette_icons.h"
#include "app/tool_bar.h"

namespace {

// WCAG's relative luminance, written out here rather than taken from the code under test.
double Luminance(QRgb Pixel) {
    auto linear = [](int Channel) {
        const double c = Channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(Pixel)) + 0.7152 * linear(qGreen(Pixel)) +
           0.0722 * linear(qBlue(Pixel));
}

// The contrast that a fifth of the icon's ink (its pixels at least half opaque) reaches
// against the button colour: outlines and glyphs count, light fills inside them need not.
double InkContrast(const QImage& Icon, QColor Button) {
    const double button = Luminance(Button.rgb());
    std::vector<double> ratios;
    const QImage image = Icon.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) < 128)
                continue;
            const double ink = Luminance(pixel);
            ratios.push_back((std::max(ink, button) + 0.05) / (std::min(ink, button) + 0.05));
        }
    if (ratios.empty())
        return 0;
    std::sort(ratios.begin(), ratios.end(), std::greater<>());
    return ratios[ratios.size() / 5];
}

QPalette LightPalette() {
    return QStyleFactory::create(QStringLiteral("Fusion"))->standardPalette();
}

// A dark palette as desktop themes set one for Fusion.
QPalette DarkPalette() {
    QPalette p;
    const QColor window(53, 53, 53), base(42, 42, 42), text(Qt::white);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    return p;
}

std::vector<QToolButton*> AllButtons(TToolBar& Bar) {
    std::vector<QToolButton*> buttons = Bar.Buttons();
    buttons.push_back(Bar.tbMore);
    return buttons;
}

}  // namespace

class TPaletteIconsTest : public QObject {
    Q_OBJECT

private slots:
    void iconsStandOutFromTheButtons_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light palette") << LightPalette();
        QTest::newRow("dark palette") << DarkPalette();
    }

    void iconsStandOutFromTheButtons() {
        QFETCH(QPalette, palette);
        TToolBar bar(nullptr);
        bar.setPalette(palette);  // as a theme changing under a running window
        bar.resize(400, TToolBar::Height);
        bar.show();
        for (QToolButton* button : AllButtons(bar)) {
            const double ratio = InkContrast(button->icon().pixmap(16, 16).toImage(),
                                             button->palette().color(QPalette::Button));
            QVERIFY2(
                ratio >= 3.0,
                qPrintable(
                    QStringLiteral("%1: %2:1").arg(button->objectName()).arg(ratio, 0, 'f', 2)));
        }
    }

    // Back to a light palette, the icons are again exactly the drawn ones.
    void theLightPaletteShowsTheIconsAsDrawn() {
        TToolBar bar(nullptr);
        bar.setPalette(DarkPalette());
        bar.setPalette(LightPalette());
        for (QToolButton* button : AllButtons(bar)) {
            const QString resource = button->property("iconResource").toString();
            QVERIFY(!resource.isEmpty());
            QCOMPARE(button->icon().pixmap(16, 16).toImage(),
                     QIcon(resource).pixmap(16, 16).toImage());
        }
    }
};

QTEST_MAIN(TPaletteIconsTest)
#include "palette_icons_test.moc"
