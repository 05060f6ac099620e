#include "framework/logging/LoggerState.h"

#include "framework/core/ObjectPool.h"

namespace Corvella::Logging {

namespace {

class LoggerStatePoolPolicy final : public IPooledObjectPolicy<LoggerState> {
public:
    std::unique_ptr<LoggerState> Create() override { return std::make_unique<LoggerState>(); }
    bool Return(LoggerState& state) override {
        state.Reset();
        return true;
    }
};

ObjectPool<LoggerState>& Pool() {
    static auto* pool = new ObjectPool<LoggerState>(std::make_shared<LoggerStatePoolPolicy>());
    return *pool;
}

} // namespace

void LoggerState::FormatMessage(std::string& out, const std::exception_ptr&) const {
    if (message_) {
        out += *message_;
    }
}

void LoggerState::VisitProperties(IPropertySink& sink) const {
    for (const auto& [name, value] : pairs_) {
        sink.Add(name, value);
    }
}

void LoggerState::Reset() noexcept {
    pairs_.clear();
    message_.reset();
}

std::unique_ptr<LoggerState> LoggerState::Rent() {
    return Pool().Get();
}

void LoggerState::Return(std::unique_ptr<LoggerState> state) {
    Pool().Return(std::move(state));
}

} // namespace Corvella::Logging
