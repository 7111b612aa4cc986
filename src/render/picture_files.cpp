#include "render/picture_files.h"

#include <QBuffer>
#include <QImageWriter>

#include "model/status_texts.h"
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

namespace {
// The picture with a colour table, when it has at most 256 colours (ours have a few dozen):
// a quarter of the bytes for the PNG encoder, which is where a sheet's time goes. False for a
// picture with more colours.
bool ToIndexed(const QImage& Image, QImage& Indexed) {
    const QImage source = Image.convertToFormat(QImage::Format_RGB32);
    Indexed = QImage(source.size(), QImage::Format_Indexed8);
    QList<QRgb> table;
    QRgb last = 0;
    int lastIndex = -1;
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* out = Indexed.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            if (lastIndex < 0 || in[x] != last) {
                last = in[x];
                lastIndex = static_cast<int>(table.indexOf(last));
                if (lastIndex < 0) {
                    if (table.size() == 256)
                        return false;
                    lastIndex = static_cast<int>(table.size());
                    table.push_back(last);
                }
            }
            out[x] = static_cast<uchar>(lastIndex);
        }
    }
    Indexed.setColorTable(table);
    return true;
}
}  // namespace

QByteArray EncodePng(const QImage& Image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    QImage indexed;
    writer.write(ToIndexed(Image, indexed) ? indexed : Image);
    return bytes;
}

QByteArray CharacterPictureFile(const TCharacter& Character, int Index, TPictureFormat Format,
                                int Scale, bool Grid) {
    if (Format == TPictureFormat::Svg)
        return CharacterSvgFile(Character, CharacterTitle(Index, Character), Grid, Scale);
    return EncodePng(EnlargedPicture(CharacterPicture(Character, Grid), Scale));
}

QByteArray SheetPictureFile(const TCharacters& Characters, TPictureFormat Format, int Columns,
                            int Scale) {
    if (Format == TPictureFormat::Svg)
        return SheetSvgFile(Characters, Columns, Scale);
    return EncodePng(EnlargedPicture(SheetImage(Characters, Columns), Scale));
}
