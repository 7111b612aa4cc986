#pragma once

#include <QByteArray>
#include <QGuiApplication>
#include <memory>
#include <string>

#include "render/picture_files.h"

// What polychar render and polychar sheet share in polychar-pictures: a QGuiApplication for
// the drawing, and the atomic save of the picture.

// Starts the QGuiApplication the drawing needs (the fonts of the sheet's labels), always on
// the offscreen platform, so polychar never needs a display. Keep it for the command's run.
std::unique_ptr<QGuiApplication> StartOffscreenGui();

// Saves Bytes as Out atomically: 0, or 1 with the file's name and the reason printed.
int SavePictureFile(const std::string& Out, const QByteArray& Bytes);
