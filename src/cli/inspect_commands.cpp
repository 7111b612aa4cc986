/*
 * Each function here ignores its arguments and returns 2.
 */
#include <cstdio>

#include "cli/commands.h"

int RunMakeSample(const std::vector<std::string>&) { return 2; }
int RunInfo(const std::vector<std::string>&) { return 2; }
int RunDump(const std::vector<std::string>&) { return 2; }
