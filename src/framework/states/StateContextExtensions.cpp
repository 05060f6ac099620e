#include "framework/states/StateContextExtensions.h"

#include "framework/core/TaskExtensions.h"
#include "framework/core/UnobservedErrors.h"
#include "framework/logging/ILoggerFactory.h"
#include "framework/logging/LoggerExtensions.h"
#include "framework/states/StateLogging.h"

#include <string>

namespace Corvella::States {

namespace {

// What it takes to make the context's logger after the context is gone: its factory and a copy of its name.
// Taking them makes no logger, so a state that never logs gets none through its stop.
struct LoggerSource {
    std::shared_ptr<Logging::ILoggerFactory> factory;
    std::string name;
};

LoggerSource TakeLoggerSource(StateContext& context) noexcept {
    try {
        return {ServiceProviderExtensions::GetService<Logging::ILoggerFactory>(context), context.Name()};
    } catch (...) {
        return {};
    }
}

// Disposes the context; a failing resource is logged on a logger of the context's name, made only then.
void DisposeLogged(StateContext& context) {
    LoggerSource source = TakeLoggerSource(context);
    try {
        context.Dispose();
    } catch (...) {
        const auto error = std::current_exception();
        if (source.factory) {
            try {
                if (auto logger = source.factory->CreateLogger(source.name)) {
                    LoggerExtensions::LogException(*logger, error);
                    return;
                }
            } catch (...) {
            }
        }
        UnobservedErrors::Report(error);
    }
}

} // namespace

Task<> StateContextExtensions::StopTheStateAsync(std::shared_ptr<StateContext> context,
                                                 CancellationToken cancellationToken) {
    const auto stop = context->StopAwaitable();
    if (!stop.IsValid()) {
        DisposeLogged(*context);
        co_return;
    }
    std::exception_ptr passOn;
    try {
        co_await TaskExtensions::WithCancellation(stop, cancellationToken);
    } catch (const OperationCanceledException&) {
        if (cancellationToken.IsCancellationRequested()) {
            passOn = std::current_exception();
        } else {
            StateLogging::LogException(*context, std::current_exception());
        }
    } catch (...) {
        StateLogging::LogException(*context, std::current_exception());
    }
    DisposeLogged(*context);
    if (passOn) {
        std::rethrow_exception(passOn);
    }
}

} // namespace Corvella::States
