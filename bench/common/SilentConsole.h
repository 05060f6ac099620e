#pragma once

// A console that drops every line, so that logging does not weigh in the measured frames.

#include "platform/engine/Debug.h"

namespace Corvella::Bench {

class SilentConsole final : public Engine::ILogHandler {
public:
    void LogFormat(Engine::LogType, const Engine::Object*, std::string_view, std::span<const std::string>) override {}
    void LogException(std::exception_ptr, const Engine::Object*) override {}
};

} // namespace Corvella::Bench
