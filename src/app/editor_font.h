#pragma once

#include <QFont>

// "Segoe UI" at a 12-pixel character height, or the platform's UI font at that height where
// Segoe UI is not installed.
QFont EditorFont();
