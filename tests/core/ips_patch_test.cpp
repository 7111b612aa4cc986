// IPS patches: the records MakeIpsPatch writes, worked out by hand, and what ApplyIpsPatch
// refuses.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "patch/ips_patch.h"

namespace {

using TBytes = std::vector<uint8_t>;

TBytes Zeros(size_t n) {
    // The parentheses matter: in braces, n and 0 would be taken as a list of elements.
    return TBytes(n, 0);
}

// Returns a copy of Bytes with Put laid over it from At, filling with zeros if it has to grow.
// With(Zeros(4), 1, {0xAB}) is 0, AB, 0, 0. Bytes is passed by value, so calls can be nested and
// the original stays as it was.
TBytes With(TBytes Bytes, size_t At, const TBytes& Put) {
    if (Bytes.size() < At + Put.size())
        Bytes.resize(At + Put.size());
    std::copy(Put.begin(), Put.end(), Bytes.begin() + static_cast<std::ptrdiff_t>(At));
    return Bytes;
}

// "PATCH", the given records and "EOF", then Tail.
TBytes Ips(const TBytes& Records, const TBytes& Tail = {}) {
    // No checks are made on the records, which lets the refusal cases build faulty patches with
    // it. A Tail of three bytes is the size to cut the image to.
    TBytes p = {'P', 'A', 'T', 'C', 'H'};
    p.insert(p.end(), Records.begin(), Records.end());
    p.insert(p.end(), {'E', 'O', 'F'});
    p.insert(p.end(), Tail.begin(), Tail.end());
    return p;
}

// Joins the parts in order, for patches whose data is too long to write out.
TBytes Cat(std::initializer_list<TBytes> Parts) {
    TBytes out;
    for (const TBytes& p : Parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The images are made when a test runs, not when the cases are registered: gtest copies each
// case many times at every start of the test program, and some images are megabytes.
struct TIpsCase {
    std::string Name;
    std::function<TBytes()> Original;
    std::function<TBytes()> Edited;
    // Used in both directions: as what MakeIpsPatch must produce and as what ApplyIpsPatch is
    // given.
    TBytes Patch;
};

// ctest and failures name the case, not its bytes.
void PrintTo(const TIpsCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// Values run from 1 to 251 and start again. None is zero, so every byte differs from Zeros(n), and
// no two neighbours are equal, so no run record can arise.
TBytes Counting(size_t n) {
    TBytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>(i % 251 + 1);
    return b;
}

// Bytes [From, To) of Counting(n).
TBytes CountingPart(size_t n, size_t From, size_t To) {
    const TBytes all = Counting(n);
    return TBytes(all.begin() + static_cast<std::ptrdiff_t>(From),
                  all.begin() + static_cast<std::ptrdiff_t>(To));
}

// A record is a three-byte offset and a two-byte length, high byte first, then the data. A length
// of 0 marks a run: a two-byte count and the one value to repeat.
std::vector<TIpsCase> Cases() {
    std::vector<TIpsCase> c;
    c.push_back({"Identical", [] { return Zeros(8); }, [] { return Zeros(8); }, Ips({})});
    c.push_back({"OneByte", [] { return Zeros(4); }, [] { return With(Zeros(4), 1, {0xAB}); },
                 Ips({0, 0, 1, 0, 1, 0xAB})});
    // Changes at 1 and 6: the four unchanged bytes between cost less than a second record.
    c.push_back({"GapOfFourMerged", [] { return Zeros(10); },
                 [] { return With(With(Zeros(10), 1, {1}), 6, {2}); },
                 Ips({0, 0, 1, 0, 6, 1, 0, 0, 0, 0, 2})});
    // Five unchanged bytes make it a tie: one record would take 5 + 7 = 12 bytes, two take 6 + 6 =
    // 12. A tie is split.
    c.push_back({"GapOfFiveSplit", [] { return Zeros(10); },
                 [] { return With(With(Zeros(10), 1, {1}), 7, {2}); },
                 Ips({0, 0, 1, 0, 1, 1, 0, 0, 7, 0, 1, 2})});
    // The run takes 8 bytes where a literal would take 5 + 10 = 15.
    c.push_back({"RunOfTen", [] { return Zeros(20); },
                 [] { return With(Zeros(20), 2, TBytes(10, 0x55)); },
                 Ips({0, 0, 2, 0, 0, 0, 10, 0x55})});
    // Three equal bytes cost 5 + 3 = 8 as a literal, the same as a run, and a tie stays literal.
    c.push_back({"RunOfThreeStaysLiteral", [] { return Zeros(20); },
                 [] { return With(Zeros(20), 2, TBytes(3, 0x55)); },
                 Ips({0, 0, 2, 0, 3, 0x55, 0x55, 0x55})});
    // A run of 20 inside changed bytes: literal, run, literal.
    c.push_back({"RunInsideLiteral", [] { return Zeros(40); },
                 [] { return With(With(With(Zeros(40), 1, {9}), 2, TBytes(20, 7)), 22, {8}); },
                 Ips({0, 0, 1, 0, 1, 9, 0, 0, 2, 0, 0, 0, 20, 7, 0, 0, 22, 0, 1, 8})});
    // Nothing differs in the first five bytes, so there are no records, only the new size after
    // "EOF".
    c.push_back({"Truncated", [] { return Counting(8); }, [] { return CountingPart(8, 0, 5); },
                 Ips({}, {0, 0, 5})});
    // The added bytes are zeros but still need a record, since it is what makes the image longer.
    c.push_back(
        {"Grown", [] { return Zeros(4); }, [] { return Zeros(6); }, Ips({0, 0, 4, 0, 2, 0, 0})});
    // A length has two bytes, so 65535 is the most one record holds. The rest starts at 0x00FFFF
    // and has 70000 - 65535 = 4465 bytes, which is 0x1171.
    c.push_back({"SplitAt65535", [] { return Zeros(70000); }, [] { return Counting(70000); },
                 Ips(Cat({{0, 0, 0, 0xFF, 0xFF},
                          CountingPart(70000, 0, 65535),
                          {0x00, 0xFF, 0xFF, 0x11, 0x71},
                          CountingPart(70000, 65535, 70000)}))});
    // A record at 0x454F46 would read as "EOF": it starts one byte earlier.
    c.push_back({"LiteralAtEofOffset", [] { return Zeros(0x454F50); },
                 [] { return With(Zeros(0x454F50), 0x454F46, {1}); },
                 Ips({0x45, 0x4F, 0x45, 0, 2, 0, 1})});
    // The literal starts a byte early and repeats the unchanged 0 at 0x454F45. It also takes the
    // first 7, which leaves a run of 19 from 0x454F47.
    c.push_back({"RunAtEofOffset", [] { return Zeros(0x454F70); },
                 [] { return With(Zeros(0x454F70), 0x454F46, TBytes(20, 7)); },
                 Ips({0x45, 0x4F, 0x45, 0, 2, 0, 7, 0x45, 0x4F, 0x47, 0, 0, 0, 19, 7})});
    // A run ending at 0x454F46 gives its last byte to the literal that follows it.
    c.push_back({"LiteralAfterRunAtEofOffset", [] { return Zeros(0x454F50); },
                 [] {
                     // The sixteen sevens fill 0x454F36 to 0x454F45. The run keeps 15 of them, and
                     // the literal then starts at 0x454F45 with 7, 1, 2.
                     return With(With(Zeros(0x454F50), 0x454F36, TBytes(16, 7)), 0x454F46, {1, 2});
                 },
                 Ips({0x45, 0x4F, 0x36, 0, 0, 0, 15, 7, 0x45, 0x4F, 0x45, 0, 3, 7, 1, 2})});
    return c;
}

class IpsPatchTest : public testing::TestWithParam<TIpsCase> {};

TEST_P(IpsPatchTest, WritesTheRecordsWorkedOutByHand) {
    TBytes patch;
    std::string reason;
    ASSERT_TRUE(MakeIpsPatch(GetParam().Original(), GetParam().Edited(), patch, reason)) << reason;
    EXPECT_EQ(patch, GetParam().Patch);
}

TEST_P(IpsPatchTest, HandMadePatchGivesTheEditedImage) {
    TBytes target;
    std::string reason;
    const TBytes& patch = GetParam().Patch;
    // Applies the patch written by hand, not one from MakeIpsPatch, so that a mistake made the
    // same way in both functions can't cancel out.
    ASSERT_TRUE(ApplyIpsPatch(GetParam().Original(), patch.data(), patch.size(), target, reason))
        << reason;
    EXPECT_EQ(target, GetParam().Edited());
}

INSTANTIATE_TEST_SUITE_P(Cases, IpsPatchTest, testing::ValuesIn(Cases()),
                         [](const auto& Info) { return Info.param.Name; });

TEST(IpsPatch, ChangesAtOrPast16MiBAreRefusedNamingBps) {
    // Sixteen bytes longer than 16 MiB, to leave room for a change just past 0xFFFFFF, the highest
    // offset three bytes can hold.
    const TBytes original = Zeros(0x1000010);
    TBytes patch = {1, 2, 3};
    std::string reason;
    EXPECT_FALSE(MakeIpsPatch(original, With(original, 0x1000000, {1}), patch, reason));
    EXPECT_NE(reason.find("BPS"), std::string::npos) << reason;
    EXPECT_NE(reason.find("0x1000000"), std::string::npos) << reason;
    // The bytes put there beforehand must survive, as a refusal may not leave half a patch behind.
    EXPECT_EQ(patch, (TBytes{1, 2, 3}));
    // Just below 16 MiB is fine.
    EXPECT_TRUE(MakeIpsPatch(original, With(original, 0xFFFFFF, {1}), patch, reason)) << reason;
}

struct TBadIps {
    std::string Name;
    TBytes Patch;
    // A part of the message that must occur in it, not the whole.
    std::string Reason;
};

// ctest and failures name the case, not its bytes.
void PrintTo(const TBadIps& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class IpsRefusalTest : public testing::TestWithParam<TBadIps> {};

TEST_P(IpsRefusalTest, RefusesAndLeavesTheTargetAlone) {
    // Filled beforehand, so that a refusal which cleared or partly wrote the target would show.
    TBytes target = {9, 9};
    std::string reason;
    const TBytes& patch = GetParam().Patch;
    EXPECT_FALSE(ApplyIpsPatch(Zeros(16), patch.data(), patch.size(), target, reason));
    EXPECT_NE(reason.find(GetParam().Reason), std::string::npos) << reason;
    EXPECT_EQ(target, (TBytes{9, 9}));
}

// Records start at byte 5, after "PATCH". HeadCutShort has four of a head's five bytes.
// RecordHeadCutShort announces a run with length 0 but has one of the three bytes that must
// follow. In DataPastTheEnd the four bytes left include "EOF" itself. After "EOF" the three bytes
// of a size are accepted but two are not, and a size of 17 would lengthen the image of 16 instead
// of cutting it.
INSTANTIATE_TEST_SUITE_P(
    Cases, IpsRefusalTest,
    testing::Values(
        TBadIps{"NoMagic", {'P', 'A', 'T'}, "not an IPS patch"},
        TBadIps{"NoEof", {'P', 'A', 'T', 'C', 'H', 0, 0, 1, 0, 1, 5}, "without its \"EOF\""},
        TBadIps{"HeadCutShort",
                {'P', 'A', 'T', 'C', 'H', 0, 0, 1, 0},
                "the record at byte 5 ends past"},
        TBadIps{"RecordHeadCutShort", {'P', 'A', 'T', 'C', 'H', 0, 0, 1, 0, 0, 0}, "cut short"},
        TBadIps{"DataPastTheEnd",
                {'P', 'A', 'T', 'C', 'H', 0, 0, 1, 0, 9, 5, 'E', 'O', 'F'},
                "holds 9 bytes but only 4 follow"},
        TBadIps{"JunkAfterEof", Ips({}, {1, 2}), "2 bytes after its \"EOF\""},
        TBadIps{"TruncationPastTheEnd", Ips({}, {0, 0, 17}), "cut the image to 17 bytes"}),
    [](const auto& Info) { return Info.param.Name; });

TEST(IpsPatch, RecordsMayOverlapAndGrowTheImage) {
    // The first record writes 1, 2, 3 from offset 2, which makes five bytes: 0, 0, 1, 2, 3. The
    // run then puts four nines from offset 3, over the 2 and 3 and two bytes further. Records have
    // to be applied in order for this result.
    const TBytes patch = Ips({0, 0, 2, 0, 3, 1, 2, 3, 0, 0, 3, 0, 0, 0, 4, 9});
    TBytes target;
    std::string reason;
    ASSERT_TRUE(ApplyIpsPatch(Zeros(4), patch.data(), patch.size(), target, reason)) << reason;
    EXPECT_EQ(target, (TBytes{0, 0, 1, 9, 9, 9, 9}));
}

}  // namespace
