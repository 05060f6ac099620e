/*
 * Fills a piggy with coins up to its capacity, pays it out when it is bought or broken for free,
 * and moves the player on to the next one. The piggy in use is picked by numberOfPurchases_, so a
 * restore has to set that number before the campaign's balance is read. Added coins pass from the
 * piggy to its campaign, which stamps the times, and on to the feature, which announces and saves
 * them. A store purchase comes back through OnPurchase with a payload naming its piggy, and both
 * it and the free break end in TryReward.
 */
#include "rewards/features/PiggyBankFeature.h"

#include "features/framework/FeatureRewards.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuBundleExtensions.h"
#include "player/skus/SkuItem.h"

#include "framework/app/Messenger.h"
#include "framework/common/DateTimeUtility.h"
#include "framework/core/Exceptions.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace Corvella::Tillora {

namespace {

// What a save writes: the older save's fields stay out.
struct PiggyBankSavedState {
    // The purchase count has to be saved beside the balance, because it decides which piggy the
    // balance in cs belongs to.
    std::int32_t npp = 0;
    std::optional<PiggyBankCampaignState> cs;
};
CORVELLA_JSON_FIELDS(PiggyBankSavedState, npp, cs)

// The coins of an older save's first-coins share.
constexpr double OlderSaveCapacityShare = 0.3;
// The coins per word of an older save that kept none.
constexpr double OlderSaveDefaultPerWord = 5;

// A record without a usable bundle gives an empty reward, so a piggy can still pay out its coins.
std::shared_ptr<SkuBundle> PiggyReward(const SkuBundleDto& dto) {
    std::shared_ptr<SkuBundle> reward = SkuBundleExtensions::ToBundle(dto, true);
    return reward ? reward : std::make_shared<SkuBundle>(true);
}

// Zero or a negative number means no time; PiggySeconds writes 0 for a missing one, so the two are
// each other's counterpart.
std::optional<UtcTime> PiggyTime(std::int64_t seconds) {
    return seconds > 0 ? DateTimeUtility::FromUnixTimestamp(seconds) : std::nullopt;
}

std::int64_t PiggySeconds(const std::optional<UtcTime>& time) {
    return time ? DateTimeUtility::ToUnixTimestamp(*time) : 0;
}

// "a,b" as two integers; none for any other text.
std::optional<std::pair<std::int32_t, std::int32_t>> PiggyPayload(const std::optional<std::string>& payload) {
    if (!payload) {
        return std::nullopt;
    }
    const std::string& text = *payload;
    // Exactly one comma is accepted: "3,1" gives campaign 3 and ordinal 1, while "3" and "3,1,2"
    // give none.
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) {
        return std::nullopt;
    }
    // from_chars does not skip spaces, so they are trimmed first and " 3 " reads as 3. An empty
    // part, trailing text as in "3x" and a number too large for 32 bits give none.
    const auto number = [](const char* first, const char* last) -> std::optional<std::int32_t> {
        while (first != last && *first == ' ') {
            ++first;
        }
        while (last != first && *(last - 1) == ' ') {
            --last;
        }
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(first, last, value);
        if (first == last || error != std::errc() || end != last) {
            return std::nullopt;
        }
        return value;
    };
    const auto campaign = number(text.data(), text.data() + comma);
    const auto ordinal = number(text.data() + comma + 1, text.data() + text.size());
    if (!campaign || !ordinal) {
        return std::nullopt;
    }
    return std::pair{*campaign, *ordinal};
}

} // namespace

// --- a piggy

PiggyBank::PiggyBank(PiggyBankCampaign& campaign, std::int32_t ordinal, const PiggyBankDto& record)
    : campaign_(campaign), ordinal_(ordinal), coinsPerLevel_(record.cl), startCoins_(record.sc), capacity_(record.cap),
      paymentOption_(record.ppo), reward_(PiggyReward(record.r)), coins_(record.sc), lastSeenCoins_(record.sc) {}

