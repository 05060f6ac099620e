/*
 * Turns configured campaigns into time-limited offers, picks one when a game event fires, and
 * grants the purchase of its option. Initialization fills the campaign list, then the fetch resets
 * the trigger counters and rebuilds the saved group states on top of that list, so campaigns have
 * to exist before a restore can find them. A trigger walks the matching campaigns against the
 * shared map of group states, and a start replaces the group's entry and is written out at once. A
 * purchase finds its states in the same map by option id, so selection, purchase and saving depend
 * on that map staying keyed by group.
 */
#include "store/features/PersonalOfferFeature.h"

#include "features/framework/UrlResolver.h"
#include "features/segments/SegmentExtensions.h"
#include "player/record/IPlayer.h"
#include "player/record/SkuTransactionContext.h"
#include "player/record/SkuTransactionFlags.h"
#include "player/skus/SkuBundle.h"
#include "player/state/Player2.h"
#include "store/pages/PaymentPageOption.h"

#include "framework/common/DateTimeUtility.h"

#include <array>
#include <vector>

namespace Corvella::Tillora {

namespace {

using OneChange = Player2::ChangedScope;

// The triggers that get impression counters. Selection still works for a trigger missing from this
// list, but with no counters a newly started offer is returned at once, and an offer that is
// already active is not returned again.
constexpr std::array AllTriggers{
    PersonalOfferTrigger::Login,
    PersonalOfferTrigger::OutOfCoins,
    PersonalOfferTrigger::TrailOutOfSpins,
    PersonalOfferTrigger::StoreClose,
    PersonalOfferTrigger::LevelCompleted,
    PersonalOfferTrigger::TaskCompleted,
    PersonalOfferTrigger::TrailProgressPercent,
    PersonalOfferTrigger::TrailChestReached,
    PersonalOfferTrigger::TrailFinalChestReached,
    PersonalOfferTrigger::OutOfBoosters,
    PersonalOfferTrigger::InterstitialAdsClosed,
    PersonalOfferTrigger::GaeClosed,
    PersonalOfferTrigger::QuestClosed,
    PersonalOfferTrigger::WofSpinned,
    PersonalOfferTrigger::PiggyFilled,
    PersonalOfferTrigger::AfterPurchase,
};

std::string TriggerName(PersonalOfferTrigger trigger) {
    return PersonalOffer::TriggerName(trigger);
}

std::string UtcText(UtcTime time) {
    return std::to_string(DateTimeUtility::ToUnixTimestamp(time));
}

// Saved seconds as a time: 0 or less (or out of the clock's range) is the earliest time.
UtcTime SavedTime(std::int64_t seconds) {
    return seconds > 0 ? DateTimeUtility::FromUnixTimestamp(seconds, UtcTime::min()) : UtcTime::min();
}

// The inverse of SavedTime: the earliest time goes out as 0 and 0 comes back as the earliest time,
// so an unset time survives a save and a load. Any other time is written as its Unix timestamp.
std::int64_t SavedSeconds(UtcTime time) {
    return time == UtcTime::min() ? 0 : DateTimeUtility::ToUnixTimestamp(time);
}

} // namespace

// The serialization key is also the one WriteStateNow stores the state under, so changing it would
// leave states saved under the old key unread.
Features::FeatureOptions PersonalOfferFeature::DefaultOptions() {
    Features::FeatureOptions options;
    options.Tag = FeatureTag;
    options.AnalyticsTag = FeatureTag;
    options.SerializationKey = FeatureTag;
    options.Required = true;
    options.PaymentPageId = PaymentPage;
    return options;
}

PersonalOfferFeature::PersonalOfferFeature(std::shared_ptr<Features::IFeatureContext> context,
                                           const Features::FeatureOptions& options, PersonalOfferServices services,
                                           std::shared_ptr<IPersonalOfferAnalytics> analytics)
    : CampaignListFeature(std::move(context), &options, UpdateIntervalMs), services_(std::move(services)),
      analytics_(std::move(analytics)) {
    // The counters are created here once and the map gains no entries afterwards; a fetch resets
    // them in place.
    for (const PersonalOfferTrigger trigger : AllTriggers) {
        triggerStates_.emplace(trigger, PersonalOfferTriggerState(trigger));
    }
}

// --- the framework's hooks

bool PersonalOfferFeature::UpdateEnabled(const Segments::ISegmentQuery& query) {
    // With a single segment in the array, the And test is plain membership. The base class's own
    // conditions are checked first and have to hold as well.
    const std::array<std::int32_t, 1> segment{FeatureSegment};
    return CampaignListFeature::UpdateEnabled(query) &&
           Segments::SegmentExtensions::Contains(query, segment, Segments::LogicGate::And);
}

Task<> PersonalOfferFeature::InitializeWithConfigAsync(std::shared_ptr<PersonalOfferConfig> config,
                                                       CancellationToken token) {
    // Campaigns are built only after the payment pages are read; without the callback the wait is
    // skipped.
    if (services_.WaitPaymentPages) {
        Task<> pages = services_.WaitPaymentPages(token);
        co_await pages;
    }
    if (!config || !config->c) {
        co_return;
    }
    // One timestamp serves the whole loop, so all records are judged against the same moment.
    const std::int64_t now = DateTimeUtility::ToUnixTimestamp(Now());
    for (const auto& record : *config->c) {
        if (!record) {
            continue;
        }
        OfferPtr existing;
        // The first registered record of an id wins. Only registered ones count: if the first
        // record with id 7 has expired and was skipped, a second record with id 7 is still
        // accepted.
        if (Campaigns().TryGetCampaign(record->id, existing)) {
            Logger()->LogWarning("[{0}] Duplicate PO identifier {1}", Tag(), record->id);
            continue;
        }
        // An end time of 0 means no end. The comparison is strict: with now at 1000, a record
        // ending at 1000 is kept and one ending at 999 is dropped. A record without a trigger
        // could answer no event, so it is dropped too.
        if ((record->et != 0 && record->et < now) || record->tr == PersonalOfferTrigger::None) {
            continue;
        }
        OfferPtr offer;
        Guard("CreateCampaign", [&] { offer = CreateCampaign(*record); });
        // The pointer is still null if creation did not finish, and then only this record is left
        // out while the loop goes on.
        if (offer) {
            Campaigns().TryAdd(offer);
        }
    }
}

PersonalOfferFeature::OfferPtr PersonalOfferFeature::CreateCampaign(const PersonalOfferCampaignDto& record) {
    // The configured folder may be a path of the content server ("{BASE_URL}/..." read without its base): put
    // after the content address, as the other features' pictures are.
    const std::string folder = Features::UrlResolver::ResolveRelative(
        ContentUrlResolver().get(), services_.ImagesFolder ? services_.ImagesFolder() : std::string());
    // Read when the offer is created and handed to it, as the folder is; without the callback the
    // offer counts as not degraded.
    const bool degraded = services_.IsDegraded && services_.IsDegraded();
    return std::make_shared<PersonalOffer>(*this, Player(), record, folder, degraded);
}

// The base fetch is awaited before anything here runs. Counters start afresh with each fetch,
// since impressions are not part of the saved state. Prewarming does not depend on saved state, so
// it runs even when there is none.
Task<> PersonalOfferFeature::FetchWithStateAsync(std::shared_ptr<PersonalOfferFeatureState> state,
                                                 CancellationToken token) {
    Task<> reset = CampaignListFeature::FetchWithStateAsync(state, token);
    co_await reset;
    for (auto& [trigger, counters] : triggerStates_) {
        counters.Reset();
    }
    Guard("PrewarmImages", [&] { PrewarmImages(); });
    if (state) {
        Guard("Restore", [&] { Restore(*state); });
    }
}

void PersonalOfferFeature::PrewarmImages() {
    if (!services_.StartPrewarm) {
        return;
    }
    // Only offers that are in their time window now and can activate are prewarmed. The image id
    // is built from the offer's id, for example "personal_offer_12" for offer 12.
    for (const auto& offer : Campaigns().Filter(Now())) {
        if (offer->CanActivate()) {
            services_.StartPrewarm("personal_offer_" + std::to_string(offer->Id()), offer->ImageUrl());
        }
    }
}

void PersonalOfferFeature::Restore(PersonalOfferFeatureState& state) {
    if (state.TryConvertFromLegacy()) {
        Logger()->LogInformation("[" + Tag() + "] State is loaded from the legacy save.");
    }
    // Copied after the conversion, so that it holds the state as converted. The offer list is
    // cleared from the copy because GetSerializableState rebuilds it from the live states on every
    // save.
    legacy_ = state;
    legacy_.pos.reset();
    if (!state.pos) {
        return;
    }
    const UtcTime now = Now();
    for (const PersonalOfferStateDto& entry : *state.pos) {
        OfferPtr offer;
        // A saved offer that is no longer among the campaigns is dropped without a log line, and
        // its group starts out free.
        if (!Campaigns().TryGetCampaign(entry.po, offer)) {
            continue;
        }
        PersonalOffer::OptionPtr option = GetPaymentOption(entry.ppo);
        if (!option && services_.FindOptionById) {
            option = services_.FindOptionById(entry.ppo);
        }
        if (!option) {
            Logger()->LogWarning("[{0}] Payment option {1} is not available (offer {2})", Tag(), entry.ppo, entry.po);
            continue;
        }
        const UtcTime next = SavedTime(entry.nt);
        // An entry whose cooldown is over no longer blocks anything, so it is dropped, unless the
        // offer is in mode Once: that state has to stay, or the offer could start again after a
        // restart. With now at 5000, a repeating offer with next time 5000 is dropped and one with
        // 5001 is kept.
        if (!(now < next) && offer->RepeatMode() != PersonalOfferRepeatMode::Once) {
            continue;
        }
        // The first saved entry of a group wins, so the order of the saved list decides between
        // two entries of one group.
        if (states_.count(offer->GroupId()) != 0) {
            Logger()->LogWarning("[{0}] Group {1} already has active PO; {2} will be ignored", Tag(), offer->GroupId(),
                                 entry.po);
            continue;
        }
        states_.emplace(offer->GroupId(),
                        PersonalOfferState(offer, std::move(option), SavedTime(entry.st), next, entry.b, entry.s));
    }
}

// Returns null while no group has a state. Otherwise it starts from the kept legacy fields and
// adds one entry per group, in ascending group order because the map is sorted. A missing offer or
// option is written as id 0.
std::shared_ptr<PersonalOfferFeatureState> PersonalOfferFeature::GetSerializableState() {
    if (states_.empty()) {
        return nullptr;
    }
    auto state = std::make_shared<PersonalOfferFeatureState>(legacy_);
    state->v = PersonalOfferFeatureState::FormatVersion;
    state->pos.emplace();
    state->pos->reserve(states_.size());
    for (const auto& [group, current] : states_) {
        state->pos->push_back(PersonalOfferStateDto{.po = current.Offer() ? current.Offer()->Id() : 0,
                                                    .ppo = current.PaymentOption() ? current.PaymentOption()->Id() : 0,
                                                    .st = SavedSeconds(current.StartTime()),
                                                    .nt = SavedSeconds(current.NextOfferTime()),
                                                    .b = current.IsBought(),
                                                    .s = current.IsAlreadyShowed()});
    }
    return state;
}

void PersonalOfferFeature::OnUpdate() {
    // The end time is cleared before the change is raised, so one started offer causes one change
    // here and not one on every later update.
    if (timerEnd_ && Now() >= *timerEnd_) {
        timerEnd_.reset();
        SetChanged();
    }
}

// --- lookups

PersonalOffer::OptionPtr PersonalOfferFeature::GetPaymentOption(std::int32_t ppoId) const {
    return services_.FindOption ? services_.FindOption(ppoId) : nullptr;
}

const PersonalOfferTriggerState* PersonalOfferFeature::TriggerState(PersonalOfferTrigger trigger) const {
    const auto found = triggerStates_.find(trigger);
    return found == triggerStates_.end() ? nullptr : &found->second;
}

// The state pointer refers to the entry inside the map. It stays valid when other groups are
// added, but a new start in the same group overwrites what it points to, so read it before
// triggering another selection.
PersonalOfferFeature::OfferPtr PersonalOfferFeature::GetActiveOffer(std::int32_t groupId,
                                                                    const PersonalOfferState*& state) const {
    const auto found = states_.find(groupId);
    state = found == states_.end() ? nullptr : &found->second;
    return state != nullptr ? state->Offer() : nullptr;
}

bool PersonalOfferFeature::TryGetActiveOffer(std::int32_t groupId, OfferPtr& offer) {
    offer.reset();
    if (!IsInitializedAndEnabled()) {
        return false;
    }
    const PersonalOfferState* state = nullptr;
    OfferPtr current = GetActiveOffer(groupId, state);
    // An inactive state may still sit in the map to hold its cooldown or its Once mark, so finding
    // an entry is not enough to call the offer current.
    if (state == nullptr || !state->IsActive()) {
        return false;
    }
    offer = std::move(current);
    return offer != nullptr;
}

bool PersonalOfferFeature::TryGetOffer(std::int32_t offerId, OfferPtr& offer) {
    offer.reset();
    if (!IsInitializedAndEnabled()) {
        return false;
    }
    OfferPtr found;
    if (!Campaigns().TryGetCampaign(offerId, found) || !found->CanActivate()) {
        return false;
    }
    offer = std::move(found);
    return true;
}

bool PersonalOfferFeature::IsOfferAvailable(std::int32_t id) {
    if (!IsInitializedAndEnabled()) {
        return false;
    }
    OfferPtr offer;
    // Id 0 means that no particular offer is asked for. If the named offer cannot activate, the
    // answer falls back to whether group 0 has an active offer.
    return (id != 0 && TryGetOffer(id, offer)) || TryGetActiveOffer(0, offer);
}

// --- selection

bool PersonalOfferFeature::TryGetOffer(PersonalOfferTrigger trigger, const std::shared_ptr<const Funnel>& funnel,
                                       OfferPtr& offer) {
    offer.reset();
    if (!IsInitializedAndEnabled()) {
        return false;
    }
    if (trigger == PersonalOfferTrigger::None) {
        Logger()->LogWarning("[" + Tag() + "] Invalid PO trigger None");
        return false;
    }
    // Also succeeds for an offer that was already active and is due again, so the created event
    // below is sent for each successful answer and not just for the first start.
    if (!TrySelectActivePo(trigger, offer)) {
        return false;
    }
    if (analytics_) {
        Guard("SendOfferCreated", [&] { analytics_->SendOfferCreated(*offer, funnel); });
    }
    return true;
}

bool PersonalOfferFeature::TryGetOffer(PersonalOfferTrigger trigger, const std::shared_ptr<const Funnel>& funnel,
                                       std::int32_t triggerArgument, OfferPtr& offer) {
    if (!TryGetOffer(trigger, funnel, offer)) {
        return false;
    }
    // The argument is compared only after the selection has run in full. If 50 is asked for and
    // the selected offer has 25, the caller gets false, yet the counter has been reset and the
    // created event sent.
    if (offer->TriggerArg() != triggerArgument) {
        offer.reset();
        return false;
    }
    return true;
}

// Walks the trigger's candidates in the order the campaign list returns them and stops at the
// first one that may be shown. For each candidate it needs an available option and then a free
// group, or an active state that belongs to this very candidate.
bool PersonalOfferFeature::TrySelectActivePo(PersonalOfferTrigger trigger, OfferPtr& offer) {
    const auto counters = triggerStates_.find(trigger);
    PersonalOfferTriggerState* triggerState = counters == triggerStates_.end() ? nullptr : &counters->second;
    // The impression is counted before candidates are looked up, so an event that finds no offer
    // still counts towards later ones.
    if (triggerState != nullptr) {
        triggerState->UpdateImpressionCounter();
    }
    const UtcTime now = Now();
    const auto candidates = Campaigns().Filter(now, [trigger](const PersonalOffer& candidate) {
        return candidate.TriggerType() == trigger && candidate.CanActivate();
    });
    if (candidates.empty()) {
        Logger()->LogInformation("[{0}] No POs available for {1} trigger", Tag(), TriggerName(trigger));
        return false;
    }
    // The page's options once for every candidate.
    std::optional<std::vector<PersonalOffer::OptionPtr>> page;
    // An empty optional means there is no page callback and each candidate is looked up
    // separately. A page that was read but is empty is a real answer: every candidate is then
    // skipped as unavailable.
    if (services_.PageOptions) {
        page = services_.PageOptions();
    }
    const auto optionOf = [&](std::int32_t group) -> PersonalOffer::OptionPtr {
        if (!page) {
            return GetPaymentOption(group);
        }
        for (const auto& option : *page) {
            if (option && option->GroupId() == group) {
                return option;
            }
        }
        return nullptr;
    };
    for (const auto& candidate : candidates) {
        PersonalOffer::OptionPtr option = optionOf(candidate->PpoId());
        if (!option) {
            Logger()->LogWarning("[{0}] Payment option {1} is not available (offer {2})", Tag(), candidate->PpoId(),
                                 candidate->Id());
            continue;
        }
        const auto group = states_.find(candidate->GroupId());
        if (group != states_.end()) {
            const PersonalOfferState& state = group->second;
            if (state.IsActive()) {
                // Offers are compared by pointer, so only the campaign object that started the
                // state matches, not another offer of the same group. The second argument is false
                // for an offer that is already running and true further down for one that has just
                // started.
                if (state.Offer() == candidate && triggerState != nullptr &&
                    triggerState->ShouldShowOffer(candidate->TriggerArg(), false)) {
                    triggerState->ResetCounter();
                    offer = candidate;
                    return true;
                }
                Logger()->LogInformation("[{0}] Trigger {1} ignored because there is an active PO {2}", Tag(),
                                         TriggerName(trigger), state.Offer() ? state.Offer()->Id() : 0);
                continue;
            }
            // A candidate that repeats passes this check even if a Once offer set the mark, and
            // then has only the cooldown to clear.
            if (candidate->RepeatMode() == PersonalOfferRepeatMode::Once && state.IsAlreadyShowed()) {
                Logger()->LogInformation(
                    "[{0}] Trigger {1} ignored because PO is in RepeatMode Once and already showed to user {2}", Tag(),
                    TriggerName(trigger), state.Offer() ? state.Offer()->Id() : 0);
                continue;
            }
            // Strict comparison: a group whose next time is 5000 is refused at 4999 and free at
            // 5000.
            if (now < state.NextOfferTime()) {
                Logger()->LogInformation("[{0}] Trigger {1} ignored because PO is on cooldown until {2} UTC", Tag(),
                                         TriggerName(trigger), UtcText(state.NextOfferTime()));
                continue;
            }
        }
        const bool once = candidate->RepeatMode() == PersonalOfferRepeatMode::Once;
        // Replaces the group's finished state, if there is one. The two flags are bought, which is
        // false at a start, and already showed, which is set from the start for a Once offer so
        // that a later Once candidate is refused even if this one never reached the screen.
        states_.insert_or_assign(candidate->GroupId(),
                                 PersonalOfferState(candidate, std::move(option), now,
                                                    PersonalOffer::TimeAfter(now, candidate->CooldownTime()), false,
                                                    once));
        // There is one end time for all groups, so a start in another group replaces it.
        timerEnd_ = PersonalOffer::TimeAfter(now, candidate->ActiveTime());
        // In the player's stores at once: a purchase of this offer that follows finds it in the same save.
        SetChanged();
        WriteStateNow();
        // The offer has been started and saved by now. If the counters say it is not due yet, it
        // stays current without being returned, a later event can return it through the active
        // branch above, and the loop moves on to the next candidate.
        if (triggerState != nullptr && !triggerState->ShouldShowOffer(candidate->TriggerArg(), true)) {
            continue;
        }
        if (triggerState != nullptr) {
            triggerState->ResetCounter();
        }
        offer = candidate;
        return true;
    }
    Logger()->LogInformation("[{0}] No POs available for {1} trigger", Tag(), TriggerName(trigger));
    return false;
}

// --- analytics

std::shared_ptr<const Funnel> PersonalOfferFeature::SendIconClicked(const PersonalOffer& offer) {
    // The funnel is created and returned even without an analytics receiver, because the caller
    // passes it on when the offer is opened. Without a mode callback its source is empty.
    const std::string mode = services_.GameModeId ? services_.GameModeId() : std::string();
    auto funnel = Funnel::Create(mode, "icon_clicked", "personal_offer");
    if (analytics_) {
        Guard("SendIconClicked", [&] { analytics_->SendIconClicked(offer, funnel); });
    }
    return funnel;
}

void PersonalOfferFeature::SendOfferOpened(const PersonalOffer& offer, const std::string& placement,
                                           const std::shared_ptr<const Funnel>& funnel) {
    if (analytics_) {
        Guard("SendOfferOpened", [&] { analytics_->SendOfferOpened(offer, placement, funnel); });
    }
}

void PersonalOfferFeature::SendOfferClicked(const PersonalOffer& offer, const std::string& placement,
                                            const std::shared_ptr<const Funnel>& funnel) {
    if (analytics_) {
        Guard("SendOfferClicked", [&] { analytics_->SendOfferClicked(offer, placement, funnel); });
    }
}

// --- purchases

void PersonalOfferFeature::OnPurchase(const Store::PurchaseResult& result) {
    CampaignListFeature::OnPurchase(result);
    ConsumePurchase(result);
}

bool PersonalOfferFeature::ConsumePurchase(const Store::PurchaseResult& result) {
    const SkuTransactionContext context("Payment", Tag(), result.Funnel(), SkuTransactionFlags::Purchase);
    // The grant and the bought states reach the player's stores in one change: a save holds both or neither.
    OneChange change(Player());
    const std::shared_ptr<SkuBundle>& reward = result.Reward();
    // An absent or empty reward skips the inventory and the purchase still goes through. A refusal
    // returns before any state is touched.
    if (reward && !reward->IsEmpty() && !Inventory().Add(*reward, context)) {
        Logger()->LogWarning("[{0}] The inventory refused the purchase of option {1}", Tag(), result.PpOption());
        return false;
    }
    std::optional<std::string> placement = result.Payload();
    // An empty payload is treated as no placement, so the event does not carry an empty name.
    if (placement && placement->empty()) {
        placement.reset();
    }
    bool marked = false;
    for (auto& [group, state] : states_) {
        // States are matched by option id and the loop does not stop at the first match. If groups
        // 1 and 4 both hold option 310, one purchase marks both and reports each of them.
        if (state.PaymentOption() && state.PaymentOption()->Id() == result.PpOption()) {
            MarkBought(state, result, placement);
            marked = true;
        }
    }
    // A purchase whose option no state holds is still granted and returns true; there is just no
    // state to write. The write happens while the change scope opened above is still alive, which
    // keeps it together with the reward.
    if (marked) {
        SetChangedAndDirty();
        WriteStateNow();
    }
    return true;
}

void PersonalOfferFeature::MarkBought(PersonalOfferState& state, const Store::PurchaseResult& result,
                                      const std::optional<std::string>& placement) {
    // Marked before the event is reported, so the mark does not depend on analytics being present
    // or succeeding.
    state.SetBought();
    if (analytics_ && state.Offer()) {
        Guard("SendOfferPurchased", [&] { analytics_->SendOfferPurchased(*state.Offer(), result, placement); });
    }
}

// Puts the serialized state into the player's feature values straight away. Call it after the map
// has been updated, since it serializes whatever the map holds at that moment.
void PersonalOfferFeature::WriteStateNow() {
    std::optional<std::string> text;
    Guard("Serialize", [&] { text = Serialize(); });
    Player()->Features().SetValue(SerializationKey(), text.value_or(std::string()));
}

} // namespace Corvella::Tillora
