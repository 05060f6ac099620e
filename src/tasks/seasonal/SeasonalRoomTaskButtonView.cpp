/*
 * Shows the room's task progress and pictures and turns presses of its button into an event. The
 * view holds no progress or mode of its own: its owners push values in through the setters, and
 * each setter passes them straight to the UI object, skipping references the layout leaves empty.
 */
#include "tasks/seasonal/SeasonalRoomTaskButtonView.h"

#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

namespace {

// The one place that skips a missing loader or an empty address, so the three setters below need
// no checks.
void Assign(Presentation::ImageLoader* loader, const std::string& url) {
    if (loader != nullptr && !url.empty()) {
        loader->SetImageUrl(url, false);
    }
}

} // namespace

SeasonalRoomTaskButtonView::SeasonalRoomTaskButtonView(const SeasonalRoomTaskButtonView& other)
    : Behaviour(other), _parent(other._parent), _taskButton(other._taskButton), _progressText(other._progressText),
      _progressBar(other._progressBar), _mainBGLoader(other._mainBGLoader),
      _taskOverlayLoader(other._taskOverlayLoader), _taskFrameLoader(other._taskFrameLoader) {}

// Each copied reference still points into the source's layout; without this step a clone would
// write its progress and pictures to the original.
void SeasonalRoomTaskButtonView::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _parent.Reset(map.Remap(_parent.Get()));
    _taskButton.Reset(map.Remap(_taskButton.Get()));
    _progressText.Reset(map.Remap(_progressText.Get()));
    _progressBar.Reset(map.Remap(_progressBar.Get()));
    _mainBGLoader.Reset(map.Remap(_mainBGLoader.Get()));
    _taskOverlayLoader.Reset(map.Remap(_taskOverlayLoader.Get()));
    _taskFrameLoader.Reset(map.Remap(_taskFrameLoader.Get()));
}

void SeasonalRoomTaskButtonView::Awake() {
    const Engine::ObjectPtr<SeasonalRoomTaskButtonView> self(this);
    Widgets::UISafeTool::AddListenerToButton(_taskButton.Get(), [self] {
        if (SeasonalRoomTaskButtonView* view = self.Get()) {
            view->TaskShovelsButtonClick.Raise();
        }
    });
}

// Clears the button's whole listener list, including listeners added by other code.
void SeasonalRoomTaskButtonView::OnDestroy() {
    Widgets::UISafeTool::RemoveAllListenersFromButton(_taskButton.Get());
}

void SeasonalRoomTaskButtonView::UpdateProgress(const IntProgress& progress) {
    if (Engine::UI::TextLabel* text = _progressText.Get()) {
        Widgets::UISafeTool::SetLocalizedText(text, progress.ToString(), true);
    }
    if (Engine::UI::Slider* bar = _progressBar.Get()) {
        // Normalized() is asked only for a positive total. A total of 0 takes the other branch and
        // sets the bar to 0, so no division by zero can reach the slider.
        bar->SetValue(progress.MaxValue() > 0 ? progress.Normalized() : 0.0f);
    }
}

// Switches _parent, while SetActiveForSeasonalRoom switches the view's own object. The two states
// are kept apart so that the scene's choice and the mode check do not overwrite each other.
void SeasonalRoomTaskButtonView::SetParentActive(bool active) {
    Widgets::UISafeTool::SetSceneItemActive(_parent.Get(), active);
}

void SeasonalRoomTaskButtonView::SetActiveForSeasonalRoom(bool active) {
    Widgets::UISafeTool::SetSceneItemActive(GetGameObject(), active);
}

void SeasonalRoomTaskButtonView::AssignMainBackgroundImage(const std::string& url) {
    Assign(_mainBGLoader.Get(), url);
}
void SeasonalRoomTaskButtonView::AssignTaskOverlayImage(const std::string& url) {
    Assign(_taskOverlayLoader.Get(), url);
}
void SeasonalRoomTaskButtonView::AssignTaskFrameImage(const std::string& url) {
    Assign(_taskFrameLoader.Get(), url);
}

void SeasonalRoomTaskButtonView::AssignConfiguredImages(
    const std::function<std::string(const std::string& key)>& configValue) {
    // Calling an empty std::function throws, so without a configuration source the pictures stay
    // as they are.
    if (!configValue) {
        return;
    }
    AssignMainBackgroundImage(configValue("lobby_tasks_button_background_url"));
    AssignTaskOverlayImage(configValue("lobby_tasks_button_overlay_url"));
    AssignTaskFrameImage(configValue("lobby_tasks_button_frame_url"));
}

} // namespace Corvella::Tillora
