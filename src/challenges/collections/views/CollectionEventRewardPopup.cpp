/*
 * Presents milestone rewards as a chain of popups, one for each reward. InDataFor prepares one
 * record per milestone, Start opens with the first and queues the rest in a shared chain, and each
 * closing popup either hands over the next action or ends the chain. Inside a popup, timed
 * callbacks on later_ lead from one phase to the next: the cards fly in, those with only
 * duplicates turn, Collect appears, the cards leave, the popup closes. cards_, turned_ and the
 * reward's lists share one index. Skip jumps to the closing and also drops the milestones still
 * queued.
 */
#include "challenges/collections/views/CollectionEventRewardPopup.h"
#include "challenges/collections/views/CollectionRewardFlyItem.h"

#include "ui/popups/framework/PopupLayouts.h"

#include "ui/widgets/AnimationsUtils.h"

#include <algorithm>

namespace Corvella::Tillora {

namespace {

using Parts = CollectionsViewParts;

} // namespace

// Clears the data of one run but leaves the Next and End callbacks, so the same record can serve
// another chain.
void CollectionEventRewardChain::Reset() {
    Remaining.clear();
    SkipRewardQueue = false;
    RunDoubleCurrencyTutorial = false;
    ItemsStateBeforeRewards.clear();
}

std::vector<std::shared_ptr<CollectionEventRewardPopupInData>>
CollectionEventRewardChain::InDataFor(const std::shared_ptr<CollectionsCampaign>& collection,
                                      const std::vector<CollectionEventsReward>& rewards,
                                      const std::map<std::int32_t, std::int32_t>& before, std::int32_t firstNumber) {
    std::vector<std::shared_ptr<CollectionEventRewardPopupInData>> milestones;
    // A running count, so each popup sees the items as they were just before its own reward. With
    // a maximum of 5, 2 held and two rewards of 2, the popups start from 2 and 4, and the count
    // then stops at 5 instead of 6.
    std::map<std::int32_t, std::int32_t> states = before;
    for (const auto& reward : rewards) {
        auto data = std::make_shared<CollectionEventRewardPopupInData>();
        data->CollectionCampaign = collection;
        data->ItemsRewardData = reward;
        // Copied before the loop below adds this reward, or the popup would treat its own items as
        // already held.
        data->PreviousCampaignItemsStates = states;
        // The record is not yet in the list, so its size is the offset: from firstNumber 3 the
        // titles are "Milestone 3", "Milestone 4".
        data->Title = "Milestone " + std::to_string(firstNumber + static_cast<std::int32_t>(milestones.size()));
        // The two lists are read in pairs, so the shorter one sets the limit.
        const std::size_t n = std::min(reward.CollectableItems.size(), reward.AddedItemsAmounts.size());
        for (std::size_t at = 0; at < n; ++at) {
            if (const CollectionsAlbumItem* item = reward.CollectableItems[at]) {
                // An item absent from the map starts at 0 here.
                auto& count = states[item->Id()];
                count = std::min(item->MaxProgress(), count + reward.AddedItemsAmounts[at]);
            }
        }
        milestones.push_back(std::move(data));
    }
    return milestones;
}

// The base takes a copy of the funnel and is initialized before the members, so moving it into
// funnel_ afterwards is in order.
CollectionEventRewardPopupAction::CollectionEventRewardPopupAction(
    std::shared_ptr<CollectionEventRewardPopupInData> data, std::shared_ptr<CollectionEventRewardChain> chain,
    FunnelPtr funnel)
    : PopupAction(Popups::PopupID::collection_event_reward_popup, std::move(data), nullptr, funnel, false),
      chain_(std::move(chain)), funnel_(std::move(funnel)) {}

std::shared_ptr<CollectionEventRewardPopupAction>
CollectionEventRewardPopupAction::Start(std::shared_ptr<CollectionEventRewardChain> chain,
                                        std::vector<std::shared_ptr<CollectionEventRewardPopupInData>> milestones,
                                        FunnelPtr funnel) {
    // The caller gets null when there is nothing to show, and End is not called in that case.
    if (!chain || milestones.empty()) {
        return nullptr;
    }
    chain->Remaining.assign(milestones.begin() + 1, milestones.end());
    // A skip left from an earlier run would otherwise end this one after its first popup.
    chain->SkipRewardQueue = false;
    return std::make_shared<CollectionEventRewardPopupAction>(milestones.front(), std::move(chain), std::move(funnel));
}

void CollectionEventRewardPopupAction::OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) {
    PopupAction::OnPopupClosed(cancelled, outData);
    const auto out = std::dynamic_pointer_cast<CollectionEventRewardPopupOutData>(outData);
    // Only a close that carries this popup's out-data moves the chain on or ends it.
    if (!out || !chain_) {
        return;
    }
    if (out->Skipped) {
        chain_->SkipRewardQueue = true;
    }
    if (!chain_->Remaining.empty() && !chain_->SkipRewardQueue) {
        auto next = chain_->Remaining.front();
        chain_->Remaining.pop_front();
        // The next action is handed to the callback, not opened here; it shares the same chain and
        // funnel.
        if (chain_->Next) {
            chain_->Next(std::make_shared<CollectionEventRewardPopupAction>(std::move(next), chain_, funnel_));
        }
        return;
    }
    // The chain ends here: its record starts over for the next one.
    const bool tutorial = chain_->RunDoubleCurrencyTutorial;
    // Taken out before Reset clears it. Reset in turn runs before End, so a chain that End starts
    // on the same record is not wiped.
    auto before = chain_->ItemsStateBeforeRewards;
    chain_->Reset();
    // Without a collection there is nothing to report, so End is not called.
    if (out->Campaign && chain_->End) {
        chain_->End(out->Campaign, tutorial, std::move(before));
    }
}

