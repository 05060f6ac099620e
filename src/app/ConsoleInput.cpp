/*
 * Drains standard input with zero-timeout polls and cuts the bytes into lines. Bytes after the
 * last newline wait in pending_ for a later Poll, so a line typed in parts comes back whole. Once
 * finished_ is set, Poll returns an empty list without touching the descriptor.
 */
#include "app/ConsoleInput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace Corvella::App {

std::vector<std::string> ConsoleInput::Poll() {
    std::vector<std::string> lines;
    while (!finished_) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        const int ready = ::poll(&fd, 1, 0);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0 || (fd.revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
            break;
        }
        char buffer[512];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            finished_ = true; // end of input (or an unreadable one)
            break;
        }
        pending_.append(buffer, static_cast<std::size_t>(n));
        // With "a\nb\nqu" pending, "a" and "b" are returned and "qu" stays for the next read. A
        // "quit" line stops the cutting at once.
        for (std::size_t end; !finished_ && (end = pending_.find('\n')) != std::string::npos;) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if (line == "quit") {
                finished_ = true;
            } else {
                lines.push_back(std::move(line));
            }
        }
    }
    return lines;
}

} // namespace Corvella::App