// Reports the coins that really went in: with 90 of 100 held, adding 30 makes wanted 100 and added
// 10. A full piggy, or an amount of zero or less, changes nothing and announces nothing.
void PiggyBank::AddCoins(std::int32_t coins, const std::shared_ptr<const Funnel>& funnel) {
    // Summed wide: a configured amount near the largest int never wraps.
    const std::int64_t wanted = std::min<std::int64_t>(static_cast<std::int64_t>(coins) + coins_, capacity_);
    const std::int64_t added = wanted - coins_;
    if (added <= 0) {
        return;
    }
    // Stored before the campaign is told, because the campaign checks IsFull and then has the new
    // balance saved.
    coins_ = static_cast<std::int32_t>(wanted);
    campaign_.OnCoinsAdded(*this, static_cast<std::int32_t>(added), funnel);
}

Task<Store::PurchaseResult> PiggyBank::PurchaseAsync(const std::shared_ptr<const Funnel>& funnel) {
    return campaign_.PurchaseAsync(*this, paymentOption_, funnel);
}

Task<Store::PurchaseResult> PiggyBank::PurchaseAsync(std::int32_t paymentOption,
                                                     const std::shared_ptr<const Funnel>& funnel) {
    return campaign_.PurchaseAsync(*this, paymentOption, funnel);
}

// Forces a balance into the range from start coins to capacity: with 50 start coins and a capacity
// of 200, 20 becomes 50 and 300 becomes 200. Negative coins or a capacity below 1 are ignored
// without an error.
void PiggyBank::SetBalance(std::int32_t coins, std::int32_t capacity) {
    if (coins < 0 || capacity < 1) {
        return;
    }
    // std::clamp needs its lower bound not above its upper one, so this case must stop here. It
    // throws before any field changes, and the callers that restore a balance catch it.
    if (startCoins_ > capacity) {
        throw ArgumentException("The start coins " + std::to_string(startCoins_) + " exceed the capacity " +
                                    std::to_string(capacity),
                                "capacity");
    }
    capacity_ = capacity;
    coins_ = std::clamp(coins, startCoins_, capacity);
    lastSeenCoins_ = coins_;
}

std::string PiggyBank::ToString() const {
    return "Piggy(" + std::to_string(ordinal_) + ", " + std::to_string(coins_) + "/" + std::to_string(capacity_) + ")";
}

// --- the campaign

PiggyBankCampaign::PiggyBankCampaign(PiggyBankFeature& feature, const PiggyBankCampaignDto& record)
    : FeatureCampaignOf(feature, record), feature_(feature) {
    // The ordinal is the position in the record's list. Purchase payloads carry it, so the order
    // has to hold while a purchase is under way.
    if (record.p) {
        for (const PiggyBankDto& piggy : *record.p) {
            piggies_.push_back(std::make_shared<PiggyBank>(*this, static_cast<std::int32_t>(piggies_.size()), piggy));
        }
    }
}

// Past the end the last piggy repeats: with three piggies, ordinals 0, 1 and 2 give their own and
// 5 gives the third. A negative ordinal gives the first, so false means that the campaign has no
// piggies.
bool PiggyBankCampaign::TryGetPiggy(std::int32_t ordinal, std::shared_ptr<PiggyBank>& piggy) const {
    piggy.reset();
    if (piggies_.empty()) {
        return false;
    }
    const auto last = static_cast<std::int32_t>(piggies_.size()) - 1;
    piggy = piggies_[static_cast<std::size_t>(std::clamp(ordinal, 0, last))];
    return true;
}