float CollectionEventRewardPopup::FlyOutSeconds(std::size_t cards) {
    // Grows in proportion to the cards: none give 0, and three give 0.9 s plus 0.9 ×
    // FlyDelayIncrement.
    const auto n = static_cast<float>(cards);
    return (FlyDelayIncrement * n + n) * 0.3f;
}

void CollectionEventRewardPopup::WireOnce() {
    // A popup can be shown more than once; wiring the buttons again would run each handler twice
    // per press.
    if (wiredOnce_) {
        return;
    }
    wiredOnce_ = true;
    Engine::ObjectPtr<CollectionEventRewardPopup> self(this);
    wired_.push_back(Parts::OnClick(Root(), "Window/Collect", [self] {
        if (CollectionEventRewardPopup* popup = self.Get()) {
            popup->ClaimReward();
        }
    }));
    wired_.push_back(Parts::OnClick(Root(), "Window/Skip", [self] {
        if (CollectionEventRewardPopup* popup = self.Get()) {
            popup->SkipRewardAnimation();
        }
    }));
}

void CollectionEventRewardPopup::OnShowing(std::shared_ptr<CollectionEventRewardPopupInData> inData,
                                           std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, std::move(completionAware));
    WireOnce();
    // Callbacks from an earlier showing go first, because they work on the lists that are emptied
    // next.
    later_.StopAll();
    for (Engine::GameObject* card : cards_) {
        Engine::GameObject::Destroy(card);
    }
    cards_.clear();
    turned_.clear();
    revealed_.clear();
    closing_ = false;
    skipped_ = false;
    data_ = inData;
    Parts::SetShown(Root(), "Window/Collect", false);
    Parts::SetShown(Root(), "Window/TapText", false);
    Parts::SetShown(Root(), "Window/Skip", true);
    // These cases skip the card phases and go straight to a close, which still carries the
    // collection when there is one.
    if (!inData || !inData->CollectionCampaign || inData->ItemsRewardData.CollectableItems.empty()) {
        if (services_ && services_->Logger) {
            services_->Logger->LogWarning("The milestone reward popup has {What} to show and closes",
                                          !inData                       ? "no record"
                                          : !inData->CollectionCampaign ? "no collection"
                                                                        : "no items");
        }
        // Whatever the milestone paid is already in the inventory: the chain goes on to its end.
        later_.Later(*this, 0, [](CollectionEventRewardPopup& popup) { popup.Close(); });
        return;
    }
    Parts::SetText(Root(), "Window/Title", inData->Title);
    Engine::GameObject* container = Parts::Find(Root(), "Window/Cards");
    Engine::GameObject* prototype = Parts::Find(Root(), "Window/CardTemplate");
    const auto& reward = inData->ItemsRewardData;
    // The shortest of the three lists sets the number of cards, so FlyItems can index all three by
    // card without further checks.
    const std::size_t n =
        std::min({reward.CollectableItems.size(), reward.AddedItemsAmounts.size(), reward.DuplicatesCount.size()});
    // Without a container or a template there are no cards, but the phases still run and Collect
    // still appears.
    if (container != nullptr && prototype != nullptr) {
        for (std::size_t at = 0; at < n; ++at) {
            Engine::GameObject* card = Engine::GameObject::Instantiate(*prototype, container);
            card->SetName("Card" + std::to_string(at));
            // Hidden until its turn in FlyItems.
            card->SetActive(false);
            cards_.push_back(card);
            turned_.push_back(false);
        }
    }
    // The clip length is given in frames, so it is divided by the frame rate to get seconds.
    later_.Later(*this, InClipFrames / FrameRate, [](CollectionEventRewardPopup& popup) { popup.FlyItems(); });
}

