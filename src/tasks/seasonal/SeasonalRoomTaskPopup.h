#pragma once

// The room tasks popup (`seasonal_room_tasks_popup`): the room location's progress and one button that buys the
// next task (the in-data's Action, subscribed while shown), over the lobby's task-tab panels, which it fades
// out while shown and back in 0.4 s after it starts hiding. A play press (PlayButtonMessage) hides it.
//
// Layout component "SeasonalRoomTaskPopup" (besides the shared popup members): paths _taskButtonView
// (SeasonalRoomTaskButtonView), _playButtonView (object), _taskOverlayLoader (image loader). Main thread only.

#include "tasks/seasonal/SeasonalRoomTaskButtonView.h"
#include "tasks/seasonal/SeasonalRoomTaskPopupInData.h"
#include "tasks/seasonal/SeasonalServices.h"

#include "features/framework/product/FlowMessages.h"
#include "ui/popups/framework/GenericPopup.h"

#include "platform/tween/Tween.h"

#include "framework/app/IMessenger.h"

#include <memory>
#include <vector>

namespace Corvella::Tillora {

class SeasonalRoomTaskPopup : public Popups::GenericPopup<SeasonalRoomTaskPopupInData, Popups::DummyPopupData>,
                              public IRecipient<PlayButtonMessage> {
public:
    static constexpr float PanelsBackSeconds = 0.4f;

    SeasonalRoomTaskPopup() = default;
    SeasonalRoomTaskPopup(const SeasonalRoomTaskPopup& other);

    Engine::ObjectPtr<SeasonalRoomTaskButtonView> _taskButtonView;
    Engine::ObjectPtr<Engine::GameObject> _playButtonView;
    Engine::ObjectPtr<Presentation::ImageLoader> _taskOverlayLoader;

    void SetServices(std::shared_ptr<const SeasonalServices> services) { services_ = std::move(services); }
    void Receive(PlayButtonMessage& message) override;

    bool HasAction() const noexcept { return static_cast<bool>(action); }

protected:
    void Awake() override;
    void OnShowing(std::shared_ptr<SeasonalRoomTaskPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Scale(Engine::GameObject* go, float to, float seconds, float delay);
    void SetPanels(bool on) const;

    std::shared_ptr<const SeasonalServices> services_;
    Engine::ObjectPtr<Engine::GameObject> _playButtonMover;
    std::function<void()> action;
    EventSubscription actionClick_;
    EventSubscription overlayLoaded_;
    std::vector<Engine::Tween> tweens_;
};

} // namespace Corvella::Tillora