Task<Store::PurchaseResult> PiggyBankCampaign::PurchaseAsync(PiggyBank& piggy, std::int32_t paymentOption,
                                                             const std::shared_ptr<const Funnel>& funnel) {
    // This is not a coroutine, so the exception is thrown at the call itself and not delivered
    // through the task.
    if (CheckDisabled("PurchaseAsync")) {
        throw InvalidOperationException("The piggy bank's campaign " + std::to_string(Id()) + " is disabled");
    }
    const std::int32_t piggySku = feature_.PiggySku();
    // Consume stands last because it changes the inventory and may run only when the other
    // conditions hold. The item is taken before the reward is given, and if it cannot be taken,
    // the normal purchase below follows.
    if (piggySku > 0 && feature_.CanBreakForFree() &&
        feature_.Inventory().Consume(SkuItem(static_cast<std::uint16_t>(piggySku), 1),
                                     SkuTransactionContext(PiggyBankFeature::BonusType, feature_.Tag(), funnel))) {
        if (!feature_.TryReward(*this, piggy, SkuBundle(), funnel, SkuTransactionFlags::None, nullptr)) {
            // Nothing was given: the player keeps the Piggy SKU.
            feature_.Inventory().Add(SkuItem(static_cast<std::uint16_t>(piggySku), 1),
                                     SkuTransactionContext(PiggyBankFeature::BonusType, feature_.Tag(), funnel));
        }
        return Task<Store::PurchaseResult>::FromResult(Store::PurchaseResult());
    }
    // Nothing is rewarded here; OnPurchase does that when the result arrives. The payload, such as
    // "12,0" for campaign 12 and its first piggy, must keep the form that PiggyPayload reads.
    return feature_.PurchaseManager()->PurchaseAsync(
        paymentOption, funnel, std::to_string(Id()) + "," + std::to_string(piggy.Ordinal()), CancellationToken());
}

// The start time is taken from the first added coins and then kept. The end time is set by the
// addition that fills the piggy; AddCoins reports nothing more once it is full.
void PiggyBankCampaign::OnCoinsAdded(PiggyBank& piggy, std::int32_t added,
                                     const std::shared_ptr<const Funnel>& funnel) {
    const UtcTime now = feature_.TimeProvider()->Now();
    if (!startTime_) {
        startTime_ = now;
    }
    if (piggy.IsFull()) {
        endTime_ = now;
    }
    // Called after both times are set, because it writes the state to the player's store.
    feature_.RaiseCoinsAdded(*this, piggy, added, funnel);
}

void PiggyBankCampaign::OnReset() {
    FeatureCampaignOf::OnReset();
    for (const auto& piggy : piggies_) {
        piggy->Reset();
    }
    startTime_.reset();
    endTime_.reset();
}

// Saves the balance of the piggy in use alone; the campaign's other piggies leave no trace in the
// save.
void PiggyBankCampaign::Serialize(PiggyBankCampaignState& state) const {
    FeatureCampaignOf::Serialize(state);
    std::shared_ptr<PiggyBank> piggy;
    if (TryGetPiggy(feature_.NumberOfPurchases(), piggy)) {
        state.st = PiggySeconds(startTime_);
        state.et = PiggySeconds(endTime_);
        state.c = piggy->Coins();
        state.cc = piggy->Capacity();
    }
}

// Depends on the purchase count already being restored, since that count selects the piggy to
// receive the balance.
bool PiggyBankCampaign::TryDeserialize(UtcTime, const PiggyBankCampaignState& state) {
    startTime_ = PiggyTime(state.st);
    endTime_ = PiggyTime(state.et);
    std::shared_ptr<PiggyBank> piggy;
    if (state.cc < 1 || !TryGetPiggy(feature_.NumberOfPurchases(), piggy)) {
        return false;
    }
    try {
        // Outside input: coins below the start coins come back as the start coins.
        piggy->SetBalance(std::max(state.c, 0), state.cc);
    } catch (const ArgumentException& error) {
        feature_.LogRefusedBalance(error, state.c, state.cc);
        // The times were taken over before the balance was tested, so a refused balance has to
        // drop them again.
        startTime_.reset();
        endTime_.reset();
        return false;
    }
    return true;
}

// --- the feature

PiggyBankFeature::PiggyBankFeature(std::shared_ptr<Features::IFeatureContext> context, const PiggyBankOptions& options,
                                   std::shared_ptr<IPiggyBankAnalytics> analytics)
    : SingleCampaignFeature(std::move(context), &options, -1), coinsSku_(options.CoinsSku), piggySku_(options.PiggySku),
      analytics_(std::move(analytics)) {}

std::shared_ptr<PiggyBankCampaign> PiggyBankFeature::CreateCampaign(const PiggyBankCampaignDto& record) {
    return std::make_shared<PiggyBankCampaign>(*this, record);
}

bool PiggyBankFeature::TryGetPiggy(std::shared_ptr<PiggyBank>& piggy) {
    piggy.reset();
    std::shared_ptr<PiggyBankCampaign> campaign;
    return TryGetCampaign(campaign) && campaign->TryGetPiggy(numberOfPurchases_, piggy);
}

