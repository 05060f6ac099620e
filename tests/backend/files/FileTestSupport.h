/*
 * Gives file tests raw bytes from text, a bounded wait for work on other threads, and a logger
 * whose output can be searched. A test passes the logger or factory of a RecordingLog to the code
 * it runs, then queries the recorder by event id or message text. Where entries arrive from
 * another thread, such a query can serve as the condition of WaitUntil.
 */
#pragma once

// Fixtures of the backend's file tests: a scratch folder per test, whole-file reads and writes, and a logger
// that records what it is given.

#include "framework/logging/RecordingLoggerTarget.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace Corvella::Testing {

// Takes the length from the string, so zero bytes inside the text are kept.
inline std::vector<std::uint8_t> AsBytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Waits (bounded, real time) for work that ends on other threads.
inline bool WaitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = std::chrono::seconds{10}) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // zero timeout, and it is tested once more after the last sleep.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
    return true;
}

struct RecordingLog {
    RecordingLog() {
        auto [createdFactory, createdRecorder] =
            Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace);
        factory = createdFactory;
        recorder = createdRecorder;
        logger = factory->CreateLogger("BackendTest");
    }
    // Entries with this event id.
    std::vector<Logging::RecordedLogEntry> WithEvent(std::int32_t eventId) const {
        // Collects copies in recorded order; the result is empty when nothing matches and does not
        // grow with later entries.
        std::vector<Logging::RecordedLogEntry> found;
        for (auto& entry : recorder->Entries()) {
            if (entry.EventIdNumber == eventId) {
                found.push_back(entry);
            }
        }
        return found;
    }
    // Compares whole messages; ContainsPart accepts a fragment.
    bool Contains(const std::string& message) const {
        for (const auto& text : recorder->Messages()) {
            if (text == message) {
                return true;
            }
        }
        return false;
    }
    // An empty part matches as soon as one message exists, but not in an empty log.
    bool ContainsPart(const std::string& part) const {
        for (const auto& text : recorder->Messages()) {
            if (text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<Logging::LoggerFactory> factory;
    std::shared_ptr<Logging::RecordingLoggerTarget> recorder;
    std::shared_ptr<Logging::ILogger> logger;
};

} // namespace Corvella::Testing
