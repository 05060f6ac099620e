#pragma once

// A cancellation source for guarded product work (a farm reload, a share or invite flow) that cancels itself
// once the work has taken its time-out in focused time: seconds while the application is in the background
// do not count. It logs the tag when it starts, a warning when it times out and how long the work took when it
// is disposed. This is the product layer's source; the framework's Corvella::EngineCancellationTokenSource is
// a separate design.
//
//   Focused::EngineCancellationTokenSource cts(Focused::TagText("App", "ReloadVistara"), 30.0f, clock, updates,
//                                             logger);
//   co_await ReloadAsync(cts.Token());
//   cts.Dispose();

#include "framework/app/IUpdateProvider.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Clock.h"
#include "framework/logging/ILogger.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Tillora::Focused {

// "[<tag>] <member>" for a tagged object, "[<object text>] <member>" otherwise; no object counts as "App".
std::string TagText(std::optional<std::string> objectText, std::string_view memberName);
std::string TaggedText(std::string_view tag, std::string_view memberName);

class EngineCancellationTokenSource final {
public:
    // The countdown runs once per frame on the update provider; focus changes arrive as
    // OnApplicationFocusMessage. Real time is the clock's monotonic time.
    EngineCancellationTokenSource(std::string tagText, float timeoutSeconds, std::shared_ptr<IClock> clock,
                                  IUpdateProvider& host, std::shared_ptr<Logging::ILogger> logger);
    EngineCancellationTokenSource(const EngineCancellationTokenSource&) = delete;
    EngineCancellationTokenSource& operator=(const EngineCancellationTokenSource&) = delete;
    ~EngineCancellationTokenSource();

    CancellationToken Token() const;
    bool IsCancellationRequested() const noexcept;
    void Cancel();
    const std::string& Tag() const noexcept;
    // Stops the countdown and the focus subscription and logs "{0} completed in {1}s". Idempotent.
    void Dispose();

    // Focus changes (also reached through OnApplicationFocusMessage).
    void OnFocusChanged(bool focus);

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace Corvella::Tillora::Focused
