#pragma once

#include <string>
#include <vector>

// Subcommands of polychar; each takes the arguments after its name and returns the exit
// status (0 success, 1 refused or unreadable ROM, 2 usage error, 3 some edits refused).
int RunMakeSample(const std::vector<std::string>& Args);
int RunInfo(const std::vector<std::string>& Args);
int RunDump(const std::vector<std::string>& Args);
int RunEdit(const std::vector<std::string>& Args);
// Pictures (only where polychar is built with the drawing library).
int RunRender(const std::vector<std::string>& Args);
int RunSheet(const std::vector<std::string>& Args);

// The usage text printed on standard error for a usage error.
extern const char* const UsageText;
