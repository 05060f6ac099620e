#pragma once

// A child process that runs a body until it dies, reporting its progress to the parent as 32-bit counts on a pipe:
// either the body kills itself at a step of its own, or the parent kills it a given time after the child said it is
// ready (the child writes `ReadyReport` once its start-up is done, so that a start slowed down by a loaded machine
// or a sanitizer does not eat the delay), or a given time after the fork (to land in the start-up itself). The
// parent then reads the last count reported, if any.

#include <chrono>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <thread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace Corvella::Testing {

// When the parent kills the child: `delay` after its ready report, or with `fromFork` that long after the fork.
struct KillTime {
    // NOLINTNEXTLINE(google-explicit-constructor): a plain delay is a kill after the ready report.
    KillTime(std::chrono::microseconds delay, bool fromFork = false) : delay(delay), fromFork(fromFork) {}
    std::chrono::microseconds delay;
    bool fromFork;
};

struct KilledChild {
    static constexpr std::int32_t ReadyReport = -1;

    // Whether the child ended by SIGKILL (its own or the parent's), not on its own.
    bool killed = false;
    // The code it ended with when it ended on its own (2: a report failed, 3: its body returned or threw).
    std::optional<int> exitCode;
    // The last count it reported besides `ReadyReport`; none when it reported none.
    std::optional<std::int32_t> lastReport;

    // For the body: one report on the pipe; a failed write ends the child with code 2.
    static void Report(int fd, std::int32_t count) {
        if (::write(fd, &count, sizeof count) != static_cast<ssize_t>(sizeof count)) {
            ::_exit(2);
        }
    }

    // Forks; the child runs `body(reportFd)`, which must not return: it is ended with code 3 if it does, or if it
    // throws (the error's text on standard error). With `kill` the parent kills the child at that time; without,
    // it waits for the child to die by its own hand.
    template <typename Body> static KilledChild Run(Body&& body, std::optional<KillTime> kill) {
        KilledChild result;
        int fds[2];
        if (::pipe(fds) != 0) {
            return result;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            try {
                body(fds[1]);
            } catch (const std::exception& error) {
                static_cast<void>(::write(2, error.what(), std::strlen(error.what())));
            } catch (...) {
            }
            ::_exit(3);
        }
        ::close(fds[1]);
        if (child < 0) {
            ::close(fds[0]);
            return result;
        }
        if (kill) {
            std::int32_t ready = 0;
            if (!kill->fromFork && ::read(fds[0], &ready, sizeof ready) == static_cast<ssize_t>(sizeof ready) &&
                ready != ReadyReport) {
                result.lastReport = ready;
            }
            std::this_thread::sleep_for(kill->delay);
            ::kill(child, SIGKILL);
        }
        int status = 0;
        const bool waited = ::waitpid(child, &status, 0) == child;
        result.killed = waited && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (waited && WIFEXITED(status)) {
            result.exitCode = WEXITSTATUS(status);
        }
        std::int32_t count = 0;
        while (::read(fds[0], &count, sizeof count) == static_cast<ssize_t>(sizeof count)) {
            if (count != ReadyReport) {
                result.lastReport = count;
            }
        }
        ::close(fds[0]);
        return result;
    }
};

} // namespace Corvella::Testing
