// A pipe whose writer, a thread of its own, writes the given bytes and closes its end; the
// reader reads it through Path(). A writer that meets a closed pipe stops with an error.
#pragma once

#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

class TPipeFeeder {
public:
    explicit TPipeFeeder(const std::vector<uint8_t>& Bytes) {
        std::signal(SIGPIPE, SIG_IGN);
        if (::pipe(FEnds) != 0)
            throw std::runtime_error("cannot create a pipe");
        FWriter = std::thread([this, &Bytes] {
            size_t done = 0;
            while (done < Bytes.size()) {
                const ssize_t n = ::write(FEnds[1], Bytes.data() + done, Bytes.size() - done);
                if (n <= 0)
                    break;
                done += static_cast<size_t>(n);
            }
            ::close(FEnds[1]);
        });
    }
    // Closes the reading end, so a writer still writing stops, and waits for it.
    ~TPipeFeeder() {
        ::close(FEnds[0]);
        FWriter.join();
    }
    TPipeFeeder(const TPipeFeeder&) = delete;
    TPipeFeeder& operator=(const TPipeFeeder&) = delete;

    std::string Path() const { return "/dev/fd/" + std::to_string(FEnds[0]); }

private:
    int FEnds[2] = {-1, -1};
    std::thread FWriter;
};
