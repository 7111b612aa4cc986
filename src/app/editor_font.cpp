/*
 * Fixes the size in pixels, not points, so the screen's DPI does not change it.
 */
#include "app/editor_font.h"

#include <QApplication>
#include <QFontDatabase>

QFont EditorFont() {
    const QString preferred = QStringLiteral("Segoe UI");
    QFont font = QFontDatabase::hasFamily(preferred) ? QFont(preferred) : QApplication::font();
    font.setPixelSize(12);
    return font;
}
