// Hostile places to write: an OUT that is a pipe behind /dev/stdout, names at the length limit,
// a named pipe or a planted link where --backup writes. Each run ends with the expected status
// and message and leaves exactly the expected files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using TBytes = std::vector<uint8_t>;

// The test builds the sample and script, calls Prepare for the arguments, runs them through the
// shell and hands the folder to Check.
struct TOutputCase {
    const char* Name;
    // Makes what the case needs beside game.smc and script.txt; returns the arguments.
    std::function<std::vector<std::string>(const TTempDir&)> Prepare;
    bool StdoutIsAPipe;
    // Of polychar itself, not of the pipeline it may run in.
    int Status;
    const char* Message;  // a part of standard error; "" for none at all
    std::function<void(const TTempDir&)> Check;
};

// Without it googletest would print the raw bytes of the case.
void PrintTo(const TOutputCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// Three bytes, far shorter than an image, so size alone tells a replaced file from one left alone.
const TBytes Old = {1, 2, 3};

std::string Rom(const TTempDir& D) {
    return (D / "game.smc").string();
}
std::string Script(const TTempDir& D) {
    return (D / "script.txt").string();
}

// The names in the folder besides the inputs, sorted.
std::vector<std::string> Written(const TTempDir& D) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(D.Path())) {
        const std::string name = entry.path().filename().string();
        // Leaves out the inputs and the files the run itself is redirected to; what remains, a
        // forgotten temporary file included, has to be accounted for by Check.
        if (name != "game.smc" && name != "script.txt" && name != "err.txt" && name != "out.txt" &&
            name != "status.txt")
            names.push_back(name);
    }
    // directory_iterator gives no fixed order, and the lists are compared element by element.
    std::sort(names.begin(), names.end());
    return names;
}

class HostileOutputs : public ::testing::TestWithParam<TOutputCase> {};

TEST_P(HostileOutputs, StatusMessageAndFiles) {
    const TOutputCase& c = GetParam();
    TTempDir dir;
    ASSERT_EQ(RunCli(dir, {"make-sample", Rom(dir)}).Status, 0);
    WriteFile(dir / "script.txt", "shift-up\n");
    // Has to run before the command is executed, since it also creates files the arguments name.
    const std::vector<std::string> args = c.Prepare(dir);
    std::string command = Quoted(POLYCHAR_CLI);
    for (const auto& a : args)
        command += " " + Quoted(a);
    const auto err = dir / "err.txt", out = dir / "out.txt", status = dir / "status.txt";
    // A pipeline's status is that of its last command, here cat, so polychar's own is saved to
    // status.txt inside the braces.
    if (c.StdoutIsAPipe)
        command = "{ " + command + " 2>" + Quoted(err.string()) + "; echo $? >" +
                  Quoted(status.string()) + "; } | cat >" + Quoted(out.string());
    else
        command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string()) + "; echo $? >" +
                   Quoted(status.string());
    // Only says that the shell line ran: it ends in cat or echo, whose status does not depend on
    // what polychar returned.
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(std::stoi(ReadText(status)), c.Status) << ReadText(err);
    if (std::string(c.Message).empty())
        EXPECT_EQ(ReadText(err), "");
    else
        EXPECT_NE(ReadText(err).find(c.Message), std::string::npos) << ReadText(err);
    // Holds for the refused pipe cases too: no byte of the image may reach the pipe before the
    // refusal.
    EXPECT_EQ(ReadText(out), "");
    c.Check(dir);
}

// Length counts the whole name with its 4-byte extension, so 250 gives 246 letters. It must be at
// least 4, as the subtraction is unsigned.
const std::string LongName(size_t Length) {
    return std::string(Length - 4, 'n') + ".smc";
}

