#pragma once

// The re-choice of a farm scene: a finger (or the pressed mouse) held on a restored object reopens the
// object's choices in change mode. The touch areas (ChangeChoiceHandler, ChangeChoiceCustomTaskHandler) raise
// their shared notices; the controller then runs the hold: 0.2 s of real time, then 0.85 s of frame time with
// the slider filling beside the finger (full at 0.68 s). A second pointer, no pointer, the camera panned past
// the farm's threshold, the pointer lifted or leaving the area, or a zoom change cancel it. A hold that lasts
// rolls the camera to the object's spot and opens the choices popup with the task's choices, the current one
// free; a custom object's own choices open the same way. When the popup hides (SetCompleted) the farm is
// given back: the blocker cleared, the save written, the seasonal room's UI shown, the zoom brought back into
// bounds and the location's fade restored.
//
// The game hands the controller its services (ChangeChoiceServices) and calls Init. While a re-choice is open
// (RechoicesBlokerActive) new clicks are ignored. Main thread only.

#include "farm/scene/rechoice/CustomChoiceData.h"
#include "farm/scene/rechoice/RechoiceServices.h"

#include "farm/camera/CameraLocationObject.h"
#include "farm/camera/FarmCameraSettings.h"
#include "tasks/model/TaskInfo.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"

#include "framework/core/Event.h"
#include "framework/core/ICompletionAware.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Rechoice {

class ChangeChoiceController final : public Engine::Behaviour, public ICompletionAware {
public:
    static constexpr float _RECHOICE_DELAY = 0.2f;
    static constexpr float _PRESS_TIMER = 0.85f;
    static constexpr float DEVICE_ARROW_OFFSET = 0.5f;
    // The slider fills this much faster than the hold runs (full after 0.68 s).
    static constexpr float SliderSpeed = 1.25f;

    ChangeChoiceController() = default;
    ChangeChoiceController(const ChangeChoiceController& other);
    ~ChangeChoiceController() override;

    // --- editor values ---
    Engine::ObjectPtr<Engine::UI::Slider> _slider;
    Engine::ObjectPtr<Engine::UI::Canvas> mainCanvas;

    void SetServices(std::shared_ptr<const ChangeChoiceServices> services) { services_ = std::move(services); }

    void Init();
    void Reinit();
    void OnReChoiceClicked(const std::string& taskId, bool buttonClick);
    void OnCustomReChoiceClicked(const std::vector<CustomChoiceData>& choices, CameraLocationObject* cameraSpot);
    void OnReChoiceUnclick() { CancelReChoice(); }
    void OnZoomChanged(float) { CancelReChoice(); }
    void CancelReChoice();
    void ChangeChoice();
    void OpenChoicePopupFromCustom();
    // The popup's hide callback and the re-choice tutorial's end.
    void SetCompleted() override;

    // The popup's record of a task: every field of `from` (a new record's shovels and animation), its choices
    // in the same order, the one with `choiceId` a fresh option at change cost 0 without old ordinal or design
    // points. `from` is not changed.
    static std::shared_ptr<TaskInfo> CreateNewTinfoWithChoice(const TaskInfo& from, std::int32_t choiceId);
    // The popup's record of a custom object's choices: one slot, one option per entry.
    static std::shared_ptr<TaskInfo> CreateTinfoFromCustom(const std::vector<CustomChoiceData>& choices);

    bool IsInited() const noexcept { return isInited_; }
    bool RechoicesBlokerActive() const noexcept { return rechoicesBlockerActive_; }
    bool ForceEnableRechoice = false;
    // A hold is running.
    bool IsHolding() const noexcept { return holding_; }
    const std::string& HeldTask() const noexcept { return reChoiceTask_; }
    std::int32_t CurrentChoice() const noexcept { return currentChoice_; }
    const std::string& FadedLocation() const noexcept { return fadedLocation_; }
    float CameraShift() const noexcept { return cameraShift_; }

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    static Engine::Routine ReChoiceCoroutine(Engine::ObjectPtr<ChangeChoiceController> self, bool custom);
    void StartHold(bool custom);
    // The end of a hold: no task, the slider emptied and hidden.
    void ResetHold();
    bool CancelCondition();
    void UpdateSlider(float timer);
    void ShowSlider(bool visible);
    void OpenRegularPopup();
    void OpenCustomPopup();
    void RunPopup(ChoicePopupRequest request);
    void SetPinchOn(bool on) const;
    IRechoiceFarm* Farm() const;
    PinchZoom* Camera() const;
    std::function<void()> CompletedCallback();
    void Warn(const std::string& text) const;
    void Error(const std::string& text) const;

    std::shared_ptr<const ChangeChoiceServices> services_;
    std::shared_ptr<TaskInfo> tInfo_;
    std::int32_t currentChoice_ = 0;
    std::string fadedLocation_;
    bool isSubscribedForReChoice_ = false;
    bool isInited_ = false;
    Engine::Coroutine reChoiceCoroutine_;
    bool holding_ = false;
    std::string reChoiceTask_;
    bool rechoicesBlockerActive_ = false;
    std::shared_ptr<FarmCameraSettings> farmSettings_;
    Engine::Vector2 cameraStartPoint_{};
    float cameraShift_ = 0.0f;
    std::vector<CustomChoiceData> customChoices_;
    Engine::ObjectPtr<CameraLocationObject> customChoiceCameraSettings_;
    std::vector<EventSubscription> subscriptions_;
};

} // namespace Corvella::Tillora::Rechoice
