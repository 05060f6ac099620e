#pragma once

// What the choices popup reaches of the game, each piece injected (tests fill it with fakes):
// - IChoicesFarm: the active farm, which previews, cancels and commits a choice and holds the saved object states
//   of the task's location (FarmChoicesHost over the farm controller in the game);
// - IChoicesDesignPoints: the design points bar's steps of the popup (opening the bar, the preview on a tap, the
//   award after a commit); NoChoicesDesignPoints while no campaign can run;
// - rewarded videos and the low-eCPM offer, the store, the immediate placement queue, the lobby HUD's hooks, the
//   items awarded to the player while the popup shows.
// Main thread only.

#include "tasks/choices/DesignPointsInfo.h"

#include "farm/scene/choices/DesignPointsData.h"

#include "ads/IRewardedVideoAds.h"
#include "ads/LowEcpmRVFeature.h"
#include "framework/core/Event.h"
#include "placements/IUiActionQueue.h"
#include "placements/PlacementArgs.h"
#include "player/skus/SkuId.h"
#include "player/tools/StateData.h"
#include "store/IStoreScreen.h"
#include "tasks/model/ChoiceInfo.h"
#include "tasks/model/TaskInfo.h"
#include "tasks/rules/ChoiceSelectionMode.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class Choice;
class ChoicesPopup;
class TasksUtility;

class IChoicesFarm {
public:
    virtual ~IChoicesFarm() = default;
    // How the farm's current choice is being made (in a custom change the popup's own mode is Change).
    virtual ChoiceSelectionMode CurrentChoiceSelectionMode() const = 0;
    virtual void ShowChoicePreview(const ChoiceInfo& choice) = 0;
    virtual void ShowChoicePreviewForLocation(const ChoiceInfo& choice, const std::string& locationId) = 0;
    // Restores the task's saved state and gives the camera gestures back.
    virtual void CancelChoiceSelection(const ChoiceInfo* choice) = 0;
    // Pays (unless by video) and applies; false when the payment was refused or the choice cannot apply.
    virtual bool CommitChoiceSelection(const ChoiceInfo& choice, const ChoiceInfo* previous,
                                       bool rewardedVideoMode) = 0;
    virtual bool IsEnoughCoinsForChoice(const ChoiceInfo& choice, bool rewardedVideoMode) const = 0;
    // The index of the task's location among the loaded locations and the saved object states of that
    // location; false when the task or its location is not found.
    virtual bool TryGetLocationStates(const TaskInfo& task, std::int32_t& locationIndex,
                                      std::vector<TilloraShared::Objects::StateData>& states) const = 0;
    // Shows the state on the loaded location at the index (nothing for an index out of range).
    virtual void SetLocationState(std::int32_t locationIndex, const TilloraShared::Objects::StateData& state) = 0;
    // Every loaded location shows its fake tasks' saved states again.
    virtual void UpdateFakeTasksState() = 0;
    // The camera's pinch gestures on or off.
    virtual void SetPinchOn(bool on) = 0;
    // The player's saved object states, in their saved order.
    virtual std::vector<TilloraShared::Objects::StateData> SavedStates() const = 0;
    // The number of tasks the player has completed.
    virtual std::int32_t CompletedTasks() const = 0;
    // Marks the player record changed, so that it is saved.
    virtual void MarkPlayerChanged() = 0;
};

class IChoicesDesignPoints {
public:
    virtual ~IChoicesDesignPoints() = default;
    // The design points feature is initialised and enabled.
    virtual bool IsInitializedAndEnabled() const = 0;
    // What the option at `index` of the row grants: the campaign's design item at that index; null when the
    // campaign has no item there.
    virtual std::shared_ptr<const DesignPointsInfo> InfoForItem(const DesignPointsData& data,
                                                                std::size_t index) const = 0;
    // The bar and its views when the popup opens with a campaign.
    virtual void Open(ChoicesPopup& popup, const DesignPointsData& data) = 0;
    // A tile whose choice grants points was tapped.
    virtual void Preview(ChoicesPopup& popup, Choice& tile, const ChoiceInfo& choice) = 0;
    // Awards the choice's points (and their bundle) after its commit; `done` runs once when the award has ended.
    virtual void Award(ChoicesPopup& popup, const ChoiceInfo& choice, std::function<void()> done) = 0;
    // The popup hides: views stop and forget this showing.
    virtual void Close(ChoicesPopup& popup) = 0;
    // The campaign's icon address, shown on the badges of the tiles that grant points (none: no icon).
    virtual std::optional<std::string> CampaignIconUrl() const { return std::nullopt; }
    // An item reached the player's inventory while the popup shows (design points bought elsewhere).
    virtual void OnItemAwarded(ChoicesPopup& popup, SkuId sku) {
        (void)popup;
        (void)sku;
    }
};

// No design points: nothing is shown and an award ends at once.
class NoChoicesDesignPoints final : public IChoicesDesignPoints {
public:
    bool IsInitializedAndEnabled() const override { return false; }
    std::shared_ptr<const DesignPointsInfo> InfoForItem(const DesignPointsData&, std::size_t) const override {
        return nullptr;
    }
    void Open(ChoicesPopup&, const DesignPointsData&) override {}
    void Preview(ChoicesPopup&, Choice&, const ChoiceInfo&) override {}
    void Award(ChoicesPopup&, const ChoiceInfo&, std::function<void()> done) override {
        if (done) {
            done();
        }
    }
    void Close(ChoicesPopup&) override {}
};

struct ChoicesPopupServices {
    // Required: the active farm (null while there is none: taps and OK do nothing then).
    std::function<IChoicesFarm*()> Farm;
    // The price recalculation of a re-choice (none: prices as given).
    const TasksUtility* Costs = nullptr;
    std::shared_ptr<IChoicesDesignPoints> DesignPoints = std::make_shared<NoChoicesDesignPoints>();
    std::shared_ptr<IRewardedVideoAds> Ads;
    std::shared_ptr<LowEcpmRVFeature> LowEcpm;
    std::shared_ptr<Store::IStoreScreen> Store;
    // Runs the action at once beside the placement queue (PlacementCollection::InvokeImmediate).
    std::function<void(UiActionPtr action)> RunImmediate;
    // Raises a placement on the default queue.
    std::function<void(const std::string& placementId, std::shared_ptr<PlacementArgs> args)> InvokePlacement;
    // The lobby HUD: the task-tab panels shown or hidden, the choices HUD shown and hidden.
    std::function<void(bool shown)> SetTaskTabLobbyIconsState;
    std::function<void(bool shown)> SetChoicesHudShown;
    // Listens to the items awarded to the player's inventory; the subscription ends the listening.
    std::function<EventSubscription(std::function<void(SkuId sku)> awarded)> SubscribeItemAwarded;
};

} // namespace Corvella::Tillora
