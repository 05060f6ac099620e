#pragma once

// What the choices popup is shown with: the task whose options it shows, the popup's selection mode, which of
// the task's choice lists to show, the running design points campaign (none while no campaign runs) and, for
// a change of an object that is not one of the farm's tasks, whether the preview goes to the location named by
// the option's group rather than to the task's scene object.

#include "farm/scene/choices/DesignPointsData.h"

#include "tasks/model/TaskInfo.h"
#include "tasks/rules/ChoiceSelectionMode.h"
#include "ui/popups/IPopupData.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Corvella::Tillora {

class ChoicesPopupInData : public Popups::PopupData {
public:
    ChoicesPopupInData() = default;

    // The popup writes `oldOrdinal` and `designPointsInfo` into the options of this task.
    std::shared_ptr<Tillora::TaskInfo> TaskInfo = std::make_shared<Tillora::TaskInfo>();
    Tillora::ChoiceSelectionMode ChoiceSelectionMode = Tillora::ChoiceSelectionMode::None;
    // Index into the task's `choicesList` of the list to show.
    std::int32_t RelatedChoiceId = 0;
    std::optional<DesignPointsData> DesignPoints;
    bool IgnoreNonExistentTasks = false;
};

} // namespace Corvella::Tillora
