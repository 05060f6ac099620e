#pragma once

// The seasonal task button's view: the progress of the room location ("done/total" and a bar, empty for a
// total of 0), the buy button (TaskShovelsButtonClick) and its three remote pictures. Main thread only.

#include "backend/images/presentation/ImageLoader.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

#include "framework/common/IntProgress.h"
#include "framework/core/Event.h"

#include <string>

namespace Corvella::Tillora {

class SeasonalRoomTaskButtonView : public Engine::Behaviour {
public:
    SeasonalRoomTaskButtonView() = default;
    SeasonalRoomTaskButtonView(const SeasonalRoomTaskButtonView& other);

    Engine::ObjectPtr<Engine::GameObject> _parent;
    Engine::ObjectPtr<Engine::UI::Button> _taskButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _progressText;
    Engine::ObjectPtr<Engine::UI::Slider> _progressBar;
    Engine::ObjectPtr<Presentation::ImageLoader> _mainBGLoader;
    Engine::ObjectPtr<Presentation::ImageLoader> _taskOverlayLoader;
    Engine::ObjectPtr<Presentation::ImageLoader> _taskFrameLoader;

    Event<> TaskShovelsButtonClick;

    void UpdateProgress(const IntProgress& progress);
    void SetParentActive(bool active);
    void SetActiveForSeasonalRoom(bool active);
    void AssignMainBackgroundImage(const std::string& url);
    void AssignTaskOverlayImage(const std::string& url);
    void AssignTaskFrameImage(const std::string& url);
    // The three configured pictures; an empty value leaves the layout's picture.
    void AssignConfiguredImages(const std::function<std::string(const std::string& key)>& configValue);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
