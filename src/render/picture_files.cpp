/*
 * Chooses between PNG and SVG for a character or a sheet and returns the finished file in memory.
 * SVG goes to the vector writers, which take the scale themselves; PNG is first drawn at normal
 * size and then enlarged while it is encoded.
 */
#include "render/picture_files.h"

#include <algorithm>

#include "model/status_texts.h"
#include "png/png_file.h"
#include "render/character_sheet.h"
#include "render/character_svg.h"
#include "render/view_picture.h"

// Looks at the name alone, not at any file.
std::optional<TPictureFormat> PictureFormatOfPath(const QString& Path) {
    if (Path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        return TPictureFormat::Png;
    if (Path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        return TPictureFormat::Svg;
    return std::nullopt;
}

QString CharacterTitle(int Index, const TCharacter& Character) {
    return QStringLiteral("%1, %2").arg(
        QString::fromStdString(CharacterIndexText(Index)),
        QString::fromStdString(CharacterAddressText(Character.Address)));
}

QByteArray EncodeEnlargedPng(const QImage& Image, int Scale) {
    // After the conversion a pixel is one 32-bit word whatever format came in, which the copying
    // below depends on.
    const QImage source = Image.convertToFormat(QImage::Format_RGB32);
    TPicture picture(source.width(), source.height());
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(source.constScanLine(y));
        std::copy(in, in + source.width(), picture.Row(y));
    }
    // The TPicture argument selects the other overload, so this is not a recursive call.
    const std::vector<uint8_t> file = EncodeEnlargedPng(picture, Scale);
    // QByteArray copies the bytes, so the vector may go out of scope.
    return QByteArray(reinterpret_cast<const char*>(file.data()),
                      static_cast<qsizetype>(file.size()));
}

QByteArray EncodePng(const QImage& Image) {
    return EncodeEnlargedPng(Image, 1);
}

QByteArray CharacterPictureFile(const TCharacter& Character, int Index, TPictureFormat Format,
                                int Scale, bool Grid) {
    // Index serves the title, which is passed on for SVG alone.
    if (Format == TPictureFormat::Svg)
        return CharacterSvgFile(Character, CharacterTitle(Index, Character), Grid, Scale);
    return EncodeEnlargedPng(CharacterImage(Character, Grid), Scale);
}

QByteArray SheetPictureFile(const TCharacters& Characters, TPictureFormat Format, int Columns,
                            int Scale) {
    if (Format == TPictureFormat::Svg)
        return SheetSvgFile(Characters, Columns, Scale);
    // Row by row: a sheet at the largest scale would be over half a gigapixel.
    return EncodeEnlargedPng(SheetImage(Characters, Columns), Scale);
}
