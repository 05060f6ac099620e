#include "framework/core/UnobservedErrors.h"

#include "framework/core/Exceptions.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace Corvella {

namespace {

std::mutex& HandlerMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<UnobservedErrors::Handler>& InstalledHandler() {
    static std::shared_ptr<UnobservedErrors::Handler> handler;
    return handler;
}

void WriteToStderr(const char* what, const std::exception_ptr& error) noexcept {
    try {
        std::fprintf(stderr, "%s: %s\n", what, ExceptionToString(error).c_str());
    } catch (...) {
        std::fprintf(stderr, "%s\n", what);
    }
}

} // namespace

void UnobservedErrors::SetHandler(Handler handler) {
    auto installed = handler ? std::make_shared<Handler>(std::move(handler)) : nullptr;
    std::lock_guard lock(HandlerMutex());
    InstalledHandler().swap(installed);
}

void UnobservedErrors::Report(std::exception_ptr error) noexcept {
    if (!error) {
        return;
    }
    std::shared_ptr<Handler> handler;
    {
        std::lock_guard lock(HandlerMutex());
        handler = InstalledHandler();
    }
    if (!handler) {
        WriteToStderr("Unobserved error", error);
        return;
    }
    try {
        (*handler)(error);
    } catch (...) {
        WriteToStderr("Unobserved error handler failed", std::current_exception());
        WriteToStderr("Unobserved error", error);
    }
}

} // namespace Corvella
