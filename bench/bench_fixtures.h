#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/character.h"
#include "model/rom_layout.h"
#include "model/session_view.h"
#include "quiet_view.h"
#include "sample/sample_rom.h"

// A view that draws nothing (the core's pictures are drawn only when asked for): the
// session's own cost, without any drawing.
class TNullView : public TQuietView {};

// The character the editing benchmarks work on: 110 vertices and 4 polygons of 25 corners
// each, some edges with the 3D volume flag; vertices 100 to 109 are used by no polygon, so
// Delete Point has some to remove. 477 bytes, twice the sample's largest record.
inline constexpr int LargeVertexCount = 110;
inline constexpr int LargeUsedVertices = 100;
inline constexpr int LargePolygonCount = 4;
inline constexpr int LargeCorners = 25;

inline TCharacter LargeCharacter() {
    TCharacter c;
    c.PointsCount = LargeVertexCount;
    for (int i = 0; i < LargeVertexCount; ++i)
        c.Points.push_back(
            {static_cast<int8_t>((i * 37) % 200 - 100), static_cast<int8_t>((i * 53) % 200 - 100)});
    c.PolygonsCount = LargePolygonCount;
    for (int p = 0; p < LargePolygonCount; ++p) {
        TPolygon g;
        g.PolygonIndex = p;
        g.PointsCount = LargeCorners;
        for (int k = 0; k < LargeCorners; ++k) {
            g.Points.push_back(static_cast<uint8_t>((p * LargeCorners + k) * 2));
            g.Parameters.push_back(static_cast<uint8_t>((k % 3 == 0 ? 0x10 : 0x00) | (k % 5)));
        }
        c.Polygons.push_back(g);
        c.PolygonsNumbers.push_back({static_cast<uint8_t>(p), 1, 2, 3, 4, 5, 6, 7});
    }
    c.Unk1 = {1, 2, 3};
    return c;
}

// The sample's characters with the large one as character 0, stored first, so every edit of
// it that changes its length moves all the other 25 records; records stored back to back.
inline std::vector<uint8_t> LargeCharacterImage(int64_t Size = 1 << 20) {
    TCharacters table = SampleCharacters(false);
    table[0] = LargeCharacter();
    int32_t address = PointerTableOffset(false) + RomLayout::PointerTableSize;
    for (TCharacter& c : table) {
        c.Address = address;
        address += c.Size();
    }
    TSampleOptions options;
    options.Size = Size;
    return BuildRomWithCharacters(table, options);
}

// A file in the temporary folder holding Bytes; removed when the object goes.
class TTempFile {
public:
    TTempFile(const std::string& Name, const std::vector<uint8_t>& Bytes)
        : FPath((std::filesystem::temp_directory_path() / Name).string()) {
        std::ofstream out(FPath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(Bytes.data()),
                  static_cast<std::streamsize>(Bytes.size()));
    }
    ~TTempFile() {
        std::error_code ec;
        std::filesystem::remove(FPath, ec);
    }
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};
