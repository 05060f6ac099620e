#pragma once

// The design points steps of the choices popup, on a component of the popup's object: filling the bar when
// the popup opens with a campaign, the milestone markers, the preview of a tapped choice, awarding a choice's
// design item at commit, the animated progress with its milestone rewards and the final reward, and points
// bought in offers while the popup is open. The popup owns the tiles and calls these steps; each routine runs
// on this component and the popup waits for the handle it gets back. Without a feature, a campaign or an
// initialised feature, nothing here shows and the popup works without the bar. Main thread only.

#include "tasks/choices/DesignPointsGift.h"
#include "tasks/choices/DesignPointsInfo.h"
#include "tasks/choices/DesignPointsInfoView.h"
#include "tasks/choices/DesignPointsPointer.h"
#include "tasks/choices/DesignPointsProgressView.h"
#include "tasks/choices/DesignPointsTimerView.h"

#include "framework/app/IMessenger.h"
#include "framework/common/Funnel.h"
#include "placements/PlacementCollection.h"
#include "platform/engine/Behaviour.h"
#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"
#include "rewards/DesignPointsFeature.h"
#include "store/actions/SkuBundleRewardAction.h"
#include "tasks/model/ChoiceInfo.h"
#include "tasks/rules/ChoiceSelectionMode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

namespace Corvella::Tillora {

// What the steps reach outside the popup; any of them may be absent (that part is skipped).
struct ChoicesDesignPointsServices {
    std::shared_ptr<DesignPointsFeature> feature;
    // Raises "DesignPointsMilestoneReached"; the reward actions run on its immediate queues.
    std::shared_ptr<PlacementCollection> placements;
    // Gets DesignPointsBarCompletedMessage.
    std::shared_ptr<IMessenger> messenger;
};

class ChoicesPopupDesignPoints : public Engine::Behaviour {
public:
    static constexpr const char* MilestoneReachedPlacement = "DesignPointsMilestoneReached";
    // From the popup's opening to the markers.
    static constexpr float FillDelay = 0.75f;

    ChoicesPopupDesignPoints() = default;
    ChoicesPopupDesignPoints(const ChoicesPopupDesignPoints& other);

    // The bar's views; each is taken from this object when left empty.
    Engine::ObjectPtr<DesignPointsInfoView> _infoView;
    Engine::ObjectPtr<DesignPointsTimerView> _timerView;
    Engine::ObjectPtr<DesignPointsProgressView> _progressView;
    Engine::ObjectPtr<DesignPointsPointer> _pointer;
    Engine::ObjectPtr<DesignPointsGift> _pointsGift;

    void SetServices(ChoicesDesignPointsServices services) { services_ = std::move(services); }
    const ChoicesDesignPointsServices& Services() const noexcept { return services_; }

    // A new showing: forgets the earlier showing's markers, counts and routines, then, with a campaign in the
    // in-data, starts the opening routine. A null campaign: the popup has no design points.
    Engine::Coroutine Open(std::shared_ptr<const DesignPointsCampaign> inDataCampaign,
                           std::shared_ptr<const Funnel> funnel);
    // The popup hides: routines and ticking stop, markers go.
    void Close();

    // The steps, as the popup's flow names them.
    Engine::Routine EnableDesignPointsViewRoutine();
    void EnableDesignPointsView();
    void SetupDesignPointsGifts();
    ProgressGiftState GetGiftState(std::int32_t pointsForGift, DesignPointsRewardGiftType type) const;
    // The preview of a tapped tile whose choice has design points info.
    void ApplyDesignPoints(const DesignPointsInfo& info, const ChoiceInfo& choice, ChoiceSelectionMode mode);
    // Awards the selected choice's item at commit (only for an active info) and animates the bar.
    Engine::Coroutine AddDesignPoints(std::shared_ptr<const DesignPointsInfo> info, const ChoiceInfo& choice,
                                      ChoiceSelectionMode mode);
    // The same for a caller that is not a routine: `done` runs once when the award has ended (at once when there
    // is nothing to award; not at all when the bar goes away or closes first).
    void AddDesignPointsThen(std::shared_ptr<const DesignPointsInfo> info, const ChoiceInfo& choice,
                             ChoiceSelectionMode mode, std::function<void()> done);
    // Animates the bar to the feature's progress, granting on the way each milestone `points` has reached and
    // the feature's record does not hold as paid: a milestone is reached when the points are at least
    // PointsForPercents of its percent (DesignPointsCampaign::IsReached), the rule its marker follows too. The
    // final gift is paid before the bar empties.
    Engine::Coroutine UpdateProgress(std::int32_t points);
    Engine::Coroutine UpdateProgressFromOffers();
    // Shows the bundle and ends when it has closed; an empty bundle ends at once.
    Engine::Coroutine WaitForRewardAction(std::shared_ptr<const SkuBundle> bundle,
                                          std::shared_ptr<const Funnel> funnel);
    // The inventory's item-awarded event while the popup shows: design points bought elsewhere.
    void OnItemAwarded(SkuId sku);

    std::int32_t DesignPointsCount() const noexcept { return designPointsCount_; }
    bool IsFinalGiftClaimed() const noexcept { return isFinalGiftClaimed_; }
    const std::shared_ptr<const DesignPointsCampaign>& InDataCampaign() const noexcept { return inDataCampaign_; }

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Routine AddDesignPointsRoutine(std::shared_ptr<const DesignPointsInfo> info, std::int32_t choiceId,
                                           std::int32_t cost, bool isRechoice);
    Engine::Routine UpdateProgressRoutine(std::int32_t points);
    Engine::Routine UpdateProgressFromOffersRoutine();
    Engine::Routine WaitForRewardRoutine(std::shared_ptr<const SkuBundle> bundle, std::shared_ptr<const Funnel> funnel);
    bool HasRunningCampaign() const;
    // The feature's record says the milestone of `percents` was paid in this period.
    bool IsPaid(std::int32_t percents) const;
    // A marker's state: with the feature's record of paid milestones, claimed once paid; without it, claimed when
    // the points at the opening reach it.
    ProgressGiftState MarkerState(const DesignPointsReward& reward, std::int32_t needed) const;
    void RaiseMilestoneReached();

    ChoicesDesignPointsServices services_;
    std::shared_ptr<const DesignPointsCampaign> inDataCampaign_;
    std::shared_ptr<const Funnel> funnel_;
    std::int32_t designPointsCount_ = 0;
    bool isFinalGiftClaimed_ = false;
    // Milestones claimed in this period: never animated or granted twice, also before their markers exist.
    std::set<std::int32_t> claimedPercents_;
};

} // namespace Corvella::Tillora
