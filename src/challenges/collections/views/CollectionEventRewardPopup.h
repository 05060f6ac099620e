#pragma once

// A collection event's milestone rewards ("collection_event_reward_popup"), one milestone a popup: the items fly
// onto their cards one after another, each card telling the copies that arrived, whether the item is new to the
// album and the duplicate currency its duplicates earned; then the reveal of the duplicates, and "Collect" sends
// the cards off and closes, or "Skip" closes at once and drops the milestones still to show. Everything was paid
// before the first popup (`CollectionEventRewardsStep`): the popups present only, so closing one, or a kill while
// it shows, neither loses nor repeats anything.
//
// The chain's record (`CollectionEventRewardChain`: the milestones still to show, the skip, whether the
// duplicate-currency tutorial follows, the item states before the rewards) is one shared object the installer
// owns; the chain's end resets it. After the last popup, or a skip: the album with the tutorial when duplicates were
// earned and the tutorial is still due, else the event's collection.
//
// Parts by name, below Window: Title, Cards (the grid), CardTemplate (Count, New, Duplicate with Regular and Golden,
// DuplicateText), TapText, Collect, Skip.

#include "challenges/collections/CollectionEventsFeature.h"
#include "challenges/collections/CollectionsFeature.h"
#include "challenges/collections/views/CollectionsViewParts.h"

#include "ui/popups/IPopupData.h"
#include "ui/popups/actions/PopupAction.h"
#include "ui/popups/framework/GenericPopup.h"

#include "framework/logging/ILogger.h"
#include "platform/ui/UILayoutLoader.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class CollectionEventRewardPopupInData final : public Popups::IPopupData {
public:
    std::shared_ptr<CollectionsCampaign> CollectionCampaign;
    CollectionEventsReward ItemsRewardData;
    // Item id → collected count before this milestone.
    std::map<std::int32_t, std::int32_t> PreviousCampaignItemsStates;
    std::string Title;
};

class CollectionEventRewardPopupOutData final : public Popups::IPopupData {
public:
    std::shared_ptr<CollectionsCampaign> Campaign;
    // The player skipped: the milestones still to show are dropped.
    bool Skipped = false;
};

// The chain's shared record.
struct CollectionEventRewardChain {
    std::deque<std::shared_ptr<CollectionEventRewardPopupInData>> Remaining;
    bool SkipRewardQueue = false;
    bool RunDoubleCurrencyTutorial = false;
    std::map<std::int32_t, std::int32_t> ItemsStateBeforeRewards;
    // What follows the chain, given the collection and whether the album's tutorial is due.
    std::function<void(std::shared_ptr<CollectionsCampaign>, bool tutorial,
                       std::map<std::int32_t, std::int32_t> itemsBefore)>
        End;
    // Queues the next popup of the chain.
    std::function<void(std::shared_ptr<Popups::PopupAction>)> Next;

    void Reset();
    // The in-data of each milestone collected ("Milestone n" from `firstNumber`): its item states rebuilt from the
    // states before all of them.
    static std::vector<std::shared_ptr<CollectionEventRewardPopupInData>>
    InDataFor(const std::shared_ptr<CollectionsCampaign>& collection,
              const std::vector<CollectionEventsReward>& rewards, const std::map<std::int32_t, std::int32_t>& before,
              std::int32_t firstNumber);
};

class CollectionEventRewardPopupAction final : public Popups::PopupAction {
public:
    CollectionEventRewardPopupAction(std::shared_ptr<CollectionEventRewardPopupInData> data,
                                     std::shared_ptr<CollectionEventRewardChain> chain, FunnelPtr funnel);

    // Starts a chain over the milestones collected; none when there is nothing to show.
    static std::shared_ptr<CollectionEventRewardPopupAction>
    Start(std::shared_ptr<CollectionEventRewardChain> chain,
          std::vector<std::shared_ptr<CollectionEventRewardPopupInData>> milestones, FunnelPtr funnel);

protected:
    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override;

private:
    std::shared_ptr<CollectionEventRewardChain> chain_;
    FunnelPtr funnel_;
};

struct CollectionEventRewardPopupServices {
    // The duplicate currency of one duplicate, regular or golden.
    std::function<std::int32_t(bool golden)> DuplicateCurrency;
    std::shared_ptr<Logging::ILogger> Logger;
};

class CollectionEventRewardPopup final
    : public Popups::GenericPopup<CollectionEventRewardPopupInData, CollectionEventRewardPopupOutData> {
public:
    static constexpr float InClipFrames = 35;
    static constexpr float FrameRate = 60;
    static constexpr float FlyDelayIncrement = 0.2f;
    static constexpr float FlySeconds = 0.5f;
    static constexpr float RevealWaitSeconds = 0.5f;
    static constexpr float EndRewardClipSeconds = 0.5f;
    static constexpr float OutClipSeconds = 0.25f;

    CollectionEventRewardPopup() = default;
    CollectionEventRewardPopup(const CollectionEventRewardPopup& other)
        : GenericPopup(other), services_(other.services_) {}

    static constexpr const char* Layout = "collection_event_reward_popup";
    static void RegisterLayout(Engine::UI::UILayoutLoader& loader,
                               std::shared_ptr<const CollectionEventRewardPopupServices> services);
    void SetServices(std::shared_ptr<const CollectionEventRewardPopupServices> services) {
        services_ = std::move(services);
    }

    const std::vector<Engine::GameObject*>& Cards() const noexcept { return cards_; }
    // The cards the reveal turned, in order.
    const std::vector<std::size_t>& Revealed() const noexcept { return revealed_; }
    // T = (increment × n + n) × 0.3 s for n cards.
    static float FlyOutSeconds(std::size_t cards);

    void ClaimReward();
    void SkipRewardAnimation();

protected:
    void OnShowing(std::shared_ptr<CollectionEventRewardPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;

private:
    Engine::GameObject* Root() const { return GetGameObject(); }
    void WireOnce();
    void FlyItems();
    void Reveal();
    void Close();

    std::shared_ptr<const CollectionEventRewardPopupServices> services_;
    CollectionsDelayedCalls<CollectionEventRewardPopup> later_;
    std::shared_ptr<CollectionEventRewardPopupInData> data_;
    std::vector<Engine::GameObject*> cards_;
    std::vector<bool> turned_;
    std::vector<std::size_t> revealed_;
    std::vector<EventSubscription> wired_;
    bool wiredOnce_ = false;
    bool closing_ = false;
    bool skipped_ = false;
};

} // namespace Corvella::Tillora
