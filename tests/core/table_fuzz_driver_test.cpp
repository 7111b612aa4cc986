// fuzz_table's checks on tables of each kind, so the driver itself is known to pass on sound
// tables and to accept refusals of bad ones.

#include <gtest/gtest.h>

#include "json/json_text.h"
#include "json/table_json.h"
#include "sample/sample_rom.h"
#include "table_driver.h"

namespace {

using TJson = nlohmann::ordered_json;

struct TDriverCase {
    std::string Name;
    std::string Input;
};

void PrintTo(const TDriverCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

std::string Table(const std::function<void(TJson&)>& Change = {}) {
    TJson doc = TableToJson(false, SampleCharacters(false));
    if (Change)
        Change(doc);
    return JsonText(doc, true);
}

class TableDriverTest : public testing::TestWithParam<TDriverCase> {};

TEST_P(TableDriverTest, Passes) {
    const std::string& input = GetParam().Input;
    const auto failure =
        CheckTableInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    EXPECT_FALSE(failure.has_value()) << *failure;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, TableDriverTest,
    testing::Values(TDriverCase{"Empty", ""}, TDriverCase{"Unchanged", Table()},
                    TDriverCase{"VertexMoved",
                                Table([](TJson& D) { D["characters"][3]["points"][1][0] = 13; })},
                    TDriverCase{"VertexAdded", Table([](TJson& D) {
                                    D["characters"][25]["points"].push_back({1, 2});
                                })},
                    TDriverCase{"OutOfRange",
                                Table([](TJson& D) { D["characters"][5]["unk1"][2] = 256; })},
                    TDriverCase{"Overflow", "{\"characters\":[1e400]}"},
                    TDriverCase{"Deep", std::string(10000, '[') + std::string(10000, ']')},
                    TDriverCase{"Nul", std::string("{\"characters\":\0[]}", 18)}),
    [](const auto& Info) { return Info.param.Name; });

}  // namespace
