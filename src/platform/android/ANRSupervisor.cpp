/*
 * Detects a silent main thread by comparing the last tick with the clock on a thread of its own.
 * Ticks and the stop flag cross threads as atomics; mutex_ and wake_ only let Stop cut the wait
 * short. The shared instance and its options sit behind sharedMutex, which is not held while a
 * supervisor is stopped.
 */
#include "platform/android/ANRSupervisor.h"

#include <cstdio>

namespace Corvella::Android {

namespace {

std::mutex sharedMutex;
std::shared_ptr<ANRSupervisor> shared;
ANRSupervisor::Options sharedOptions;

} // namespace

ANRSupervisor::ANRSupervisor(Options options, std::chrono::milliseconds limit, std::chrono::milliseconds interval)
    : options_(std::move(options)), limit_(limit), interval_(interval), lastTickMs_(0) {
    if (!options_.Clock) {
        options_.Clock = SystemClock::Shared();
    }
    if (!options_.Log) {
        options_.Log = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    }
    lastTickMs_ = NowMs();
}

ANRSupervisor::~ANRSupervisor() {
    Stop();
}

std::int64_t ANRSupervisor::NowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(options_.Clock->Monotonic().time_since_epoch())
        .count();
}

void ANRSupervisor::Start() {
    if (thread_.joinable()) {
        return;
    }
    stop_ = false;
    // Time between construction and start does not count as silence.
    lastTickMs_ = NowMs();
    thread_ = std::thread([this] { Run(); });
}

void ANRSupervisor::Stop() {
    {
        // Without the lock, the notification could fall between the wait's check of stop_ and its
        // sleep, and Stop would wait out the interval.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // An injected callback may call Stop on the checking thread, which cannot join itself; the
    // flag alone then ends the loop.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) {
        thread_.join();
    }
}

void ANRSupervisor::Tick() noexcept {
    lastTickMs_.store(NowMs());
}

void ANRSupervisor::Run() {
    bool reported = false;
    std::int64_t tickSeen = lastTickMs_.load();
    while (!stop_.load()) {
        if (options_.Sleep) {
            options_.Sleep(interval_);
        } else {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, interval_, [this] { return stop_.load(); });
        }
        if (stop_.load()) {
            break;
        }
        const std::int64_t tick = lastTickMs_.load();
        if (tick != tickSeen) {
            tickSeen = tick;
            reported = false;
        }
        // With a limit of 5000 and the last tick at 2000, a check at 7000 finds 5000 and reports;
        // one at 8000 stays quiet, as reported holds until a new tick is seen.
        const std::int64_t silent = NowMs() - tick;
        if (!reported && silent >= limit_.count()) {
            reported = true;
            ++stalls_;
            options_.Log("ANRSupervisor: the main thread has not ticked for " + std::to_string(silent) + " ms");
        }
    }
}

void ANRSupervisor::create(bool, bool, std::int32_t limitMs, std::int32_t intervalMs, bool) {
    std::shared_ptr<ANRSupervisor> previous;
    {
        std::lock_guard lock(sharedMutex);
        previous = std::move(shared);
        shared = std::make_shared<ANRSupervisor>(sharedOptions, std::chrono::milliseconds(limitMs),
                                                 std::chrono::milliseconds(intervalMs));
    }
    // Done outside the lock: Stop joins the old thread, whose Log may itself be waiting for
    // sharedMutex in Shared or TickShared.
    if (previous) {
        previous->Stop();
    }
}

void ANRSupervisor::start() {
    if (const auto supervisor = Shared()) {
        supervisor->Start();
    }
}

void ANRSupervisor::TickShared() noexcept {
    std::shared_ptr<ANRSupervisor> supervisor;
    {
        std::lock_guard lock(sharedMutex);
        // The copy keeps the supervisor alive through Tick even if it is replaced meanwhile.
        supervisor = shared;
    }
    if (supervisor) {
        supervisor->Tick();
    }
}

std::shared_ptr<ANRSupervisor> ANRSupervisor::Shared() {
    std::lock_guard lock(sharedMutex);
    return shared;
}

void ANRSupervisor::SetSharedOptions(Options options) {
    std::lock_guard lock(sharedMutex);
    sharedOptions = std::move(options);
}

// sharedOptions stay set and serve the next create.
void ANRSupervisor::ResetShared() {
    std::shared_ptr<ANRSupervisor> previous;
    {
        std::lock_guard lock(sharedMutex);
        previous = std::move(shared);
    }
    if (previous) {
        previous->Stop();
    }
}

} // namespace Corvella::Android
