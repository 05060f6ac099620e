#pragma once

// What the re-choice reaches beyond the scene's touch areas, each piece injected (tests fill them with fakes):
// - IRechoiceFarm: the active farm, as the re-choice uses it (its camera limits and spots, its task records,
//   its location fades and its choice selection mode); FarmRechoiceFarm adapts the farm controller;
// - ChoicePopupRequest: what the choices popup is opened with; the game turns it into its choices popup action;
// - ChangeChoiceServices: the controller's services;
// - RechoiceTouchGate: what decides whether a touch on a touch area may start a re-choice (the UI under the
//   pointer, open popups, the story layer), shared by every touch area of the scene.
// Main thread only.

#include "farm/camera/CameraLocationObjectSettings.h"
#include "farm/camera/FarmCameraSettings.h"
#include "tasks/model/TaskInfo.h"
#include "tasks/rules/ChoiceSelectionMode.h"

#include "placements/IUiActionQueue.h"
#include "platform/engine/Vector2.h"
#include "ui/popups/PopupID.h"

#include "framework/logging/ILogger.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {
class PinchZoom;
class PlacementCollection;
} // namespace Corvella::Tillora

namespace Corvella::Tillora::Rechoice {

class IRechoiceFarm {
public:
    using TaskPtr = std::shared_ptr<TaskInfo>;

    virtual ~IRechoiceFarm() = default;
    // The farm's camera limits (null: none).
    virtual std::shared_ptr<FarmCameraSettings> CameraSettings() const = 0;
    // The location of the task among the current farm's task groups.
    virtual bool TryGetLocationNameForTask(const std::string& taskId, std::string& location) = 0;
    // The task's record in the farm's task data (null: none).
    virtual TaskPtr GetTask(const std::string& location, const std::string& taskId) = 0;
    // The choice saved for the task's related task (0: none).
    virtual std::int32_t GetRelatedChoiceId(const TaskInfo& task) = 0;
    virtual bool TryGetCameraObject(const std::string& id, CameraLocationObjectSettings& spot) = 0;
    virtual void EnableLocationAutofade(const std::string& location, bool enabled) = 0;
    virtual void UpdateLocationAutofadeDueToProgression(const std::string& location) = 0;
    virtual void SetCurrentChoiceSelectionMode(ChoiceSelectionMode mode) = 0;
};

struct ChoicePopupRequest {
    // The popup's own record: the task's choices, the current one free.
    std::shared_ptr<TaskInfo> Task;
    ChoiceSelectionMode Mode = ChoiceSelectionMode::Change;
    std::int32_t RelatedChoiceId = 0;
    // Run when the popup hides.
    std::function<void()> OnHidden;
    bool IgnoreMissingTasks = false;
};

struct ChangeChoiceServices {
    // Required.
    std::shared_ptr<Logging::ILogger> Logger;
    // The active farm (null: none).
    std::function<IRechoiceFarm*()> ActiveFarm;
    // The farm camera (null: none).
    std::function<PinchZoom*()> Camera;
    // The saved state index of a farm object (0 when it has none).
    std::function<std::int32_t(const std::string& objectId)> SavedState;
    // The choices popup action for a request; run at once on the placements.
    std::function<UiActionPtr(ChoicePopupRequest request)> MakeChoicePopupAction;
    PlacementCollection* Placements = nullptr;
    // Writes the save file locally (with its time stamp).
    std::function<void()> SaveLocal;
    // Shows or hides the seasonal room's UI (empty: there is no seasonal room).
    std::function<void(bool visible)> ActivateSeasonalUI;
};

class RechoiceTouchGate {
public:
    // The UI under the pointer takes the touch.
    std::function<bool(Engine::Vector2 screen)> IsOverUI;
    // The story layer is shown.
    std::function<bool()> IsNovelEnabled;
    std::function<std::int32_t()> OpenPopupCount;
    // The top open popup.
    std::function<Popups::PopupID()> TopPopup;
    // Touches pass every block (the re-choice tutorial).
    std::function<bool()> ForceEnable;

    // Whether a touch at the screen point is blocked, for a regular touch area or a custom one.
    bool Blocks(Engine::Vector2 screen, bool custom) const;

    // The scene's gate (null: every touch passes).
    static const RechoiceTouchGate* Current() noexcept { return current_.get(); }
    static void Install(std::shared_ptr<const RechoiceTouchGate> gate) { current_ = std::move(gate); }

private:
    static inline std::shared_ptr<const RechoiceTouchGate> current_;
};

} // namespace Corvella::Tillora::Rechoice
