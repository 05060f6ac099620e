#pragma once

// The re-choice's view of a farm controller (IRechoiceFarm): its camera limits and spots, its task records by
// the task rules, its location fades and its choice selection mode. Main thread only.

#include "farm/scene/rechoice/RechoiceServices.h"

#include "platform/engine/Object.h"

namespace Corvella::Tillora {
class FarmController;
class TaskRules;
} // namespace Corvella::Tillora

namespace Corvella::Tillora::Rechoice {

class FarmRechoiceFarm final : public IRechoiceFarm {
public:
    // The farm and the rules must outlive this (a destroyed farm answers nothing).
    FarmRechoiceFarm(FarmController& farm, TaskRules& rules);

    std::shared_ptr<FarmCameraSettings> CameraSettings() const override;
    bool TryGetLocationNameForTask(const std::string& taskId, std::string& location) override;
    TaskPtr GetTask(const std::string& location, const std::string& taskId) override;
    std::int32_t GetRelatedChoiceId(const TaskInfo& task) override;
    bool TryGetCameraObject(const std::string& id, CameraLocationObjectSettings& spot) override;
    void EnableLocationAutofade(const std::string& location, bool enabled) override;
    void UpdateLocationAutofadeDueToProgression(const std::string& location) override;
    void SetCurrentChoiceSelectionMode(ChoiceSelectionMode mode) override;

private:
    Engine::ObjectPtr<FarmController> farm_;
    TaskRules* rules_;
};

} // namespace Corvella::Tillora::Rechoice
