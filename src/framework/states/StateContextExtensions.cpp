#include "framework/states/StateContextExtensions.h"

#include "framework/core/TaskExtensions.h"
#include "framework/core/UnobservedErrors.h"
#include "framework/logging/LoggerExtensions.h"
#include "framework/states/StateLogging.h"

namespace Corvella::States {

namespace {

// Disposes the context; a failing resource is logged on the logger the context had before.
void DisposeLogged(StateContext& context, const std::shared_ptr<Logging::ILogger>& logger) {
    try {
        context.Dispose();
    } catch (...) {
        const auto error = std::current_exception();
        if (logger) {
            try {
                LoggerExtensions::LogException(*logger, error);
                return;
            } catch (...) {
            }
        }
        UnobservedErrors::Report(error);
    }
}

std::shared_ptr<Logging::ILogger> TryGetLogger(StateContext& context) noexcept {
    try {
        return context.Logger();
    } catch (...) {
        return nullptr;
    }
}

} // namespace

Task<> StateContextExtensions::StopTheStateAsync(std::shared_ptr<StateContext> context,
                                                 CancellationToken cancellationToken) {
    const auto stop = context->StopAwaitable();
    if (!stop.IsValid()) {
        DisposeLogged(*context, TryGetLogger(*context));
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
    DisposeLogged(*context, TryGetLogger(*context));
    if (passOn) {
        std::rethrow_exception(passOn);
    }
}

} // namespace Corvella::States
