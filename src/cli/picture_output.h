#pragma once

#include <QByteArray>
#include <QGuiApplication>
#include <memory>
#include <optional>
#include <string>

#include "model/character.h"
#include "render/picture_files.h"

// What polychar render and polychar sheet share: checking OUT and the scale, reading the
// table, a QGuiApplication for the drawing, and the atomic save of the picture.

// The format OUT's extension names; otherwise prints why (after "polychar COMMAND: ") with
// the usage text and returns none, for exit status 2.
std::optional<TPictureFormat> PictureFormatOfOut(const char* Command, const std::string& Out);

// True for a scale of 1 to 16; otherwise prints why, with the usage text.
bool CheckPictureScale(const char* Command, int Scale);

// Reads the table of Rom as the other commands do: 0, or the exit status 1 with the reason
// printed.
int ReadPictureTable(const std::string& Rom, TCharacters& Characters);

// Starts the QGuiApplication the drawing needs (fonts of the sheet's labels), always on the
// offscreen platform, so polychar never needs a display. Keep it for the command's run.
std::unique_ptr<QGuiApplication> StartOffscreenGui();

// Saves Bytes as Out atomically: 0, or 1 with the reason printed.
int SavePictureFile(const std::string& Out, const QByteArray& Bytes);
