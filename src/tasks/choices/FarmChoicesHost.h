#pragma once

// The active farm as the choices popup sees it, over its farm controller and the controller's services: the
// previews, cancel and commit are the controller's; the location's saved states come from the player's object
// states and the task rules; the location states are shown on the content controller's loaded locations.
// Main thread only.

#include "tasks/choices/ChoicesPopupServices.h"

#include "farm/scene/controller/FarmController.h"
#include "farm/scene/controller/FarmControllerServices.h"

#include "platform/engine/Object.h"

#include <memory>

namespace Corvella::Tillora {

class FarmChoicesHost final : public IChoicesFarm {
public:
    FarmChoicesHost(FarmController& controller, std::shared_ptr<const FarmControllerServices> services);

    ChoiceSelectionMode CurrentChoiceSelectionMode() const override;
    void ShowChoicePreview(const ChoiceInfo& choice) override;
    void ShowChoicePreviewForLocation(const ChoiceInfo& choice, const std::string& locationId) override;
    void CancelChoiceSelection(const ChoiceInfo* choice) override;
    bool CommitChoiceSelection(const ChoiceInfo& choice, const ChoiceInfo* previous, bool rewardedVideoMode) override;
    bool IsEnoughCoinsForChoice(const ChoiceInfo& choice, bool rewardedVideoMode) const override;
    bool TryGetLocationStates(const TaskInfo& task, std::int32_t& locationIndex,
                              std::vector<TilloraShared::Objects::StateData>& states) const override;
    void SetLocationState(std::int32_t locationIndex, const TilloraShared::Objects::StateData& state) override;
    void UpdateFakeTasksState() override;
    void SetPinchOn(bool on) override;
    std::vector<TilloraShared::Objects::StateData> SavedStates() const override;
    std::int32_t CompletedTasks() const override;
    void MarkPlayerChanged() override;

private:
    Player* CurrentPlayer() const;
    ILocationBehaviour* LocationAt(std::int32_t index) const;

    Engine::ObjectPtr<FarmController> controller_;
    std::shared_ptr<const FarmControllerServices> services_;
};

} // namespace Corvella::Tillora
