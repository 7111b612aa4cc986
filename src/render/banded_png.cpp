/*
 * Writes an enlarged PNG chunk by chunk, with zlib for the compression and Qt for the picture and
 * the output bytes. The picture is indexed by colour if possible, which settles the header and the
 * row layout. Each row is then enlarged and fed to one deflate stream, whose output leaves as IDAT
 * chunks while rows are still coming in, so one enlarged row at a time is enough. The chunk order
 * matters: header, colour table, image data, end.
 */
#include "render/banded_png.h"

#include <zlib.h>

#include <QList>
#include <cstdint>
#include <vector>

namespace {

// The most significant byte goes first whatever the machine's byte order: 13 gives 00 00 00 0D.
void PutBigEndian(QByteArray& Out, uint32_t Value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        Out.append(static_cast<char>((Value >> shift) & 0xFF));
}

void PutChunk(QByteArray& Out, const char* Type, const uint8_t* Data, size_t Size) {
    // The length counts Data alone, without the type or the checksum.
    PutBigEndian(Out, static_cast<uint32_t>(Size));
    // Kept as an offset rather than a pointer, since the appends below can move the buffer.
    const qsizetype typeAt = Out.size();
    Out.append(Type, 4);
    Out.append(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
    const auto* start = reinterpret_cast<const Bytef*>(Out.constData() + typeAt);
    // The checksum covers the four type bytes as well as the data, hence Size + 4.
    PutBigEndian(Out, static_cast<uint32_t>(crc32(0, start, static_cast<uInt>(Size + 4))));
}

// The picture's colours when there are at most 256, with every pixel's index; false otherwise.
bool Palette(const QImage& Source, QList<QRgb>& Table, std::vector<uint8_t>& Indices) {
    Indices.resize(static_cast<size_t>(Source.width()) * static_cast<size_t>(Source.height()));
    QRgb last = 0;
    int lastIndex = -1;
    size_t at = 0;
    for (int y = 0; y < Source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(Source.constScanLine(y));
        for (int x = 0; x < Source.width(); ++x) {
            // Setting the top byte lets pixels that differ only there share one table entry.
            const QRgb colour = in[x] | 0xFF000000u;
            if (lastIndex < 0 || colour != last) {
                last = colour;
                lastIndex = static_cast<int>(Table.indexOf(colour));
                if (lastIndex < 0) {
                    // An index is one byte, so a 257th colour ends the attempt; the caller then
                    // ignores the partly filled Table and Indices.
                    if (Table.size() == 256)
                        return false;
                    lastIndex = static_cast<int>(Table.size());
                    Table.push_back(colour);
                }
            }
            Indices[at++] = static_cast<uint8_t>(lastIndex);
        }
    }
    return true;
}

// Feeds rows to deflate and cuts the output into IDAT chunks as it comes.
class TIdatWriter {
public:
    explicit TIdatWriter(QByteArray& Out) : FOut(Out), FBuffer(1 << 16) {
        // deflateInit needs these three set beforehand; Z_NULL selects zlib's own allocator.
        FStream.zalloc = Z_NULL;
        FStream.zfree = Z_NULL;
        FStream.opaque = Z_NULL;
        deflateInit(&FStream, Z_DEFAULT_COMPRESSION);
    }
    ~TIdatWriter() { deflateEnd(&FStream); }

    // All of Data is consumed before the return, so the caller can reuse its row buffer. Last
    // finishes the stream and belongs to the final row only.
    void Write(const uint8_t* Data, size_t Size, bool Last) {
        FStream.next_in = const_cast<Bytef*>(Data);
        FStream.avail_in = static_cast<uInt>(Size);
        const int flush = Last ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        // A full buffer means that more output may be waiting, so deflate runs again. With Last
        // the loop goes on until the stream has ended; without it, zlib may hold the input back
        // and give nothing yet.
        do {
            FStream.next_out = FBuffer.data();
            FStream.avail_out = static_cast<uInt>(FBuffer.size());
            result = deflate(&FStream, flush);
            const size_t made = FBuffer.size() - FStream.avail_out;
            // Without this test, a call that only took in data would add an empty chunk.
            if (made > 0)
                PutChunk(FOut, "IDAT", FBuffer.data(), made);
        } while (FStream.avail_out == 0 || (Last && result != Z_STREAM_END));
    }

private:
    QByteArray& FOut;
    z_stream FStream{};
    std::vector<uint8_t> FBuffer;
};

}  // namespace

QByteArray EncodeEnlargedPng(const QImage& Image, int Scale) {
    // The casts of scan lines to QRgb, here and in Palette, rely on this 32-bit format.
    const QImage source = Image.convertToFormat(QImage::Format_RGB32);
    const int width = source.width() * Scale;
    const int height = source.height() * Scale;
    QList<QRgb> table;
    std::vector<uint8_t> indices;
    const bool indexed = Palette(source, table, indices);
    const size_t pixelBytes = indexed ? 1 : 3;

    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    uint8_t header[13] = {};
    for (int k = 0; k < 4; ++k) {
        // Big-endian again: a width of 640 is 0x280 and gives 00 00 02 80.
        header[k] = static_cast<uint8_t>(static_cast<uint32_t>(width) >> (24 - 8 * k));
        header[4 + k] = static_cast<uint8_t>(static_cast<uint32_t>(height) >> (24 - 8 * k));
    }
    header[8] = 8;                // bits per sample
    header[9] = indexed ? 3 : 2;  // colour table, or RGB
    // Bytes 10 to 12 stay 0: deflate compression, the standard filter method, no interlacing.
    PutChunk(out, "IHDR", header, sizeof header);
    if (indexed) {
        std::vector<uint8_t> colours;
        for (const QRgb c : table)
            colours.insert(colours.end(),
                           {static_cast<uint8_t>(qRed(c)), static_cast<uint8_t>(qGreen(c)),
                            static_cast<uint8_t>(qBlue(c))});
        PutChunk(out, "PLTE", colours.data(), colours.size());
    }

    // One enlarged row: the filter byte (none), then every pixel Scale times.
    std::vector<uint8_t> row(1 + static_cast<size_t>(width) * pixelBytes);
    TIdatWriter idat(out);
    for (int y = 0; y < source.height(); ++y) {
        // Byte 0 keeps the zero it was created with, so pixels start at 1.
        size_t at = 1;
        const auto* rgb = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x)
            for (int k = 0; k < Scale; ++k) {
                if (indexed) {
                    row[at++] =
                        indices[static_cast<size_t>(y) * static_cast<size_t>(source.width()) +
                                static_cast<size_t>(x)];
                } else {
                    row[at++] = static_cast<uint8_t>(qRed(rgb[x]));
                    row[at++] = static_cast<uint8_t>(qGreen(rgb[x]));
                    row[at++] = static_cast<uint8_t>(qBlue(rgb[x]));
                }
            }
        // With Scale 3 the bottom row is written three times, and only the third call is the last
        // one.
        for (int k = 0; k < Scale; ++k)
            idat.Write(row.data(), row.size(), y == source.height() - 1 && k == Scale - 1);
    }
    // The final Write has already ended the deflate stream, so no image data is left to come after
    // this chunk.
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}
