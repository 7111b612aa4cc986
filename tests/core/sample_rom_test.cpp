/*
 * Builds sample images with BuildSampleRom and checks them from two sides: as raw bytes, and as
 * the character table SampleCharacters promises. The parameterised tests run over image size and
 * copier header, reading the image directly and then through CheckRomVersion and ReadCharacters.
 * The plain tests fix the size at 1 MiB and look at seeding, at the filler between records, at
 * where the records lie and at which unusual shapes the table contains. SampleCharacters takes
 * neither size nor seed, so the same expected table has to hold for images that differ in both.
 */
#include "sample/sample_rom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "case_names.h"
#include "model/character_table.h"
#include "model/edge_parameters.h"
#include "model/rom_layout.h"
#include "rom/bitstream.h"

namespace {

struct TSampleCase {
    // Size in bytes without the copier header; the built image is 512 bytes longer when Header is
    // set.
    int64_t Size;
    bool Header;
};

void PrintTo(const TSampleCase& c, std::ostream* os) {
    *os << c.Size / (1 << 20) << " MiB " << (c.Header ? "with header" : "no header");
}

class SampleRomTest : public ::testing::TestWithParam<TSampleCase> {};

TEST_P(SampleRomTest, ImageHasLayoutHeaderAndChecksum) {
    const auto [size, header] = GetParam();
    const auto image = BuildSampleRom({size, header, 7});
    const int64_t h = header ? 512 : 0;
    // Fatal on a mismatch, because the reads below index the image directly and would run past the
    // end of a short one.
    ASSERT_EQ(static_cast<int64_t>(image.size()), size + h);
    const uint8_t* rom = image.data() + h;
    EXPECT_EQ(rom[0x7FD5], 0x20);
    EXPECT_EQ(rom[0x7FD6], 0x15);
    // The title field has no terminator, so the length is given: 15 characters of text and 6
    // spaces make 21.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(rom + 0x7FC0), 21),
              "POLYCHAR SAMPLE      ");

    // The sum runs over the checksum and complement bytes too. Each byte and its complement add up
    // to 0xFF, so the four bytes contribute 0x1FE whatever the checksum is, and the stored value
    // can match a sum that includes it. At 4 MiB the total stays below 2^32.
    uint32_t sum = 0;
    for (int64_t i = 0; i < size; ++i)
        sum += rom[i];
    const uint16_t checksum = static_cast<uint16_t>(rom[0x7FDE] | rom[0x7FDF] << 8);
    const uint16_t complement = static_cast<uint16_t>(rom[0x7FDC] | rom[0x7FDD] << 8);
    EXPECT_EQ(checksum ^ complement, 0xFFFF);
    EXPECT_EQ(sum & 0xFFFF, checksum);
    // The copier header starts with the size in 8 KiB units, low byte first. 1 MiB gives 128,
    // which fits the first byte; 4 MiB gives 512, stored as 0x00 0x02, so that case needs the
    // second byte.
    if (header) {
        EXPECT_EQ(image[0] | image[1] << 8, size / 8192);
    }

    // The stream gets the image with its copier header still in front, so CheckRomVersion has to
    // find out by itself whether one is there.
    TBitStream stream;
    stream.Assign(image);
    const TVersionCheck check = CheckRomVersion(stream);
    EXPECT_EQ(check.Result, TRomVersion::Accepted);
    EXPECT_EQ(check.HasCopierHeader, header);
}

TEST_P(SampleRomTest, ReadsBackAsSampleCharacters) {
    const auto [size, header] = GetParam();
    TBitStream stream;
    stream.Assign(BuildSampleRom({size, header, 3}));
    TCharacters read{};
    ReadCharacters(stream, header, read);
    const TCharacters expected = SampleCharacters(header);
    EXPECT_TRUE(SameTable(read, expected));
    for (int i = 0; i < CharacterCount; ++i)
        for (int k = 0; k < read[i].PolygonsCount; ++k) {
            EXPECT_EQ(read[i].Polygons[k].CharacterIndex, expected[i].Polygons[k].CharacterIndex);
            EXPECT_EQ(read[i].Polygons[k].PolygonIndex, expected[i].Polygons[k].PolygonIndex);
        }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SampleRomTest,
                         ::testing::Values(TSampleCase{1 << 20, false}, TSampleCase{1 << 20, true},
                                           TSampleCase{2 << 20, false}, TSampleCase{4 << 20, true}),
                         TPrintedName());

TEST(SampleRom, DeterministicFromSeed) {
    EXPECT_EQ(BuildSampleRom({1 << 20, false, 5}), BuildSampleRom({1 << 20, false, 5}));
    EXPECT_NE(BuildSampleRom({1 << 20, false, 5}), BuildSampleRom({1 << 20, false, 6}));
}

