#pragma once

// Downloads a farm's content into the cache through the farm loader, retrying every 20 s until it succeeds or
// is cancelled, and keeps what a content-download popup shows: the farm asked for, a progress that only grows
// and never passes 1, and whether the download has succeeded. Asking for another farm starts both again.
// Main thread only.

#include "farm/loading/FarmLoader.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class FarmBackgroundLoader final : public FloatProgress, public std::enable_shared_from_this<FarmBackgroundLoader> {
public:
    static constexpr float RetryDelaySeconds = 20.0f;
    // Waits the seconds of game time; ends cancelled with the token.
    using Delay = std::function<Task<>(float seconds, CancellationToken cancellationToken)>;

    FarmBackgroundLoader(std::shared_ptr<IFarmLoader> farmLoader, Delay delay);
    // Waits in a routine of the host (cancelled at once when the host is gone).
    static Delay GameTimeDelay(Engine::Behaviour* host);

    const std::string& Farm() const noexcept { return farm_; }
    void SetFarm(std::string farm) { farm_ = std::move(farm); }
    float Progress() const noexcept { return progress_; }
    bool IsLoaded() const noexcept { return status_; }

    // Progress becomes the value within [Progress, 1].
    void Report(float value) override;
    // Failures (also cancelled downloads) are swallowed and retried after the delay.
    Task<> LoadFarmInBackgroundAsync(const std::string& farmName, CancellationToken cancellationToken);
    // Ends the loads running and refuses new ones (the game is going).
    void Stop() noexcept { stopped_ = true; }

private:
    static Task<> Run(std::shared_ptr<FarmBackgroundLoader> self, std::string farmName, CancellationToken token);

    std::shared_ptr<IFarmLoader> farmLoader_;
    Delay delay_;
    std::string farm_;
    // The farm the progress and flag belong to.
    std::string loading_;
    float progress_ = 0.0f;
    bool status_ = false;
    bool stopped_ = false;
};

} // namespace Corvella::Tillora
