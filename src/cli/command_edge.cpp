#include "cli/command_edge.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <string>

namespace {

int Report(const std::string& Message) {
    std::fprintf(stderr, "polychar: %s\n", Message.c_str());
    return 1;
}

// Flushes standard output; false when some of it was not written, with Error the first
// reason the system gave (0 when it gave none).
bool OutputWritten(int& Error) {
    errno = 0;
    std::cout.flush();
    Error = errno;
    const bool flushed = std::fflush(stdout) == 0;
    if (Error == 0)
        Error = errno;
    return flushed && !std::ferror(stdout) && !std::cout.fail();
}

}  // namespace

int RunAtEdge(const std::function<int()>& Work) {
    int status = 1;
    try {
        status = Work();
    } catch (const std::bad_alloc&) {
        status = Report("out of memory");
    } catch (const std::exception& error) {
        status = Report(std::string("unexpected error: ") + error.what());
    } catch (...) {
        status = Report("unexpected error");
    }
    // A command that failed with status 1 has said why already (dump checks its own writes).
    int error = 0;
    if (!OutputWritten(error) && status != 1)
        return Report(std::string("cannot write standard output: ") +
                      (error != 0 ? std::strerror(error) : "write error"));
    return status;
}
