// fuzz_patch's checks on inputs of each kind, so the driver itself is known to pass on sound
// patches and to accept refusals of damaged ones.

#include <gtest/gtest.h>

#include "patch/patch_file.h"
#include "patch_driver.h"

namespace {

using TBytes = std::vector<uint8_t>;

struct TDriverCase {
    std::string Name;
    TBytes Input;
};

// ctest and failures name the case, not its bytes.
void PrintTo(const TDriverCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

TBytes PatchOf(TPatchFormat Format, const TBytes& Edited) {
    TBytes patch;
    std::string reason;
    if (!MakePatch(Format, PatchFuzzImage(), Edited, patch, reason))
        ADD_FAILURE() << reason;
    return patch;
}

TBytes Edited() {
    TBytes e = PatchFuzzImage();
    e[70] ^= 1;
    e.insert(e.begin() + 3000, 33, 0x10);
    e.resize(e.size() - 100);
    return e;
}

class PatchDriverTest : public testing::TestWithParam<TDriverCase> {};

TEST_P(PatchDriverTest, Passes) {
    const TBytes& input = GetParam().Input;
    const auto failure = CheckPatchInput(input.data(), input.size());
    EXPECT_FALSE(failure.has_value()) << *failure;
}

TBytes CutShort(TBytes Patch) {
    Patch.resize(Patch.size() / 2);
    return Patch;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, PatchDriverTest,
    testing::Values(TDriverCase{"Empty", {}},
                    TDriverCase{"Ips", PatchOf(TPatchFormat::Ips, Edited())},
                    TDriverCase{"Bps", PatchOf(TPatchFormat::Bps, Edited())},
                    TDriverCase{"IpsCut", CutShort(PatchOf(TPatchFormat::Ips, Edited()))},
                    TDriverCase{"BpsCut", CutShort(PatchOf(TPatchFormat::Bps, Edited()))},
                    TDriverCase{
                        "IpsGrowing",
                        {'P', 'A', 'T', 'C', 'H', 0x02, 0, 0, 0, 0, 0x10, 0, 7, 'E', 'O', 'F'}}),
    [](const auto& Info) { return Info.param.Name; });

}  // namespace
