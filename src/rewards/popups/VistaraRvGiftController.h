#pragma once

// The farm screen's gift for a rewarded video. Once a second, while it offers nothing, it asks its source (the
// InGameRvPopupController on its own object) whether a gift is due. A due gift shows after its delay: as the
// double-reward popup ("rv_gift_x2_popup", queued on the placements' action queue at priority 0), or as a gift that
// crosses the screen for its duration. A crossing gift ends when it is tapped (the "explode" clip plays first when
// the view has an animator; then the source starts the video) or, once its finish time has passed, as soon as it is
// off screen (reported skipped); a popup gift ends when RvGiftX2PopupClosedMessage comes. Disabling the controller
// ends any offer. The controller listens for the message whenever it is enabled with its view loaded, so that a
// gift offered as a popup after the controller was once disabled still ends. Main thread only.

#include "events/IFlyingGiftController.h"
#include "events/views/InGameRVGiftView.h"
#include "events/views/InGameRvPopupController.h"
#include "events/views/RvGiftX2Popup.h"

#include "framework/app/IMessenger.h"
#include "framework/common/Funnel.h"
#include "framework/core/Clock.h"
#include "framework/views/TilloraViewController.h"
#include "placements/PlacementAction.h"
#include "platform/engine/Routine.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora::Presentation {

struct VistaraRvGiftServices {
    // The default messenger (none: no popup gift ever ends by its message).
    std::shared_ptr<IMessenger> Messenger;
    // Hands an action to the placements' action queue at a priority.
    std::function<void(std::shared_ptr<PlacementAction>, std::int32_t)> Enqueue;
    // The in-game video gift's funnel for a source and trigger (none: a funnel of just those two).
    std::function<FunnelPtr(const std::string& source, const std::string& trigger)> CreateFunnel;
    // The countdown's text of a time left (none: whole seconds).
    std::function<std::string(std::chrono::seconds)> TimerText;
    // The game's clock (none: the machine's).
    std::shared_ptr<const IClock> Clock;
};

class VistaraRvGiftController final : public ViewController<InGameRVGiftView>,
                                      public IRecipient<RvGiftX2PopupClosedMessage> {
public:
    static constexpr float PollSeconds = 1.0f;
    static constexpr const char* ExplodeClip = "explode";

    // Before the object wakes, or later (an enabled controller with its view then listens at once).
    void SetServices(VistaraRvGiftServices services);

    bool IsOffering() const noexcept { return active_; }
    bool IsOfferedAsPopup() const noexcept { return active_ && asPopup_; }

    // A tap on the gift.
    void OnGiftClicked();
    void Receive(RvGiftX2PopupClosedMessage& message) override;

protected:
    void Awake() override;
    void OnViewLoaded() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    UtcTime Now() const;
    void ListenForClosedPopups();
    void StopListening();
    void StopRoutine();
    void EndOffer();
    void TakeGift();
    Engine::Routine PopupRoutine();
    Engine::Routine FlyingRoutine();

    VistaraRvGiftServices services_;
    Engine::ObjectPtr<InGameRvPopupController> rvController_;
    std::int32_t delay_ = 0;
    std::int32_t duration_ = 0;
    std::optional<Engine::Coroutine> timerCoroutine_;
    std::optional<Engine::Coroutine> takeCall_;
    float timer_ = 0.0f;
    bool active_ = false;
    bool asPopup_ = false;
};

} // namespace Corvella::Tillora::Presentation
