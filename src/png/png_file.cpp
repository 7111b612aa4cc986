/*
 * Encodes an enlarged picture as a PNG in memory through libpng. A first pass tries to index the
 * pixels by colour, and its result fixes the colour type and the bytes per output pixel. Rows are
 * then enlarged into one reused buffer and passed to libpng, whose output a callback appends to a
 * byte vector. The writing calls run under setjmp in a function of their own, so that a libpng
 * error comes back as false and the cleanup still follows.
 */
#include "png/png_file.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>

namespace {

constexpr uint32_t Opaque = 0xFF000000u;

// The picture's colours when there are at most 256, with every pixel's index; false otherwise.
bool Palette(const TPicture& Picture, std::vector<uint32_t>& Table, std::vector<uint8_t>& Indices) {
    Indices.resize(static_cast<size_t>(Picture.Width()) * static_cast<size_t>(Picture.Height()));
    uint32_t last = 0;
    int lastIndex = -1;
    size_t at = 0;
    for (int y = 0; y < Picture.Height(); ++y) {
        const uint32_t* in = Picture.Row(y);
        for (int x = 0; x < Picture.Width(); ++x) {
            const uint32_t colour = in[x] | Opaque;
            // A pixel with the same colour as the one before reuses lastIndex, so the linear
            // search runs only where the colour changes.
            if (lastIndex < 0 || colour != last) {
                last = colour;
                const auto found = std::find(Table.begin(), Table.end(), colour);
                if (found != Table.end()) {
                    lastIndex = static_cast<int>(found - Table.begin());
                } else {
                    // A 257th colour ends the attempt, since an index is one byte. Table and
                    // Indices are then left partly filled, so the caller must go by the result.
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

void AppendBytes(png_structp Png, png_bytep Data, size_t Size) {
    // This is the pointer that was given to png_set_write_fn, the output vector.
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(Png));
    out->insert(out->end(), Data, Data + Size);
}

void NoFlush(png_structp) {}

// One enlarged row: every pixel Scale times, as an index or as red, green and blue.
void MakeRow(const TPicture& Picture, int Y, int Scale, bool Indexed,
             const std::vector<uint8_t>& Indices, std::vector<uint8_t>& Row) {
    // Row must already hold width times Scale entries of one or three bytes. With Scale 2, the
    // pixels a b become a a b b.
    size_t at = 0;
    const uint32_t* rgb = Picture.Row(Y);
    const size_t rowStart = static_cast<size_t>(Y) * static_cast<size_t>(Picture.Width());
    for (int x = 0; x < Picture.Width(); ++x)
        for (int k = 0; k < Scale; ++k) {
            if (Indexed) {
                Row[at++] = Indices[rowStart + static_cast<size_t>(x)];
            } else {
                Row[at++] = static_cast<uint8_t>(rgb[x] >> 16);
                Row[at++] = static_cast<uint8_t>(rgb[x] >> 8);
                Row[at++] = static_cast<uint8_t>(rgb[x]);
            }
        }
}

// libpng's part, where its errors jump back: only plain data lives in this frame.
bool Write(png_structp Png, png_infop Info, const TPicture& Picture, int Scale, bool Indexed,
           const std::vector<uint32_t>& Table, const std::vector<uint8_t>& Indices,
           std::vector<uint8_t>& Row) {
    // setjmp returns 0 at first and nonzero when a later libpng call reports an error. That jump
    // runs no destructors, which is why the vectors belong to the caller.
    if (setjmp(png_jmpbuf(Png)))
        return false;
    png_set_IHDR(Png, Info, static_cast<png_uint_32>(Picture.Width() * Scale),
                 static_cast<png_uint_32>(Picture.Height() * Scale), 8,
                 Indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[256];
    // Table fits into colours because Palette returns true only with at most 256 entries.
    if (Indexed) {
        for (size_t i = 0; i < Table.size(); ++i)
            colours[i] = {static_cast<png_byte>(Table[i] >> 16),
                          static_cast<png_byte>(Table[i] >> 8), static_cast<png_byte>(Table[i])};
        png_set_PLTE(Png, Info, colours, static_cast<int>(Table.size()));
    }
    // The colour table has to be set before this call, which writes the chunks that precede the
    // image data.
    png_write_info(Png, Info);
    for (int y = 0; y < Picture.Height(); ++y) {
        MakeRow(Picture, y, Scale, Indexed, Indices, Row);
        // Sending the same buffer Scale times enlarges the picture vertically without building the
        // row again.
        for (int k = 0; k < Scale; ++k)
            png_write_row(Png, Row.data());
    }
    png_write_end(Png, Info);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodeEnlargedPng(const TPicture& Picture, int Scale) {
    // A Scale of 0 or less counts as 1.
    Scale = std::max(Scale, 1);
    std::vector<uint32_t> table;
    std::vector<uint8_t> indices;
    const bool indexed = Palette(Picture, table, indices);
    std::vector<uint8_t> row(static_cast<size_t>(Picture.Width()) * static_cast<size_t>(Scale) *
                             (indexed ? 1 : 3));
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info) {
        png_set_write_fn(png, &out, AppendBytes, NoFlush);
        written = Write(png, info, Picture, Scale, indexed, table, indices, row);
    }
    // Runs after success and failure alike, and frees whatever was created when png or info is
    // null.
    png_destroy_write_struct(&png, &info);
    // After an error out can hold the beginning of a file, which must not pass for a whole one.
    if (!written)
        out.clear();
    return out;
}
