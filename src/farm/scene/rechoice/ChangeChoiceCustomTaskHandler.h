#pragma once

// The re-choice touch area of a custom object: it carries the object's own choices and an optional camera
// spot, and starts their re-choice (OnClickCustomTask). Enabled from the start. See ChangeChoiceTouchArea.
// Main thread only.

#include "farm/scene/rechoice/ChangeChoiceTouchArea.h"
#include "farm/scene/rechoice/CustomChoiceData.h"

#include "farm/camera/CameraLocationObject.h"

#include "framework/core/Event.h"

#include <vector>

namespace Corvella::Tillora::Rechoice {

class ChangeChoiceCustomTaskHandler final : public ChangeChoiceTouchArea {
public:
    ChangeChoiceCustomTaskHandler();
    ChangeChoiceCustomTaskHandler(const ChangeChoiceCustomTaskHandler&) = default;

    // Shared by every custom touch area of the scene: (the choices, the camera spot or null).
    static Event<const std::vector<CustomChoiceData>&, CameraLocationObject*>& OnClickCustomTask();
    static Event<>& OnExit();

    // --- editor values ---
    std::vector<CustomChoiceData> _customChoices;
    Engine::ObjectPtr<CameraLocationObject> _customChoicesCameraSettings;

    // Its choices name a stored state (the first entry's task name is set).
    bool HasChoices() const { return !_customChoices.empty() && !_customChoices.front().taskName.empty(); }

    void DefaultActionOnClick() override;
    void SetInto(ChoiceTopHitHandler& top) override;

protected:
    void RaiseExit() override { OnExit().Raise(); }
    void RaiseButtonClick() override;
    bool HasTarget() const override { return HasChoices(); }
    bool IsCustom() const override { return true; }
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora::Rechoice
