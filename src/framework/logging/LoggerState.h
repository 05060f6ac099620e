#pragma once

// The state of a structured entry: a message text already formatted by the caller and a list of named,
// typed values in insertion order (names are not de-duplicated). States are pooled; the list starts with
// room for 32 values and grows by doubling.

#include "framework/logging/ILogState.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Logging {

class LoggerState final : public ILogState {
public:
    using Pair = std::pair<std::string, LogValue>;

    LoggerState() { pairs_.reserve(32); }

    const std::optional<std::string>& Message() const noexcept { return message_; }
    void SetMessage(std::string_view message) { message_.emplace(message); }
    void Add(std::string_view name, LogValue value) { pairs_.emplace_back(std::string(name), std::move(value)); }

    std::size_t Count() const noexcept { return pairs_.size(); }
    const Pair& operator[](std::size_t index) const { return pairs_.at(index); }
    auto begin() const noexcept { return pairs_.begin(); }
    auto end() const noexcept { return pairs_.end(); }
    std::size_t Capacity() const noexcept { return pairs_.capacity(); }

    // The message text, or nothing when there is none.
    void FormatMessage(std::string& out, const std::exception_ptr&) const override;
    void VisitProperties(IPropertySink& sink) const override;

    void Reset() noexcept;

    // The process-wide pool of states.
    static std::unique_ptr<LoggerState> Rent();
    static void Return(std::unique_ptr<LoggerState> state);

private:
    std::vector<Pair> pairs_;
    std::optional<std::string> message_;
};

} // namespace Corvella::Logging
