// polychar's edge: whatever a command throws ends in status 1 with a message on standard error,
// never in a signal; output that was lost is reported.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "cli/command_edge.h"
#include "cli_runner.h"

namespace {

// Checks the program's outer layer at two levels. In process, RunAtEdge is handed callables that
// throw or return, and its result and the captured standard error are compared. Through the shell,
// the built binary runs on a sample image it has just made, with standard output on /dev/full, and
// its exit status and error file are read back. Both parts are tables of cases whose Name labels
// each test.
struct TThrowCase {
    const char* Name;
    std::function<int()> Work;
    const char* Message;
};

void PrintTo(const TThrowCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class CommandEdge : public ::testing::TestWithParam<TThrowCase> {};

TEST_P(CommandEdge, AnExceptionEndsInStatusOneWithItsMessage) {
    const TThrowCase& c = GetParam();
    ::testing::internal::CaptureStderr();
    // Capture has to start before this call and be collected after it. The text is then compared
    // whole, so the prefix and the single trailing newline count too.
    const int status = RunAtEdge(c.Work);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err, std::string("polychar: ") + c.Message + "\n");
}

// 1e400 is beyond the largest double, about 1.8e308, so the JSON case throws inside parse and
// never reaches size(). The thrown int is not a std::exception and has no what() text, hence a
// message without a colon and detail.
INSTANTIATE_TEST_SUITE_P(
    Throws, CommandEdge,
    ::testing::Values(
        TThrowCase{"BadAlloc", []() -> int { throw std::bad_alloc(); }, "out of memory"},
        TThrowCase{"RuntimeError", []() -> int { throw std::runtime_error("boom"); },
                   "unexpected error: boom"},
        TThrowCase{
            "JsonOverflow",
            []() -> int { return static_cast<int>(nlohmann::json::parse("[1e400]").size()); },
            "unexpected error: [json.exception.out_of_range.406] number overflow parsing "
            "'1e400'"},
        TThrowCase{"NotAnException", []() -> int { throw 42; }, "unexpected error"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Status 1 is left out because it is what an exception gives.
TEST(CommandEdge, TheStatusOfWorkThatReturnsPassesThrough) {
    for (const int status : {0, 2, 3}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(RunAtEdge([status] { return status; }), status);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
}

// Every command that prints, with its standard output on a full device.
struct TFullCase {
    const char* Name;
    std::vector<std::string> Args;  // "ROM" stands for a sample image
};

void PrintTo(const TFullCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class OutputOnAFullDevice : public ::testing::TestWithParam<TFullCase> {};

TEST_P(OutputOnAFullDevice, IsStatusOneWithAMessage) {
    TTempDir dir;
    const auto rom = dir / "game.smc";
    const auto script = dir / "script.txt";
    WriteFile(script, "shift-up\n");
    std::string command = Quoted(POLYCHAR_CLI);
    ASSERT_EQ(std::system((command + " make-sample " + Quoted(rom.string())).c_str()), 0);
    // Copied by value, since a placeholder is overwritten with its path. Only a whole argument
    // equal to ROM, OUT or SCRIPT is replaced.
    for (std::string arg : GetParam().Args) {
        if (arg == "ROM")
            arg = rom.string();
        else if (arg == "OUT")
            arg = (dir / "out.smc").string();
        else if (arg == "SCRIPT")
            arg = script.string();
        command += " " + Quoted(arg);
    }
    const auto err = dir / "err.txt";
    // Writes to /dev/full fail with ENOSPC, while standard error goes to an ordinary file so that
    // the message survives.
    const int raw = std::system((command + " >/dev/full 2>" + Quoted(err.string())).c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_NE(ReadText(err).find("No space left on device"), std::string::npos) << ReadText(err);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, OutputOnAFullDevice,
    ::testing::Values(TFullCase{"Info", {"info", "ROM"}}, TFullCase{"Dump", {"dump", "ROM"}},
                      TFullCase{"Checksum", {"checksum", "ROM"}},
                      TFullCase{"EditHistory", {"edit", "ROM", "-o", "OUT", "SCRIPT", "--history"}},
                      TFullCase{"Help", {"--help"}}, TFullCase{"CommandHelp", {"info", "--help"}},
                      TFullCase{"HelpCommand", {"help", "dump"}},
                      TFullCase{"Version", {"--version"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
