/*
 * Copies log messages into entries that outlive them, for tests to read back. Log fills an entry,
 * releases the message and stores the entry if its level is enabled. The readers return copies, so
 * a result does not change when later messages arrive. One mutex guards the entries and the
 * dispose count.
 */
#include "framework/logging/RecordingLoggerTarget.h"

#include "framework/logging/LoggerFactoryBuilder.h"

namespace Corvella::Logging {

void RecordingLoggerTarget::Log(LoggerMessage& message) {
    RecordedLogEntry entry;
    entry.Timestamp = message.Timestamp();
    entry.Level = message.Level();
    entry.Category = message.Category();
    entry.EventIdNumber = message.EventIdNumber();
    entry.Message = message.Message();
    entry.MessageTemplate = message.MessageTemplate();
    entry.Exception = message.Exception();
    for (const auto& property : message.PropertiesMap()) {
        entry.Properties.push_back(property);
    }
    // The level is read before Release and nothing of the message after it; a message that is not
    // kept is released all the same.
    const bool keep = IsEnabled(message.Level());
    message.Release();
    if (keep) {
        std::lock_guard lock(mutex_);
        entries_.push_back(std::move(entry));
    }
}

void RecordingLoggerTarget::Dispose() {
    std::lock_guard lock(mutex_);
    ++disposeCount_;
}

std::vector<RecordedLogEntry> RecordingLoggerTarget::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> RecordingLoggerTarget::Messages() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> messages;
    for (const auto& entry : entries_) {
        messages.push_back(entry.Message);
    }
    return messages;
}

std::size_t RecordingLoggerTarget::Count() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

void RecordingLoggerTarget::Clear() {
    std::lock_guard lock(mutex_);
    // The dispose count stays as it is.
    entries_.clear();
}

int RecordingLoggerTarget::DisposeCount() const {
    std::lock_guard lock(mutex_);
    return disposeCount_;
}

std::pair<std::shared_ptr<LoggerFactory>, std::shared_ptr<RecordingLoggerTarget>>
RecordingLoggerTarget::CreateFactory(LogLevel minLevel, std::shared_ptr<IClock> clock) {
    // The recorder starts at Trace, which leaves the filtering by minLevel to the factory.
    auto recorder = std::make_shared<RecordingLoggerTarget>(LogLevel::Trace);
    LoggerFactoryBuilder builder;
    builder.AddTarget(recorder).SetMinLogLevel(minLevel);
    if (clock) {
        builder.SetClock(std::move(clock));
    }
    return {builder.Build(), recorder};
}

} // namespace Corvella::Logging
