#include <cstdio>

int main() {
    std::fputs("usage: polychar <command> ...\n", stderr);
    return 2;
}
