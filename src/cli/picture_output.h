#pragma once

#include <QByteArray>
#include <QGuiApplication>
#include <memory>
#include <string>

#include "model/character.h"
#include "render/picture_files.h"

// What polychar render and polychar sheet share in polychar-pictures: a QGuiApplication for
// the drawing, and the atomic save of the picture.

// Starts the QGuiApplication the drawing needs (the fonts of the sheet's labels), always on
// the offscreen platform, so polychar never needs a display. Keep it for the command's run.
std::unique_ptr<QGuiApplication> StartOffscreenGui();

// What a picture command draws from, and in which format.
struct TPictureInput {
    TPictureFormat Format = TPictureFormat::Png;
    bool Header = false;
    TCharacters Characters{};
};

// The table of the image Rom for a picture to be written as Out: 0 with Input set; 2 for an
// Out of no picture format; 1 (the reason printed) for a Rom that cannot be read or is refused.
int ReadTableForPicture(const std::string& Rom, const std::string& Out, TPictureInput& Input);

// Saves Bytes as Out atomically: 0, or 1 with the file's name and the reason printed.
int SavePictureFile(const std::string& Out, const QByteArray& Bytes);
