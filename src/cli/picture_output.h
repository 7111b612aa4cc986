#pragma once

#include <CLI/CLI.hpp>
#include <QByteArray>
#include <QGuiApplication>
#include <memory>
#include <string>

#include "render/picture_files.h"

// What polychar render and polychar sheet share: their arguments' checks, a QGuiApplication
// for the drawing, and the atomic save of the picture.

// OUT must end in .png or .svg (any case).
CLI::Validator PictureFileName();

// A plain decimal number from 1 to Max.
CLI::Validator CountFromOne(int Max);

// Starts the QGuiApplication the drawing needs (the fonts of the sheet's labels), always on
// the offscreen platform, so polychar never needs a display. Keep it for the command's run.
std::unique_ptr<QGuiApplication> StartOffscreenGui();

// Saves Bytes as Out atomically: 0, or 1 with the file's name and the reason printed.
int SavePictureFile(const std::string& Out, const QByteArray& Bytes);
