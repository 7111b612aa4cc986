// BPS patches: a hand-made patch with each action, the actions MakeBpsPatch chooses, and what
// ApplyBpsPatch refuses.

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "patch/bps_patch.h"

namespace {

using TBytes = std::vector<uint8_t>;

TBytes Text(const std::string& S) {
    return TBytes(S.begin(), S.end());
}

// Writes the low 32 bits, least significant byte first. Exactly four bytes come out even where
// uLong is 64 bits wide.
void Put32(TBytes& Out, uLong Value) {
    for (int b = 0; b < 4; ++b)
        Out.push_back(static_cast<uint8_t>((Value >> (8 * b)) & 0xFF));
}

uLong Crc(const TBytes& B) {
    return crc32(0L, B.data(), static_cast<uInt>(B.size()));
}

// "BPS1", Body (sizes, metadata, actions), the source and target CRC-32s and the patch's own.
TBytes Sealed(const TBytes& Body, const TBytes& Source, const TBytes& Target) {
    TBytes p = Text("BPS1");
    p.insert(p.end(), Body.begin(), Body.end());
    Put32(p, Crc(Source));
    Put32(p, Crc(Target));
    // The argument is computed before Put32 appends anything, so this last CRC covers the magic,
    // the body and the two CRCs above, but not itself. Moving it up would make every sealed patch
    // invalid.
    Put32(p, Crc(p));
    return p;
}

const TBytes Source = Text("ABCDEFGH");
const TBytes Target = Text("ABxyzFGHxyzF");

// Sizes 8 and 12, no metadata; SourceRead 2; TargetRead 3 "xyz"; SourceCopy 3 from source
// offset 5; TargetCopy 4 from target offset 2 (it reads the bytes it writes).
const TBytes EachAction = {0x88, 0x8C, 0x80, 0x84, 0x89, 'x', 'y', 'z', 0x8A, 0x8A, 0x8F, 0x84};

// In these one-byte numbers the high bit marks the last byte and the rest is the value. An action
// holds its length minus 1 above two bits of kind: 0x89 is 9, so kind 1 (TargetRead) and length 2
// + 1 = 3. Copy offsets keep their sign in the lowest bit: 0x8A is 10, so +5.
TEST(BpsPatch, HandMadePatchWithEachAction) {
    const TBytes patch = Sealed(EachAction, Source, Target);
    TBytes out;
    std::string reason;
    ASSERT_TRUE(ApplyBpsPatch(Source, patch.data(), patch.size(), out, reason)) << reason;
    EXPECT_EQ(out, Target);
}

// 0x9C is 28: kind 0 with length 7 + 1 = 8, the whole image. SourceRead needs no offset because it
// reads at the current output position.
TEST(BpsPatch, IdenticalImagesAreOneSourceRead) {
    EXPECT_EQ(MakeBpsPatch(Source, Source), Sealed({0x88, 0x88, 0x80, 0x9C}, Source, Source));
}

// After 4 bytes read and 1 replaced the output stands at 5, so the last SourceRead of 3 picks up
// "FGH" without any seek.
TEST(BpsPatch, ChangedByteIsATargetReadBetweenSourceReads) {
    const TBytes edited = Text("ABCDxFGH");
    EXPECT_EQ(MakeBpsPatch(Source, edited),
              Sealed({0x88, 0x88, 0x80, 0x8C, 0x81, 'x', 0x88}, Source, edited));
}

TEST(BpsPatch, ShorterAndLongerTargets) {
    EXPECT_EQ(MakeBpsPatch(Source, Text("ABC")),
              Sealed({0x88, 0x83, 0x80, 0x88}, Source, Text("ABC")));
    EXPECT_EQ(MakeBpsPatch(Source, Text("ABCDEFGHI")),
              Sealed({0x88, 0x89, 0x80, 0x9C, 0x81, 'I'}, Source, Text("ABCDEFGHI")));
}

// The same seed gives the same bytes on every run, and the unsigned arithmetic wraps by
// definition. Bits 16 to 23 are used because the low bits of such a generator repeat after short
// periods, which would offer the encoder accidental matches.
TBytes Pseudorandom(size_t n, uint32_t Seed) {
    TBytes b(n);
    for (auto& x : b) {
        Seed = Seed * 1103515245u + 12345u;
        x = static_cast<uint8_t>(Seed >> 16);
    }
    return b;
}

// A stretch inserted moves everything behind it: one SourceCopy, not a TargetRead of the rest.
TEST(BpsPatch, MovedBytesBecomeASourceCopy) {
    const TBytes original = Pseudorandom(4000, 7);
    TBytes edited = original;
    edited.insert(edited.begin() + 100, 10, 0xEE);
    const TBytes patch = MakeBpsPatch(original, edited);
    // Magic, sizes, empty metadata and CRCs take 4 + 4 + 1 + 12 = 21 bytes. That leaves room for a
    // few actions and the 10 new bytes, but not for 3,900 moved bytes stored literally.
    EXPECT_LT(patch.size(), 60u);
    TBytes out;
    std::string reason;
    ASSERT_TRUE(ApplyBpsPatch(original, patch.data(), patch.size(), out, reason)) << reason;
    EXPECT_EQ(out, edited);
}

// The copy starts at output offset 11 and reads from 10, so it consumes bytes it has just
// produced; applying it has to go byte by byte. Its number is 48 * 4 + 3 = 195, which needs two
// bytes: 0x43 for the low seven bits, then 0x80, since the format subtracts 1 from the remaining
// 1.
TEST(BpsPatch, RunOfOneByteBecomesATargetCopy) {
    const TBytes original(100, 0);
    TBytes edited = original;
    std::fill(edited.begin() + 10, edited.begin() + 60, 0x55);
    const TBytes patch = MakeBpsPatch(original, edited);
    // SourceRead 10, TargetRead 1 (0x55), TargetCopy 49 from offset 10, SourceRead 40.
    EXPECT_EQ(patch, Sealed({0xE4, 0xE4, 0x80, 0xA4, 0x81, 0x55, 0x43, 0x80, 0x94, 0x1C, 0x80},
                            original, edited));
    TBytes out;
    std::string reason;
    ASSERT_TRUE(ApplyBpsPatch(original, patch.data(), patch.size(), out, reason)) << reason;
    EXPECT_EQ(out, edited);
}

struct TBadBps {
    std::string Name;
    TBytes Patch;
    std::string Reason;
};

// ctest and failures name the case, not its bytes.
void PrintTo(const TBadBps& Case, std::ostream* Out) {
    *Out << Case.Name;
}

TBytes Damaged() {
    TBytes p = Sealed(EachAction, Source, Target);
    // Index 9 is the 'x' of the TargetRead, which becomes 'y'. The actions stay well-formed, so
    // only the CRC sealed in before the change can give the damage away.
    p[9] ^= 1;
    return p;
}

class BpsRefusalTest : public testing::TestWithParam<TBadBps> {};

TEST_P(BpsRefusalTest, RefusesAndLeavesTheTargetAlone) {
    // Filled beforehand, so a refusal that comes after some actions have already run would still
    // be caught if it left partial output here.
    TBytes out = {9, 9};
    std::string reason;
    const TBytes& patch = GetParam().Patch;
    EXPECT_FALSE(ApplyBpsPatch(Source, patch.data(), patch.size(), out, reason));
    EXPECT_NE(reason.find(GetParam().Reason), std::string::npos) << reason;
    EXPECT_EQ(out, (TBytes{9, 9}));
}

// From OtherImage on, the patches are sealed after their fault is built in, so their own CRC fits
// and the named check has to refuse them. For example, 0x9D in TargetReadPastThePatch asks for 8
// literal bytes but only 'x' precedes the 12 bytes of CRCs, so those must not count as data. In
// SourceCopyOutside 0x92 is 18, an offset of +9 into 8 bytes. TargetCopyUnwritten reads offset 0
// before anything has been written.
INSTANTIATE_TEST_SUITE_P(
    Cases, BpsRefusalTest,
    testing::Values(
        TBadBps{"NoMagic", Text("BPS"), "not a BPS patch"},
        TBadBps{"TooShort", Text("BPS1\x80\x80\x80"), "cut short"},
        TBadBps{"PatchCrc", Damaged(), "is damaged: it records the CRC-32"},
        TBadBps{"OtherImage", Sealed({0x88, 0x88, 0x80, 0x9C}, Text("ABCDEFGX"), Source),
                "the patch is for another image: it expects 8 bytes with CRC-32 0x"},
        TBadBps{"OtherSize", Sealed({0x89, 0x89, 0x80, 0xA0}, Text("ABCDEFGHI"), Text("ABCDEFGHI")),
                "it expects 9 bytes"},
        TBadBps{"MetadataPastTheEnd", Sealed({0x88, 0x88, 0xA0}, Source, Source), "metadata"},
        TBadBps{"WritesPastTheTarget", Sealed({0x88, 0x84, 0x80, 0x90}, Source, Text("ABCD")),
                "writes past the end of the patched image (4 bytes)"},
        TBadBps{"SourceReadPastTheSource",
                Sealed({0x88, 0x8A, 0x80, 0xA4}, Source, Text("ABCDEFGHIJ")),
                "reads past the end of the image"},
        TBadBps{"TargetReadPastThePatch", Sealed({0x88, 0x88, 0x80, 0x9D, 'x'}, Source, Source),
                "runs past the end of the patch"},
        TBadBps{"SourceCopyOutside", Sealed({0x88, 0x88, 0x80, 0x86, 0x92}, Source, Source),
                "copies from outside the image"},
        TBadBps{"TargetCopyUnwritten", Sealed({0x88, 0x88, 0x80, 0x87, 0x80}, Source, Source),
                "copies from outside the part of the result written so far"},
        TBadBps{"ActionCutShort", Sealed({0x88, 0x88, 0x80, 0x86}, Source, Source), "is cut short"},
        TBadBps{"TooFewActions", Sealed({0x88, 0x88, 0x80, 0x84}, Source, Source),
                "its actions make 2 of the 8 bytes"},
        TBadBps{"WrongTarget", Sealed({0x88, 0x88, 0x80, 0x9C}, Source, Text("ABCDEFGX")),
                "the patched image's CRC-32 is"}),
    [](const auto& Info) { return Info.param.Name; });

}  // namespace
