#pragma once

// The re-choice touch area of a regular task object: it bears the task id and starts a re-choice of that task
// (OnClick with the id; from a UI button on the object, at once with the object's name). See
// ChangeChoiceTouchArea. Main thread only.

#include "farm/scene/rechoice/ChangeChoiceTouchArea.h"

#include "framework/core/Event.h"

#include <string>

namespace Corvella::Tillora::Rechoice {

class ChangeChoiceHandler final : public ChangeChoiceTouchArea {
public:
    ChangeChoiceHandler() = default;
    ChangeChoiceHandler(const ChangeChoiceHandler&) = default;

    // Shared by every regular touch area of the scene: (task id, from a button).
    static Event<const std::string&, bool>& OnClick();
    static Event<>& OnExit();

    // --- editor value ---
    std::string _rechoiceTaskID;

    void SetReChoiceInfo(const std::string& taskId) { _rechoiceTaskID = taskId; }
    const std::string& ReChoiceTaskID() const noexcept { return _rechoiceTaskID; }

    void DefaultActionOnClick() override;
    void SetInto(ChoiceTopHitHandler& top) override;

protected:
    void RaiseExit() override { OnExit().Raise(); }
    void RaiseButtonClick() override;
    bool HasTarget() const override { return true; }
    bool IsCustom() const override { return false; }
};

} // namespace Corvella::Tillora::Rechoice