void CollectionEventRewardPopup::FlyItems() {
    const auto& reward = data_->ItemsRewardData;
    for (std::size_t at = 0; at < cards_.size(); ++at) {
        const CollectionsAlbumItem* item = reward.CollectableItems[at];
        // The card of a missing item stays hidden and is not turned later.
        if (item == nullptr) {
            continue;
        }
        const std::int32_t added = reward.AddedItemsAmounts[at];
        const std::int32_t duplicates = reward.DuplicatesCount[at];
        const auto before = data_->PreviousCampaignItemsStates.find(item->Id());
        // New means listed with a count of 0; an item missing from the earlier states does not
        // count as new.
        const bool isNew = before != data_->PreviousCampaignItemsStates.end() && before->second == 0;
        const bool golden = item->IsGolden();
        const std::int32_t value = services_ && services_->DuplicateCurrency ? services_->DuplicateCurrency(golden) : 0;
        Engine::GameObject* card = cards_[at];
        const auto data = CollectionRewardFlyItem::SetupItemData(*card, added, golden, duplicates, value, isNew);
        // The cards with new copies and duplicates show their currency as they come; the others at the reveal.
        turned_[at] = data.HasDuplicate() && !data.ReceivedItemsAndDuplicateCurrency;
        // The card may be destroyed by another showing before its delay is over, so it is held
        // through a checked pointer.
        Engine::ObjectPtr<Engine::GameObject> held(card);
        later_.Later(*this, FlyDelayIncrement * static_cast<float>(at), [held, data](CollectionEventRewardPopup&) {
            if (Engine::GameObject* flying = held.Get()) {
                flying->SetActive(true);
                // Starts from nothing, so the card does not flash at full size before it grows.
                CollectionsViewParts::SetScale(flying, 0);
                Widgets::AnimationsUtils::PlayScalarShow(*flying->GetTransform(), FlySeconds, 1.0f);
                if (data.ReceivedItemsAndDuplicateCurrency) {
                    CollectionRewardFlyItem::PlayMultiplierAnimation(*flying, data);
                }
            }
        });
    }
    // The reveal waits for one delay per card and a further second.
    later_.Later(*this, static_cast<float>(cards_.size()) * FlyDelayIncrement + 1.0f,
                 [](CollectionEventRewardPopup& popup) { popup.Reveal(); });
}

