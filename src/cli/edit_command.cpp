#include <cstdio>

#include "cli/commands.h"

int RunEdit(const std::vector<std::string>&) {
    std::fputs("polychar edit: not built yet\n", stderr);
    return 2;
}
