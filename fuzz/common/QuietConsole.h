#pragma once

// The engine console of a fuzz target: readers log what they skip or refuse, which is expected for damaged
// input and would only bury the fuzzer's own output (header only: the targets that include it link the
// engine stand-in).

#include "platform/engine/Debug.h"

#include <memory>

namespace Corvella::Fuzz {

class QuietLogHandler final : public Engine::ILogHandler {
public:
    void LogFormat(Engine::LogType, const Engine::Object*, std::string_view, std::span<const std::string>) override {}
    void LogException(std::exception_ptr, const Engine::Object*) override {}
};

// Installs the quiet console once for the process.
inline void QuietConsole() {
    static const bool installed = [] {
        Engine::Debug::SetLogHandler(std::make_shared<QuietLogHandler>());
        return true;
    }();
    static_cast<void>(installed);
}

} // namespace Corvella::Fuzz
