#pragma once

// How far the current location of the farm is restored: a bar from 0.126 (nothing done) to 1, the progress as
// "value/maximum", and a reward chest whose tooltip shows the location's reward. It hides itself on a seasonal
// farm. It looks again 1 s after a task or a location was completed and when the lobby shows; on the lobby's task
// button it also checks once a second whether the current location changed. With the first location skipped,
// "FarmEntrance" stands for the player's current task category. Main thread only.

#include "farm/popups/LocationRestoredAction.h"

#include "features/framework/product/FlowMessages.h"
#include "framework/app/IMessenger.h"
#include "framework/common/IntProgress.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "player/tools/ProductMessages.h"
#include "rewards/LocationRewardFeature.h"
#include "ui/items/tooltips/GenericPrizeTooltip.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

struct LocationProgressServices {
    std::shared_ptr<IMessenger> Messenger;
    // The active farm's current task group; none without a farm switch or an active farm.
    std::function<std::optional<std::string>()> CurrentTaskGroupName;
    std::function<bool()> IsFirstLocationSkipped;
    std::function<std::string()> CurrentTaskCategory;
    std::function<bool()> IsSeasonalFarm;
    // The location's progress on the active farm (sub-locations cleared when completed, fake tasks counted).
    std::function<IntProgress(const std::string& location)> LocationProgress;
    std::shared_ptr<const LocationRewardFeature> Rewards;
};

class LocationProgressView : public Engine::Behaviour,
                             public IRecipient<VistaraTaskCompletedMessage>,
                             public IRecipient<VistaraLocationCompletedMessage>,
                             public IRecipient<LobbyUIVisibilityChangedMessage> {
public:
    static constexpr const char* FarmEntrance = "FarmEntrance";
    static constexpr float RefreshDelay = 1.0f;
    static constexpr float RetryDelay = 0.3f;

    LocationProgressView() = default;
    LocationProgressView(const LocationProgressView& other);

    Engine::ObjectPtr<Engine::UI::Slider> _progressBar;
    Engine::ObjectPtr<Engine::UI::TextLabel> _locationProgressText;
    Engine::ObjectPtr<Engine::GameObject> _locationRewardChest;
    Engine::ObjectPtr<Engine::UI::Button> _chestButton;
    Engine::ObjectPtr<GenericPrizeTooltip> _chestTooltip;
    bool _isLobbyTaskButton = false;
    float _minClamp = 0.126f;
    float _maxClamp = 1.0f;

    // Set before the view starts.
    void SetServices(std::shared_ptr<const LocationProgressServices> services) { services_ = std::move(services); }

    void UpdateView();
    void UpdateStateIfTaskGroupChanged();
    bool TryGetCurrentTaskGroupName(std::string& name) const;
    const std::string& ShownLocation() const noexcept { return _lastUpdateTaskGroupName; }

    void Receive(VistaraTaskCompletedMessage& message) override;
    void Receive(VistaraLocationCompletedMessage& message) override;
    void Receive(LobbyUIVisibilityChangedMessage& message) override;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void UpdateLater(float seconds);

    std::shared_ptr<const LocationProgressServices> services_;
    std::string _lastUpdateTaskGroupName;
    float _updateInterval = -1.0f;
    float _updateStateTimer = 0.0f;
    bool started_ = false;
    Engine::Coroutine delayed_;
};

} // namespace Corvella::Tillora