// Turns the marked cards one after another. With two of them the turns start at 0 and at
// RevealWaitSeconds, and Collect comes EndRewardClipSeconds after twice that wait; with none, only
// the last part remains.
void CollectionEventRewardPopup::Reveal() {
    float wait = 0;
    for (std::size_t at = 0; at < cards_.size(); ++at) {
        if (!turned_[at]) {
            continue;
        }
        revealed_.push_back(at);
        Engine::ObjectPtr<Engine::GameObject> held(cards_[at]);
        later_.Later(*this, wait, [held](CollectionEventRewardPopup&) {
            if (Engine::GameObject* card = held.Get()) {
                // A card whose copies were all duplicates (no new copy among them) turns into its currency.
                CollectionRewardFlyItem::Data turned;
                turned.DuplicatesCount = 1;
                turned.ReceivedItemsAndDuplicateCurrency = false;
                CollectionRewardFlyItem::PlayMultiplierAnimation(*card, turned);
            }
        });
        wait += RevealWaitSeconds;
    }
    later_.Later(*this, wait + EndRewardClipSeconds, [](CollectionEventRewardPopup& popup) {
        Parts::SetShown(popup.Root(), "Window/TapText", true);
        Parts::SetShown(popup.Root(), "Window/Collect", true);
        Parts::SetShown(popup.Root(), "Window/Skip", false);
    });
}

void CollectionEventRewardPopup::ClaimReward() {
    // A second press, or one after a skip, must not schedule another close.
    if (closing_) {
        return;
    }
    closing_ = true;
    Parts::SetShown(Root(), "Window/Collect", false);
    // Skip comes back so that the leaving of the cards can be cut short too.
    Parts::SetShown(Root(), "Window/Skip", true);
    Parts::SetShown(Root(), "Window/TapText", false);
    const float flyOut = FlyOutSeconds(cards_.size());
    for (std::size_t at = 0; at < cards_.size(); ++at) {
        Engine::ObjectPtr<Engine::GameObject> held(cards_[at]);
        // The first card leaves after 40/60, about 0.67 s, and each further one FlyDelayIncrement
        // later.
        later_.Later(*this, 40.0f / 60.0f + FlyDelayIncrement * static_cast<float>(at),
                     [held](CollectionEventRewardPopup&) {
                         if (Engine::GameObject* card = held.Get()) {
                             Widgets::AnimationsUtils::PlayScalarHide(*card->GetTransform(), FlySeconds);
                         }
                     });
    }
    later_.Later(*this, flyOut + 1.3f + OutClipSeconds, [](CollectionEventRewardPopup& popup) { popup.Close(); });
}

void CollectionEventRewardPopup::SkipRewardAnimation() {
    // Tests skipped_ and not closing_, so a skip still works after Collect was pressed.
    if (skipped_) {
        return;
    }
    skipped_ = true;
    Parts::SetShown(Root(), "Window/Skip", false);
    // The reveal, whether pending or running, ends here: only the closing remains.
    later_.StopAll();
    // Keeps a late press on Collect from starting the slower closing as well.
    closing_ = true;
    for (Engine::GameObject* card : cards_) {
        CollectionRewardFlyItem::Stop(*card);
        // The cards vanish at once instead of shrinking one by one.
        CollectionsViewParts::SetScale(card, 0);
    }
    later_.Later(*this, OutClipSeconds, [](CollectionEventRewardPopup& popup) { popup.Close(); });
}

void CollectionEventRewardPopup::Close() {
    // Out-data is made even when there was no record, because the chain's action ignores a close
    // without it.
    auto out = std::make_shared<CollectionEventRewardPopupOutData>();
    out->Campaign = data_ ? data_->CollectionCampaign : nullptr;
    out->Skipped = skipped_;
    Hide(true, out, nullptr);
}

void CollectionEventRewardPopup::OnHiding() {
    // No timed step may run on a popup that is already hiding.
    later_.StopAll();
    // A reveal under way ends with the popup.
    for (Engine::GameObject* card : cards_) {
        CollectionRewardFlyItem::Stop(*card);
    }
    GenericPopup::OnHiding();
}

void CollectionEventRewardPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader,
                                                std::shared_ptr<const CollectionEventRewardPopupServices> services) {
    // The callback keeps the services alive and gives the same set to each popup it sets up.
    Popups::PopupLayouts::Register<CollectionEventRewardPopup>(
        loader, "CollectionEventRewardPopup",
        [services](CollectionEventRewardPopup& popup, Engine::GameObject&, const nlohmann::json&,
                   const Popups::PopupLayouts::Later&) { popup.SetServices(services); });
}

} // namespace Corvella::Tillora
