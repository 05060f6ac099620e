#pragma once

// ChoicePopupAction: the placement action that shows the choices popup of a task. Its in-data carries the
// design points campaign while the design points feature runs one. When it runs while exactly one popup is
// open and that popup is one of the task lists (choose tasks, seasonal room tasks, task buttons), that popup
// is hidden as cancelled 400 ms later, so that the choices show over the farm. When the choices popup has
// closed, the close callback runs (once), then the action ends. Main thread only.

#include "farm/scene/choices/ChoicesPopupInData.h"

#include "tasks/model/TaskInfo.h"
#include "tasks/rules/ChoiceSelectionMode.h"
#include "ui/popups/PopupID.h"
#include "ui/popups/actions/PopupAction.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Corvella::Tillora {

class DesignPointsFeature;

// What the action reads of the game. Every member may be empty.
struct ChoicePopupActionServices {
    // The design points feature; its campaign goes into the in-data while it is initialised and enabled.
    std::shared_ptr<DesignPointsFeature> DesignPoints;
    // The ids of the open popups, bottom first.
    std::function<std::vector<Popups::PopupID>()> ActivePopups;
    // Hides the popup of the id (cancelled or not).
    std::function<void(Popups::PopupID id, bool cancelled)> HidePopup;
    // Calls the action once the seconds have passed (game time).
    std::function<void(float seconds, std::function<void()> action)> CallAfter;
};

class ChoicePopupAction : public Popups::PopupAction {
public:
    static constexpr float HideTasksPopupDelaySeconds = 0.4f;

    ChoicePopupAction(std::shared_ptr<TaskInfo> task, ChoiceSelectionMode mode, std::int32_t relatedChoiceId,
                      std::function<void()> onHide, bool ignoreNonExistentTasks, ChoicePopupActionServices services);

    Task<> InvokeAsync(CancellationToken cancellationToken) override;

    const std::shared_ptr<ChoicesPopupInData>& InData() const noexcept { return inData_; }
    // The design points record of the feature's running campaign, or none (no feature, not enabled, no campaign).
    static std::optional<DesignPointsData> CurrentDesignPoints(DesignPointsFeature* feature);
    // The popup ids that a choices popup hides when one of them is the only one open.
    static bool IsTasksPopup(Popups::PopupID id) noexcept;

protected:
    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override;

private:
    void HideSingleTasksPopup();
    void RunCloseCallback();

    std::shared_ptr<ChoicesPopupInData> inData_;
    std::function<void()> onHide_;
    ChoicePopupActionServices services_;
};

} // namespace Corvella::Tillora
