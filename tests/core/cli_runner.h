#pragma once

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "temp_dir.h"

// Running the built polychar binary from tests, and the file helpers that go with it.

struct TCliRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

inline std::string ReadText(const std::filesystem::path& Path) {
    std::ifstream in(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& Path) {
    const std::string text = ReadText(Path);
    return std::vector<uint8_t>(text.begin(), text.end());
}

inline void WriteFile(const std::filesystem::path& Path, const std::string& Text) {
    std::ofstream out(Path, std::ios::binary);
    out << Text;
}

inline void WriteBytes(const std::filesystem::path& Path, const std::vector<uint8_t>& Bytes) {
    WriteFile(Path, std::string(Bytes.begin(), Bytes.end()));
}

// One shell word, whatever the argument holds.
inline std::string Quoted(const std::string& Arg) {
    std::string q = "'";
    for (char ch : Arg)
        q += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return q + "'";
}

// Runs polychar with the arguments; Stdin, when given, is fed to its standard input. The files
// that carry the streams are removed again, so tests can check what else the run wrote.
inline TCliRun RunCli(const TTempDir& Dir, const std::vector<std::string>& Args,
                      const std::string* Stdin = nullptr) {
    std::string command = Quoted(POLYCHAR_CLI);
    for (const auto& a : Args)
        command += " " + Quoted(a);
    const auto in = Dir / "stdin.txt";
    const auto out = Dir / "stdout.txt";
    const auto err = Dir / "stderr.txt";
    WriteFile(in, Stdin ? *Stdin : "");
    command +=
        " <" + Quoted(in.string()) + " >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
    const int raw = std::system(command.c_str());
    TCliRun run;
    run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.Out = ReadText(out);
    run.Err = ReadText(err);
    for (const auto& p : {in, out, err})
        std::filesystem::remove(p);
    return run;
}
