#pragma once

#include <QByteArray>
#include <QImage>

// Encodes Image enlarged Scale times (every pixel a Scale x Scale block) as a PNG without ever
// holding the enlarged picture: the rows are made one at a time and fed to zlib, so the memory
// is the source picture plus the compressed file whatever the scale. A picture of at most 256
// colours is written with a colour table; one of more, as RGB.
QByteArray EncodeEnlargedPng(const QImage& Image, int Scale);
