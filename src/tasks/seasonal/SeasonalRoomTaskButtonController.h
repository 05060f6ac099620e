#pragma once

// The farm HUD's seasonal task button: its view shows only in the `SeasonRoom` mode (checked every 0.5 s,
// with the configured pictures assigned), the room scene feeds its progress and shows or hides its parent,
// and a press of the view is relayed as TaskShovelsButtonClick. The overlay's picture object is revealed once
// its picture has loaded. Main thread only.

#include "tasks/seasonal/SeasonalRoomControls.h"
#include "tasks/seasonal/SeasonalRoomTaskButtonView.h"
#include "tasks/seasonal/SeasonalServices.h"

#include "platform/engine/Behaviour.h"

#include <memory>

namespace Corvella::Tillora {

class SeasonalRoomTaskButtonController : public Engine::Behaviour, public ISeasonalRoomTaskButton {
public:
    static constexpr float RefreshSeconds = 0.5f;

    SeasonalRoomTaskButtonController() = default;
    SeasonalRoomTaskButtonController(const SeasonalRoomTaskButtonController& other);

    Engine::ObjectPtr<SeasonalRoomTaskButtonView> _view;
    Engine::ObjectPtr<Presentation::ImageLoader> _taskOverlayLoader;

    void SetServices(std::shared_ptr<const SeasonalServices> services) { services_ = std::move(services); }

    Event<>& TaskShovelsButtonClick() override { return taskShovelsButtonClick_; }
    void UpdateProgress(const IntProgress& progress) override;
    void SetParentActive(bool active) override;
    void UpdateState();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::shared_ptr<const SeasonalServices> services_;
    float _updateTimer = 0.0f;
    Event<> taskShovelsButtonClick_;
    EventSubscription viewClick_;
    EventSubscription overlayLoaded_;
};

// Reveals the loader's picture object once its picture has loaded.
EventSubscription RevealWhenLoaded(Presentation::ImageLoader* loader);

} // namespace Corvella::Tillora