// Only looks at the inventory and takes nothing; an SKU of 0 or less turns the free break off.
bool PiggyBankFeature::CanBreakForFree() const {
    return piggySku_ > 0 && Inventory().GetAmount(static_cast<SkuId>(piggySku_)) > 0;
}

// The payload decides the piggy, not the current count, because the player may have moved on
// between the payment and its result. A readable payload whose campaign is not found ends with an
// error in the log and no reward.
void PiggyBankFeature::OnPurchase(const Store::PurchaseResult& result) {
    SingleCampaignFeature::OnPurchase(result);
    std::shared_ptr<PiggyBankCampaign> campaign;
    std::shared_ptr<PiggyBank> piggy;
    if (const auto named = PiggyPayload(result.Payload())) {
        if (!Campaigns().TryGetCampaign(named->first, campaign) || !campaign->TryGetPiggy(named->second, piggy)) {
            Logger()->LogError("Failed to get campaign {CampaignId} and {PiggyOrdinal}", named->first, named->second);
            return;
        }
    } else {
        // It was paid: the piggy the player has now gets it.
        Logger()->LogError("Invalid purchase payload: {Payload}", result.Payload().value_or(std::string()));
        if (!TryGetCampaign(campaign) || !campaign->TryGetPiggy(numberOfPurchases_, piggy)) {
            return;
        }
    }
    // A result may carry no bundle; the piggy's own reward and coins are then paid without an
    // extra.
    const std::shared_ptr<SkuBundle>& paid = result.Reward();
    TryReward(*campaign, *piggy, paid ? *paid : SkuBundle(), result.Funnel(), SkuTransactionFlags::Purchase, &result);
}

SkuBundle PiggyBankFeature::ApplyRewardModifiers(SkuBundle reward, const std::shared_ptr<const Funnel>& funnel) {
    return Features::ModifiedReward(reward, rewardModifier_, funnel, *Logger(), "Filtered");
}

// Changes nothing in the feature until the inventory has accepted the bundle, so on false the
// caller can hand back the consumed item with the piggy still intact.
bool PiggyBankFeature::TryReward(PiggyBankCampaign& campaign, PiggyBank& piggy, const SkuBundle& extra,
                                 const std::shared_ptr<const Funnel>& funnel, SkuTransactionFlags flags,
                                 const Store::PurchaseResult* purchase) {
    SkuBundle reward(piggy.Reward(), false);
    reward.Add(extra);
    // The coins join the bundle before the modifiers run, so a modifier sees them as well. Without
    // a coins SKU they are left out.
    if (coinsSku_ > 0 && piggy.Coins() > 0) {
        reward.Add(SkuItem(static_cast<std::uint16_t>(coinsSku_), piggy.Coins()));
    }
    const SkuBundle paid = ApplyRewardModifiers(SkuBundle(reward), funnel);
    // An empty piggy breaks too: nothing to add is no refusal.
    if (!paid.IsEmpty() && !Inventory().Add(paid, SkuTransactionContext(BonusType, Tag(), funnel, flags))) {
        Logger()->LogWarning("[" + Tag() + "] The inventory refused the reward {Reward}", paid.ToString());
        return false;
    }
    const bool deferred = purchase != nullptr && purchase->IsDeferred();
    // Announced while the piggy, its times and the purchase count still describe the one just
    // broken; the analytics event reads the times from the campaign.
    Guard("OnPiggyRewardCollected", [&] { OnPiggyRewardCollected(campaign, piggy, paid, flags, funnel, deferred); });
    // Both times belong to the broken piggy, and OnCoinsAdded sets a start time only when none is
    // held, so the next one needs them empty.
    campaign.SetFirstAddedCoinsTime(std::nullopt);
    campaign.SetCappedTime(std::nullopt);

    // Stops at the largest int, since a signed overflow is undefined.
    if (numberOfPurchases_ < std::numeric_limits<std::int32_t>::max()) {
        ++numberOfPurchases_;
    }
    std::shared_ptr<PiggyBankCampaign> active;
    std::shared_ptr<PiggyBank> next;
    // The campaign may change at this point, so the next piggy is taken from the one now active.
    // If there is none, the paid campaign's own next piggy is made ready, without an announcement.
    if (TryUpdateCampaign(active) && active->TryGetPiggy(numberOfPurchases_, next)) {
        // The next piggy can be the very one just broken, because the lookup repeats the last in
        // the list. Without the reset it would keep the coins already paid out.
        next->Reset();
        Guard("OnPiggyChanged", [&] { OnPiggyChanged(*active, *next); });
    } else if (campaign.TryGetPiggy(numberOfPurchases_, next)) {
        next->Reset();
    }
    SetChangedAndDirty();
    // The grant and the next piggy together in the player's stores: the save that holds one holds both.
    WriteStateNow();
    return true;
}