// File names on the usual Linux file systems hold at most 255 bytes. A 250-byte name leaves 5
// spare, so a temporary name made by adding more than that would not fit. With .bak a 251-byte
// name just fits at 255.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileOutputs,
    ::testing::Values(
        TOutputCase{
            "EditOntoStdoutPipe",
            [](const TTempDir& D) {
                return std::vector<std::string>{"edit", Rom(D), "-o", "/dev/stdout", Script(D)};
            },
            true, 1, "\"/dev/stdout\": It is a named pipe (FIFO), not a regular file",
            [](const TTempDir& D) { EXPECT_TRUE(Written(D).empty()); }},
        TOutputCase{
            "ImportOntoStdoutPipe",
            [](const TTempDir& D) {
                // A real dump of the same image, so the input is valid and only the output can be
                // refused.
                const TCliRun dump = RunCli(D, {"dump", Rom(D)});
                WriteFile(D / "t.json", dump.Out);
                return std::vector<std::string>{"import", Rom(D), (D / "t.json").string(), "-o",
                                                "/dev/stdout"};
            },
            true, 1, "\"/dev/stdout\": It is a named pipe (FIFO), not a regular file",
            [](const TTempDir& D) { EXPECT_EQ(Written(D), std::vector<std::string>{"t.json"}); }},
        TOutputCase{"NewName250Bytes",
                    [](const TTempDir& D) {
                        return std::vector<std::string>{"edit", Rom(D), "-o",
                                                        (D / LongName(250)).string(), Script(D)};
                    },
                    false, 0, "",
                    [](const TTempDir& D) {
                        EXPECT_EQ(Written(D), std::vector<std::string>{LongName(250)});
                        // The edit changes bytes in place, so the result is as long as the input.
                        EXPECT_EQ(fs::file_size(D / LongName(250)), fs::file_size(D / "game.smc"));
                    }},
        TOutputCase{"ExistingName255Bytes",
                    [](const TTempDir& D) {
                        WriteBytes(D / LongName(255), Old);
                        return std::vector<std::string>{"edit", Rom(D), "-o",
                                                        (D / LongName(255)).string(), Script(D)};
                    },
                    false, 0, "",
                    [](const TTempDir& D) {
                        EXPECT_EQ(Written(D), std::vector<std::string>{LongName(255)});
                        EXPECT_EQ(fs::file_size(D / LongName(255)), fs::file_size(D / "game.smc"));
                    }},
        TOutputCase{"BackupNameTooLong",
                    [](const TTempDir& D) {
                        WriteBytes(D / LongName(255), Old);
                        return std::vector<std::string>{"edit",    Rom(D),
                                                        "-o",      (D / LongName(255)).string(),
                                                        Script(D), "--backup"};
                    },
                    // NAME.bak would be 259 bytes: refused, and OUT is left alone.
                    false, 1, "File name too long",
                    [](const TTempDir& D) {
                        EXPECT_EQ(Written(D), std::vector<std::string>{LongName(255)});
                        // The backup has to be made before OUT is touched, so that its failure
                        // leaves the old bytes.
                        EXPECT_EQ(ReadBytes(D / LongName(255)), Old);
                    }},
        TOutputCase{"ExistingName251Bytes",
                    [](const TTempDir& D) {
                        WriteBytes(D / LongName(251), Old);
                        return std::vector<std::string>{"edit",    Rom(D),
                                                        "-o",      (D / LongName(251)).string(),
                                                        Script(D), "--backup"};
                    },
                    false, 0, "",
                    [](const TTempDir& D) {
                        EXPECT_EQ(Written(D), (std::vector<std::string>{LongName(251),
                                                                        LongName(251) + ".bak"}));
                        EXPECT_EQ(ReadBytes(D / (LongName(251) + ".bak")), Old);
                        EXPECT_EQ(fs::file_size(D / LongName(251)), fs::file_size(D / "game.smc"));
                    }},
        TOutputCase{"BackupOfANamedPipe",
                    [](const TTempDir& D) {
                        // Nothing is at the other end of this pipe, so an ordinary open of it, to
                        // write OUT or to read it for the backup, would block. The refusal has to
                        // come before either.
                        EXPECT_EQ(::mkfifo((D / "out.smc").c_str(), 0600), 0);
                        return std::vector<std::string>{
                            "edit", Rom(D), "-o", (D / "out.smc").string(), Script(D), "--backup"};
                    },
                    false, 1, "It is a named pipe (FIFO), not a regular file",
                    [](const TTempDir& D) {
                        EXPECT_EQ(Written(D), std::vector<std::string>{"out.smc"});
                        EXPECT_TRUE(fs::is_fifo(D / "out.smc"));
                    }},
        TOutputCase{
            "BackupOverAPlantedLink",
            [](const TTempDir& D) {
                WriteBytes(D / "out.smc", Old);
                WriteFile(D / "victim.txt", "victim");
                // A backup written through this name would land in victim.txt. The link itself has
                // to be replaced by an ordinary file holding the old bytes.
                fs::create_symlink(D / "victim.txt", D / "out.smc.bak");
                // An IPS patch whose header is directly followed by the end marker has no records,
                // so the output must equal game.smc.
                WriteFile(D / "p.ips", "PATCHEOF");
                return std::vector<std::string>{
                    "patch",   Rom(D), (D / "p.ips").string(), "-o", (D / "out.smc").string(),
                    "--backup"};
            },
            false, 0, "",
            [](const TTempDir& D) {
                EXPECT_EQ(ReadText(D / "victim.txt"), "victim");
                EXPECT_FALSE(fs::is_symlink(D / "out.smc.bak"));
                EXPECT_EQ(ReadBytes(D / "out.smc.bak"), Old);
                EXPECT_EQ(ReadBytes(D / "out.smc"), ReadBytes(D / "game.smc"));
            }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