// A byte is marked as covered when the header, the 52 bytes at 0x474AE or a record owns it, and
// the rest must be filler. Zeros are counted and compared once, so a failure reports one number
// instead of a line for each byte.
TEST(SampleRom, FillerIsNonZeroOutsideTheRecords) {
    const auto image = BuildSampleRom({1 << 20, false, 1});
    const TCharacters t = SampleCharacters(false);
    std::vector<bool> covered(image.size());
    for (int64_t i = 0x7FC0; i < 0x8000; ++i)
        covered[i] = true;  // internal header, vectors
    for (int64_t i = 0; i < 52; ++i)
        covered[0x474AE + i] = true;
    for (const auto& c : t)
        for (int64_t i = 0; i < c.Size(); ++i)
            covered[c.Address + i] = true;
    int64_t zeros = 0;
    for (size_t i = 0; i < image.size(); ++i)
        if (!covered[i] && image[i] == 0)
            ++zeros;
    EXPECT_EQ(zeros, 0);
}

TEST(SampleRom, RecordsLieInsideTheRegionWithGapsAndSpareRoom) {
    for (bool header : {false, true}) {
        const TCharacters t = SampleCharacters(header);
        const int32_t first = PointerTableOffset(header) + 52;
        const int32_t end = CharacterRegionEnd(header);
        std::vector<std::pair<int32_t, int32_t>> spans;
        std::set<int32_t> seen;
        int32_t total = 0;
        for (const auto& c : t) {
            EXPECT_GE(c.Address, first);
            EXPECT_LE(c.Address + c.Size(), end);
            // A shared record is entered once. Counted twice, it would inflate the total and look
            // like an overlap with itself in the neighbour check below.
            if (seen.insert(c.Address).second) {
                spans.push_back({c.Address, c.Address + c.Size()});
                total += c.Size();
            }
        }
        EXPECT_EQ(seen.size(), 25u);  // two characters share one address
        // With the spans ordered by start, comparing neighbours is enough to prove that no two
        // overlap, and the last span is also the one that ends furthest on.
        std::sort(spans.begin(), spans.end());
        EXPECT_EQ(spans.front().first, first);
        int gaps = 0, touching = 0;
        for (size_t i = 1; i < spans.size(); ++i) {
            EXPECT_LE(spans[i - 1].second, spans[i].first);
            (spans[i - 1].second < spans[i].first ? gaps : touching)++;
        }
        EXPECT_GT(gaps, 5);
        EXPECT_GT(touching, 2);
        EXPECT_LT(total, (end - first) * 7 / 10);
        EXPECT_GT(end - spans.back().second, 600);  // room for several added points and polygons
        EXPECT_TRUE(CheckWriteBack(
                        [&] {
                            TBitStream s;
                            s.Assign(BuildSampleRom({1 << 20, header, 1}));
                            return s;
                        }(),
                        header, t) == std::nullopt);
    }
}

TEST(SampleRom, CharactersCoverTheOddCases) {
    const TCharacters t = SampleCharacters(false);
    std::set<int> flags, colours;
    bool bit3 = false, bit6 = false, bit7 = false, oddCorner = false, repeatedVertex = false;
    bool emptyCharacter = false, unusedVertex = false, triangle = false, quad = false;
    bool tenPolygons = false;
    for (const auto& c : t) {
        if (c.PointsCount == 0 && c.PolygonsCount == 0)
            emptyCharacter = true;
        if (c.PolygonsCount == 10)
            tenPolygons = true;
        std::vector<bool> used(c.PointsCount);
        for (const auto& g : c.Polygons) {
            triangle |= g.PointsCount == 3;
            quad |= g.PointsCount == 4;
            std::set<int> vertices;
            // A corner byte holds the vertex number in its upper seven bits: 6 and 7 both mean
            // vertex 3, and 7 counts as an odd corner.
            for (uint8_t b : g.Points) {
                oddCorner |= (b & 1) != 0;
                // Must come before the write to used, which has PointsCount entries and is indexed
                // by the same vertex number.
                ASSERT_NE(c.VertexOfCorner(b), nullptr);
                used[b >> 1] = true;
                repeatedVertex |= !vertices.insert(b >> 1).second;
            }
            for (int e = 0; e < g.PointsCount; ++e) {
                flags.insert(GetVolumeFlag(g, e));
                colours.insert(GetVolumeColor(g, e));
                bit3 |= (g.Parameters[e] & 0x08) != 0;
                bit6 |= (g.Parameters[e] & 0x40) != 0;
                bit7 |= (g.Parameters[e] & 0x80) != 0;
            }
        }
        // For a character without points the search runs over an empty vector and finds nothing,
        // so empty characters do not count as having an unused vertex.
        unusedVertex |= std::find(used.begin(), used.end(), false) != used.end();
        for (const auto& p : c.Points) {
            EXPECT_GE(p.X, -110);
            EXPECT_GE(p.Y, -110);
        }
    }
    // Comparing whole sets checks both directions: each listed value occurs somewhere, and no
    // other value does.
    EXPECT_EQ(flags, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(colours, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(bit3 && bit6 && bit7);
    EXPECT_TRUE(oddCorner);
    EXPECT_TRUE(repeatedVertex);
    EXPECT_TRUE(emptyCharacter);
    EXPECT_TRUE(unusedVertex);
    EXPECT_TRUE(triangle && quad);
    EXPECT_TRUE(tenPolygons);
    EXPECT_GT(t[0].PolygonsCount, 2);  // the first sight is a figure, not an odd case
}

}  // namespace
