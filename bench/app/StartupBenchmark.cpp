// The game's start-up as a player meets it: from the exec of the game's executable to its first frame (the
// first screen a player sees: "--startup-time" prints "First frame: F ms" after it), and to the first frame of the
// lobby that takes input (the lobby on screen, the loading screen fading out over it or gone: "--startup-time"
// prints "Start-up: N ms (loading completed at M ms)" there, then "Loading screen gone: K ms" once the cover has
// gone, and ends), on the built-in content, in a fresh data folder (a first start) and in one a start before
// has filled (the save, the settings and the log files are there). The game's own figures are counters:
// "first_frame_ms" (its first frame), "lobby_ms" (its first lobby frame), "loaded_ms" (the root's start-up
// reached loading completed) and "cover_gone_ms" (the loading screen's fade has ended and the screen is gone).
// Beside it, the raw primitive: the exec of a program that writes one line and ends, to the moment that line
// arrives. Each start is ended by SIGKILL once the last line it waits for is there; the CPU time of the ended
// processes is counted as "cpu_ms" per start (the game's up to that line).

#include "support/BuildPaths.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double ChildrenCpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The output holds a whole line starting at `marker`.
bool HasLine(const std::string& text, std::string_view marker) {
    const auto at = text.find(marker);
    return at != std::string::npos && text.find('\n', at) != std::string::npos;
}

// Starts the program with the arguments and waits until its standard output holds a line of `marker`; the time
// from just before the exec to then, in seconds (negative when the output ended or 30 s passed without it).
// With a `last` marker the output is read on until a line of it too has come (or the output ends). The process
// is killed and reaped before returning.
double TimeToOutput(const std::vector<std::string>& command, std::string_view marker, std::string* output = nullptr,
                    std::string_view last = {}) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        return -1;
    }
    std::vector<std::string> args = command;
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        const int quiet = open("/dev/null", O_RDWR);
        dup2(quiet, 0);
        dup2(quiet, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    double seconds = -1;
    const auto giveUp = start + std::chrono::seconds(30);
    while (Clock::now() < giveUp) {
        pollfd wait{out[0], POLLIN, 0};
        if (poll(&wait, 1, 100) <= 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
        if (seconds < 0 && HasLine(text, marker)) {
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
        }
        if (seconds >= 0 && (last.empty() || HasLine(text, last))) {
            break;
        }
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(out[0]);
    if (output != nullptr) {
        *output = std::move(text);
    }
    return seconds;
}

fs::path Scratch(const std::string& name) {
    return fs::temp_directory_path() / ("tillora_bench_startup_" + std::to_string(::getpid()) + "_" + name);
}

std::vector<std::string> GameCommand(const fs::path& folder) {
    return {TILLORA_EXECUTABLE,         "--resources", TILLORA_RESOURCES_DIR,      "--data-dir",
            (folder / "data").string(), "--cache-dir", (folder / "cache").string()};
}

// The game's line after its first frame.
constexpr std::string_view FirstFrameLine = "First frame: ";
// The game's closing line: the loading screen has gone.
constexpr std::string_view CoverGoneLine = "Loading screen gone: ";

void Run(benchmark::State& state, const std::vector<std::string>& command, std::string_view marker,
         const std::function<void()>& before, std::string_view last = {}) {
    const double cpuBefore = ChildrenCpuMilliseconds();
    double firstFrameMs = 0;
    double lobbyMs = 0;
    double loadedMs = 0;
    double goneMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        before();
        state.ResumeTiming();
        std::string output;
        const double seconds = TimeToOutput(command, marker, &output, last);
        if (seconds < 0) {
            state.SkipWithError("the expected output did not come");
            break;
        }
        state.SetIterationTime(seconds);
        double firstFrame = 0;
        if (const auto at = output.find(FirstFrameLine);
            at != std::string::npos && std::sscanf(output.c_str() + at, "First frame: %lf ms", &firstFrame) == 1) {
            firstFrameMs += firstFrame;
        }
        double lobby = 0;
        double loaded = 0;
        if (const auto at = output.find("Start-up: ");
            at != std::string::npos &&
            std::sscanf(output.c_str() + at, "Start-up: %lf ms (loading completed at %lf ms)", &lobby, &loaded) == 2) {
            lobbyMs += lobby;
            loadedMs += loaded;
        }
        double gone = 0;
        if (const auto at = output.find(CoverGoneLine);
            at != std::string::npos && std::sscanf(output.c_str() + at, "Loading screen gone: %lf ms", &gone) == 1) {
            goneMs += gone;
        }
    }
    state.counters["cpu_ms"] =
        benchmark::Counter(ChildrenCpuMilliseconds() - cpuBefore, benchmark::Counter::kAvgIterations);
    state.counters["first_frame_ms"] = benchmark::Counter(firstFrameMs, benchmark::Counter::kAvgIterations);
    state.counters["lobby_ms"] = benchmark::Counter(lobbyMs, benchmark::Counter::kAvgIterations);
    state.counters["loaded_ms"] = benchmark::Counter(loadedMs, benchmark::Counter::kAvgIterations);
    state.counters["cover_gone_ms"] = benchmark::Counter(goneMs, benchmark::Counter::kAvgIterations);
}

std::vector<std::string> StartupCommand(const fs::path& folder) {
    auto command = GameCommand(folder);
    command.push_back("--startup-time");
    return command;
}

// A first start to the game's first frame (the loading screen), the data and cache folders new.
void BM_GameStartToFirstFrame_FirstStart(benchmark::State& state) {
    const fs::path folder = Scratch("first_frame");
    Run(state, StartupCommand(folder), FirstFrameLine, [&] { fs::remove_all(folder); });
    fs::remove_all(folder);
}
BENCHMARK(BM_GameStartToFirstFrame_FirstStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A first start: the data and cache folders are new.
void BM_GameStartToFirstLobbyFrame_FirstStart(benchmark::State& state) {
    const fs::path folder = Scratch("first");
    Run(
        state, StartupCommand(folder), "Start-up: ", [&] { fs::remove_all(folder); }, CoverGoneLine);
    fs::remove_all(folder);
}
BENCHMARK(BM_GameStartToFirstLobbyFrame_FirstStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A later start: what an earlier start left in the folders (the save among them) is read.
void BM_GameStartToFirstLobbyFrame_WithASave(benchmark::State& state) {
    const fs::path folder = Scratch("later");
    fs::remove_all(folder);
    // A start that runs its frames and ends by itself, so that it leaves what an ended session leaves.
    auto ended = GameCommand(folder);
    ended.insert(ended.end(), {"--frames", "60"});
    TimeToOutput(ended, "no such output");
    Run(
        state, StartupCommand(folder), "Start-up: ", [] {}, CoverGoneLine);
    fs::remove_all(folder);
}
BENCHMARK(BM_GameStartToFirstLobbyFrame_WithASave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The primitive: a process that writes one line.
void BM_RawProcessStartToFirstLine(benchmark::State& state) {
    Run(state, {"/bin/echo", "ready"}, "ready", [] {});
}
BENCHMARK(BM_RawProcessStartToFirstLine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