void PiggyBankFeature::RaiseCoinsAdded(PiggyBankCampaign& campaign, PiggyBank& piggy, std::int32_t added,
                                       const std::shared_ptr<const Funnel>& funnel) {
    // The handlers run before the write, so what they change in the feature's state is saved with
    // the coins.
    Guard("OnPiggyCoinsAdded", [&] { OnPiggyCoinsAdded(campaign, piggy, added, funnel); });
    SetChangedAndDirty();
    WriteStateNow();
}

// Takes the state as it stands at the call, so callers finish their changes first, as TryReward
// does with the count and the next piggy.
void PiggyBankFeature::WriteStateNow() {
    std::optional<std::string> text;
    Guard("Serialize", [&] { text = Serialize(); });
    Player()->Features().SetValue(SerializationKey(), text.value_or(std::string()));
}

void PiggyBankFeature::LogRefusedBalance(const std::exception& error, std::int32_t coins, std::int32_t capacity) {
    Logger()->LogWarning("[" + Tag() + "] The saved balance {Coins}/{Capacity} is refused: {Error}", coins, capacity,
                         std::string(error.what()));
}

void PiggyBankFeature::OnPiggyChanged(PiggyBankCampaign& campaign, PiggyBank& piggy) {
    MessengerExtensions::Send(*Messenger(), PiggyBankChangedMessage(campaign.Id(), piggy.Ordinal()));
}

void PiggyBankFeature::OnPiggyCoinsAdded(PiggyBankCampaign& campaign, PiggyBank& piggy, std::int32_t added,
                                         const std::shared_ptr<const Funnel>& funnel) {
    MessengerExtensions::Send(*Messenger(), PiggyBankCoinsAddedMessage(campaign.Id(), piggy.Ordinal(), added, funnel));
    if (analytics_) {
        analytics_->SendCoinsAdded(&campaign, &piggy, added, funnel);
    }
}

void PiggyBankFeature::OnPiggyRewardCollected(PiggyBankCampaign& campaign, PiggyBank& piggy, const SkuBundle& reward,
                                              SkuTransactionFlags flags, const std::shared_ptr<const Funnel>& funnel,
                                              bool isDeferredPurchase) {
    // The event goes first because it reads the campaign directly, and a subscriber to the message
    // could change it; the message itself carries ids and a copy of the bundle.
    if (analytics_) {
        analytics_->SendRewardCollected(&campaign, &piggy, reward, flags, funnel);
    }
    MessengerExtensions::Send(
        *Messenger(),
        PiggyBankRewardCollectedMessage(campaign.Id(), piggy.Ordinal(), SkuBundle(reward), isDeferredPurchase, funnel));
}

// Reads the balance and times, lets the campaign be updated and puts them back on the piggy now in
// use. A balance of 80/100 stays so even if the new capacity is 200. If the new start coins are
// 120, they exceed the kept capacity of 100, so the balance is refused and the piggy stays as
// configured.
void PiggyBankFeature::OnInitialized() {
    std::shared_ptr<PiggyBank> piggy;
    if (ActiveCampaign() && ActiveCampaign()->TryGetPiggy(numberOfPurchases_, piggy)) {
        // A new configuration keeps the player's balance and capacity.
        const std::int32_t coins = piggy->Coins();
        const std::int32_t capacity = piggy->Capacity();
        const auto first = ActiveCampaign()->FirstAddedCoinsTime();
        const auto capped = ActiveCampaign()->CappedTime();
        std::shared_ptr<PiggyBankCampaign> campaign;
        TryUpdateCampaign(campaign);
        std::shared_ptr<PiggyBank> current;
        if (campaign && campaign->TryGetPiggy(numberOfPurchases_, current)) {
            try {
                current->SetBalance(coins, capacity);
                campaign->SetFirstAddedCoinsTime(first);
                campaign->SetCappedTime(capped);
            } catch (const ArgumentException& error) {
                LogRefusedBalance(error, coins, capacity);
            }
        }
    }
    // Comes last, so the base class starts with the balance already carried over.
    SingleCampaignFeature::OnInitialized();
}

