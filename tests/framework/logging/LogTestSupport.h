/*
 * Gives the logging tests a fixed timestamp, a scoped owner for a LoggerMessage, a ready-made
 * error and two ways to read text back. A test that builds an entry by hand goes through
 * MessageHolder, so the entry's reference is given back even when an assertion leaves the test
 * early.
 */
#pragma once

// Small helpers shared by the logging tests.

#include "framework/core/Exceptions.h"
#include "framework/logging/LoggerMessage.h"
#include "support/ScratchFolder.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace Corvella::Logging::Testing {

using TempFolder = Corvella::Testing::ScratchFolder;

// 12:34:56.7891234 UTC on some day.
inline UtcTime SampleTime() {
    using namespace std::chrono;
    // Subtracting the remainder 80'000 gives midnight, 1'699'920'000; adding 45'296 seconds gives
    // 12:34:56.
    return UtcTime{seconds{1'700'000'000 - 1'700'000'000 % 86400 + 12 * 3600 + 34 * 60 + 56}} +
           duration_cast<system_clock::duration>(nanoseconds{789'123'400});
}

// An entry owned by the test; released when the holder goes away.
class MessageHolder {
public:
    MessageHolder(LogLevel level, std::string_view category, std::string_view message,
                  std::exception_ptr exception = nullptr, UtcTime time = SampleTime())
        : message_(LoggerMessage::GetInstance(time, level, category, {}, message, std::move(exception), 1)) {}
    ~MessageHolder() { message_->Release(); }
    // A copy would release the same entry a second time.
    MessageHolder(const MessageHolder&) = delete;
    MessageHolder& operator=(const MessageHolder&) = delete;
    LoggerMessage& operator*() const { return *message_; }
    LoggerMessage* operator->() const { return message_; }

private:
    LoggerMessage* message_;
};

inline std::exception_ptr MakeError(const std::string& text) {
    return std::make_exception_ptr(InvalidOperationException(text));
}

// A missing file reads as an empty string, just like an empty one.
inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads from the current position and uses the stream up.
inline std::string ReadAll(std::istream& in) {
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace Corvella::Logging::Testing
