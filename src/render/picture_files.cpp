#include "render/picture_files.h"

#include "model/status_texts.h"
#include "render/banded_png.h"
#include "render/character_sheet.h"
#include "render/character_svg.h"
#include "render/view_picture.h"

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

QByteArray EncodePng(const QImage& Image) {
    return EncodeEnlargedPng(Image, 1);
}

QByteArray CharacterPictureFile(const TCharacter& Character, int Index, TPictureFormat Format,
                                int Scale, bool Grid) {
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