std::shared_ptr<PiggyBankState> PiggyBankFeature::GetSerializableState() {
    if (!ActiveCampaign()) {
        return nullptr;
    }
    auto state = std::make_shared<PiggyBankState>();
    state->npp = numberOfPurchases_;
    state->cs = ActiveCampaign()->GetSerializableState();
    return state;
}

std::string PiggyBankFeature::SerializeState(const PiggyBankState& state) {
    return ObjectSerializer()->Serialize(PiggyBankSavedState{state.npp, state.cs});
}

// Rebuilds a balance as coins per word times the counted words, plus a share of the capacity. With
// cc 100, wc 4 and one word this is 25 + 30 = 55; with three words 75 + 30 = 105 is cut to 100.
std::optional<PiggyBankCampaignState> PiggyBankFeature::ConvertOlderSave(const PiggyBankState& state) {
    // A save that already names a campaign, or that has no capacity, is left alone.
    if ((state.cs && state.cs->cid >= 1) || state.cc <= 0) {
        return std::nullopt;
    }
    const auto candidates = FilterCampaigns(Now());
    if (candidates.empty()) {
        return std::nullopt;
    }
    const std::int64_t words = state.w ? static_cast<std::int64_t>(state.w->size()) : 0;
    // Limited by the words really listed, and a negative wc counts as 0. With no words counted,
    // only the capacity share remains.
    const std::int64_t counted = std::clamp<std::int64_t>(std::min<std::int64_t>(state.wc, words), 0, words);
    double perWord = state.wc >= 1 ? static_cast<double>(state.cc) / state.wc : 0;
    if (perWord == 0) {
        perWord = OlderSaveDefaultPerWord;
    }
    // Computed wide and clamped into the capacity: the restore then clamps it into the piggy's own range.
    const double coins = static_cast<double>(static_cast<std::int64_t>(perWord * static_cast<double>(counted))) +
                         static_cast<double>(static_cast<std::int64_t>(state.cc * OlderSaveCapacityShare));
    PiggyBankCampaignState converted;
    // The older save names no campaign, so the first one that fits the present time takes the
    // balance.
    converted.cid = candidates.front()->Id();
    converted.c = static_cast<std::int32_t>(std::clamp(coins, 0.0, static_cast<double>(state.cc)));
    converted.st = state.st;
    converted.et = state.et;
    converted.cc = state.cc;
    return converted;
}

Task<> PiggyBankFeature::FetchWithStateAsync(std::shared_ptr<PiggyBankState> state, CancellationToken token) {
    // Must be set before the base class restores the campaign, because TryDeserialize finds its
    // piggy by this number. A missing state or a negative number gives 0, the first piggy.
    numberOfPurchases_ = state ? std::max(state->npp, 0) : 0;
    if (state) {
        std::optional<PiggyBankCampaignState> converted;
        Guard("ConvertOlderSave", [&] { converted = ConvertOlderSave(*state); });
        if (converted) {
            // The conversion goes into a copy, since the state passed in is shared and others may
            // hold it.
            auto restored = std::make_shared<PiggyBankState>(*state);
            restored->cs = converted;
            state = std::move(restored);
        }
    }
    return SingleCampaignFeature::FetchWithStateAsync(std::move(state), std::move(token));
}

// Campaign ids start at 1, so a lower one means that no campaign was saved. A converted older save
// arrives here already in the current form.
std::optional<PiggyBankCampaignState> PiggyBankFeature::TryDeserializeCampaign(const PiggyBankState& state) {
    if (state.cs && state.cs->cid >= 1) {
        return state.cs;
    }
    return std::nullopt;
}

} // namespace Corvella::Tillora
