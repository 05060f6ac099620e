/*
 * Runs personal store offers that start on a trigger, last for a while and can be bought.
 * TryGetOfferByTrigger picks a campaign and TryActivateOffer starts it, which puts it in the
 * active list, in the lobby list if it shows there, and begins a cooldown shared by all triggers.
 * OnUpdate takes out the offers that ended, while a purchase comes back through OnPurchase to
 * ConsumeOffer, which grants the reward and marks the offer as bought. GetSerializableState saves
 * these lists as ids and small records, and Restore rebuilds them once the campaigns exist.
 */
#include "store/offers/StoreOfferFeature.h"

#include "store/pages/PaymentPageCollection.h"

#include "backend/images/IImageLoader.h"
#include "backend/images/ImageLoaderExtensions.h"
#include "player/record/IPlayerPaymentHistory.h"
#include "player/record/PlayerPayment.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuBundle.h"
#include "player/state/PlayerInventory.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/app/ServiceProviderExtensions.h"
#include "framework/common/DateTimeUtility.h"
#include "framework/core/Exceptions.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <map>
#include <string_view>

namespace Corvella::Tillora {

namespace {

// An integer as the invariant culture reads one: blanks around it, an optional sign.
std::optional<std::int32_t> ParseCooldownNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    // std::from_chars reads a minus sign but refuses a plus, so the plus is removed by hand.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached as well: "5m" parses as 5 but stops before the "m" and is refused. A
    // number too large for 32 bits comes back as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The pieces are views into the given text, which must outlive them. "1,5][2,10" split at "]["
// gives "1,5" and "2,10"; a text without the separator comes back as one piece, even when it is
// empty.
std::vector<std::string_view> SplitCooldownText(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

// "2027-01-02 12:05:00" (UTC).
std::string StoreOfferTimeText(UtcTime time) {
    const std::time_t seconds = static_cast<std::time_t>(DateTimeUtility::ToUnixTimestamp(time));
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

// Fills in only the tags left empty, so options that name their own keep them. The public
// constructor runs this before the base class sees the options.
StoreOfferFeatureOptions WithStoreOfferIdentity(StoreOfferFeatureOptions options) {
    if (options.Tag.empty()) {
        options.Tag = StoreOfferFeature::FeatureTag;
    }
    if (options.AnalyticsTag.empty()) {
        options.AnalyticsTag = StoreOfferFeature::FeatureTag;
    }
    return options;
}

} // namespace

StoreOfferFeatureOptions::StoreOfferFeatureOptions(std::string cooldownString)
    : CooldownString(std::move(cooldownString)) {
    Required = true;
    Tag = StoreOfferFeature::FeatureTag;
    AnalyticsTag = StoreOfferFeature::FeatureTag;
    PaymentPageId = 13;
}

// --- the offer

StoreOffer::StoreOffer(StoreOfferFeature& feature, const StorePersonalOfferCampaignDto& record)
    : FeatureCampaignOf(feature, record), showInStore_(record.sis), showInLobby_(record.sil),
      paymentPage_(feature.GetPaymentOption(record.ppo)), repeatMode_(record.r), ppo_(record.ppo),
      clock_(feature.TimeProvider()) {
    // A record without a trigger keeps its own cooldown, and its trigger name, argument and SKU
    // name stay unset here.
    if (const Features::FeatureTriggerDto* first = record.FirstTrigger()) {
        // The first trigger's cooldown is the campaign's: it replaces the record's own.
        SetCooldown(std::chrono::seconds(first->cd));
        triggerName_ = first->id;
        argument_ = first->xi;
        // The low 16 bits of yi are the SKU id and the higher bits are ignored: 0x30007 gives SKU
        // 7. Zero in the low bits means the offer names no SKU.
        if ((first->yi & 0xFFFF) != 0) {
            skuName_ = Tillora::ToString(static_cast<SkuId>(static_cast<std::uint16_t>(first->yi & 0xFFFF)));
        }
    }
    // The offer is still created, but CanActivate refuses it as long as it has no page.
    if (!paymentPage_) {
        Logger()->LogWarning("Offer " + std::to_string(Id()) + " has wrong configuration! Payment page can't be found");
    }
}

UtcTime StoreOffer::TimeNow() const {
    return clock_->Now();
}

// A bought offer never starts again, whatever its repeat mode, and one with mode Once does not
// start a second time. The base class has its say last, after these conditions.
bool StoreOffer::CanActivate(UtcTime now) {
    if (repeatMode_ == PersonalOfferRepeatMode::Once && hasBeenActivated_) {
        return false;
    }
    return paymentPage_ && !isBought_ && FeatureCampaignOf::CanActivate(now);
}

void StoreOffer::OnActivate(UtcTime now) {
    FeatureCampaignOf::OnActivate(now);
    hasBeenActivated_ = true;
}

// Expiry is what ends a running offer here. A purchase does not pass this way: ConsumeOffer takes
// the offer out of the lists itself.
bool StoreOffer::CanDeactivate(UtcTime) {
    return IsActive() && IsExpired();
}

void StoreOffer::Serialize(StoreOfferState& state) const {
    FeatureCampaignOf::Serialize(state);
    // The duration is cut to the largest 32-bit number of seconds before it is narrowed; a longer
    // one would otherwise turn into a wrong, possibly negative value, and Restore drops entries
    // with a negative duration. Together with the lobby/store flag and the page group it lets
    // AddRestored rebuild a campaign that has left the configuration.
    state.d = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(Duration()).count(), INT32_MAX));
    state.sis = showInStore_;
    state.ppo = ppo_;
}

// Accepts the state without reading it; a saved activation is brought back by RestoreActive, which
// AddRestored calls.
bool StoreOffer::TryDeserialize(UtcTime, const StoreOfferState&) {
    return true;
}

// Puts the offer back to its saved start, then closes it if it ran out in the meantime. The end
// handed on is when it ran out, not the time of loading: a 30-minute offer started at 12:00 and
// loaded at 13:00 ends at 12:30. An offer with no duration of its own ends with the campaign's
// EndTime.
void StoreOffer::RestoreActive(const StoreOfferState& state) {
    const UtcTime start = DateTimeUtility::FromUnixTimestamp(state.tsa, TimeNow());
    SetActive(start);
    if (IsExpired()) {
        const UtcTime end = Duration() > Span::zero() ? start + Duration() : EndTime();
        ResetActive(end);
    }
}

// --- the feature

StoreOfferFeature::StoreOfferFeature(std::shared_ptr<Features::IFeatureContext> context,
                                     StoreOfferFeatureOptions options, std::shared_ptr<IStoreOfferAnalytics> analytics,
                                     std::shared_ptr<PlayerInventory> inventory)
    : StoreOfferFeature(context, WithStoreOfferIdentity(std::move(options)), std::move(analytics), std::move(inventory),
                        0) {}

// The public constructor delegates here so that the completed options have an address to pass to
// the base class; that temporary lives until this constructor returns. The unnamed int only tells
// the two overloads apart.
StoreOfferFeature::StoreOfferFeature(const std::shared_ptr<Features::IFeatureContext>& context,
                                     const StoreOfferFeatureOptions& options,
                                     std::shared_ptr<IStoreOfferAnalytics> analytics,
                                     std::shared_ptr<PlayerInventory> inventory, int)
    : CampaignListFeature(context, &options, UpdateInterval), _cooldownString(options.CooldownString),
      _analytics(std::move(analytics)) {
    _payments = ServiceProviderExtensions::GetRequiredService<PaymentPageCollection>(*context);
    _segmentsCollection = context->Segments();
    // Unlike the payment pages, the image loader is optional: PrewarmImages does nothing without
    // it.
    _imageLoader = ServiceProviderExtensions::GetService<Assets::IImageLoader>(*context);
    SetTriggerFactory(std::make_shared<StoreOfferTriggerFactory>(AbstractFeature::TriggerFactory(), context->Player(),
                                                                 std::move(inventory), context->TimeProvider()));
}

StoreOfferFeature::~StoreOfferFeature() {
    // The prewarming downloads end with the feature.
    try {
        // An exception that left a destructor would end the program, so one from the cancellation
        // is swallowed.
        _prewarm.Cancel();
    } catch (...) {
    }
}

// Reads pairs of segment and minutes, such as "[1,5][2,10]", and returns the minutes of the first
// of the player's segments that has a pair. The order of the query decides, not the order of the
// text: a player in segments 2 and 1, in that order, gets 10 minutes. Pieces that are not two
// numbers are skipped without a log line, and with no match the default applies.
std::chrono::minutes StoreOfferFeature::ParseTriggerCooldown(const std::string& text,
                                                             const Segments::ISegmentQuery& segments,
                                                             Logging::ILogger* logger) {
    const std::chrono::minutes fallback(DefaultCooldownMinutes);
    // Two characters are the least that can be cut off below; with fewer, the length minus 2 would
    // wrap around, and substr would throw on an empty text.
    if (text.size() < 2) {
        if (logger != nullptr) {
            logger->LogError(std::string("[") + FeatureTag + "] The cooldown \"" + text +
                             "\" cannot be read; the cooldown is 5 minutes");
        }
        return fallback;
    }
    std::map<std::int32_t, std::int32_t> minutesBySegment;
    // The first and last characters are dropped whatever they are, so the split at "][" leaves
    // bare pairs: "[1,5][2,10]" becomes "1,5][2,10".
    const std::string_view inner = std::string_view(text).substr(1, text.size() - 2);
    for (const std::string_view piece : SplitCooldownText(inner, "][")) {
        const auto parts = SplitCooldownText(piece, ",");
        if (parts.size() != 2) {
            continue;
        }
        const auto segment = ParseCooldownNumber(parts[0]);
        const auto minutes = ParseCooldownNumber(parts[1]);
        if (!segment || !minutes) {
            continue;
        }
        // emplace keeps an existing entry, so "[1,5][1,10]" gives segment 1 five minutes. It
        // stands before the logger test so that the pair is stored without a logger too.
        if (!minutesBySegment.emplace(*segment, *minutes).second && logger != nullptr) {
            logger->LogError(std::string("[") + FeatureTag + "] The cooldown \"" + text + "\" names the segment " +
                             std::to_string(*segment) + " twice; its first pair counts");
        }
    }
    for (const auto& segment : segments.AsSpan()) {
        if (!segment) {
            continue;
        }
        if (const auto found = minutesBySegment.find(segment->Id()); found != minutesBySegment.end()) {
            return std::chrono::minutes(found->second);
        }
    }
    return fallback;
}

// Looks the group up among the store offer pages for the player's segments as they are at the
// call. The group is a campaign's ppo and is not the option's Id(), which purchases are matched
// by. Without the page collection or the segments the result is null.
StoreOfferOptionPtr StoreOfferFeature::GetPaymentOption(std::int32_t group) const {
    PaymentPage::OptionPtr option;
    if (_payments && _segmentsCollection) {
        _payments->GetPaymentOptions(PaymentPageTypes::StorePO, *_segmentsCollection->Query())
            .TryGetOptionByGroup(group, option);
    }
    return option;
}

std::vector<StoreOfferFeature::OfferPtr> StoreOfferFeature::FilterCampaigns(UtcTime time) {
    auto candidates = CampaignListFeature::FilterCampaigns(time);
    // Campaigns whose saved payment option was gone at the last Restore stay out of the choice
    // until another Restore clears the set.
    if (!_dropped.empty()) {
        std::erase_if(candidates, [this](const OfferPtr& offer) { return _dropped.count(offer->Id()) != 0; });
    }
    return candidates;
}

bool StoreOfferFeature::CanGetOffer(const std::string& trigger) {
    if (!IsInitializedAndEnabled()) {
        Logger()->LogDebug(Tag() + " Can't get offer -> feature is not initialized or disabled");
        return false;
    }
    if (trigger.empty()) {
        Logger()->LogDebug(Tag() + " Can't get offer -> trigger is null or empty");
        return false;
    }
    // min() stands for no offer started yet. With a start at 12:00 and a cooldown of 5 minutes,
    // 12:04 is refused and 12:05 passes. The cooldown does not depend on which trigger is asked
    // for.
    if (_lastActivatedTime != UtcTime::min() && Now() < _lastActivatedTime + _triggerCooldown) {
        Logger()->LogDebug(Tag() + " Can't get offer -> did not pass the cooldown. Trigger will be available at " +
                           StoreOfferTimeText(_lastActivatedTime + _triggerCooldown));
        return false;
    }
    return true;
}

// Picks an offer without starting it; the caller hands it to TryActivateOffer. On false the offer
// is null.
bool StoreOfferFeature::TryGetOfferByTrigger(const std::string& trigger, const std::shared_ptr<const Funnel>&,
                                             OfferPtr& offer) {
    offer.reset();
    if (!CanGetOffer(trigger)) {
        return false;
    }
    // Must come before the choice: an offer found to be paid becomes bought here, and CanActivate
    // then refuses it.
    CheckPaidOffers();
    const UtcTime now = Now();
    for (const auto& campaign : FilterCampaigns(now)) {
        if (!campaign->CanActivate(now)) {
            continue;
        }
        std::shared_ptr<Features::FeatureTrigger> found;
        if (!Features::FeatureTrigger::TryGetValue(campaign->Trigger(), trigger, found) || !found) {
            continue;
        }
        // Updated last, so a trigger is touched only when its campaign could start now and answers
        // to this trigger name. If the update says no, the next campaign gets its turn.
        if (found->TryUpdate()) {
            Logger()->LogInformation("[" + Tag() + "]Preparing to start an offer with " + trigger + " trigger");
            offer = campaign;
            return true;
        }
    }
    return false;
}

// The offer that ends soonest comes first, and equal ones keep their order. TryGetStoreOffers
// fills its limited places from the front, so the most urgent offers get them.
void StoreOfferFeature::SortActiveOffers() {
    std::stable_sort(_activeOffers.begin(), _activeOffers.end(),
                     [](const OfferPtr& a, const OfferPtr& b) { return a->TimeLeft() < b->TimeLeft(); });
}

// Nothing in the lists or the cooldown changes when the offer is null or the campaign refuses to
// start.
bool StoreOfferFeature::TryActivateOffer(const OfferPtr& offer, const std::shared_ptr<const Funnel>& funnel) {
    if (!offer) {
        return false;
    }
    const UtcTime now = Now();
    if (!TryActivateCampaign(now, offer)) {
        return false;
    }
    if (offer->ShowInLobby()) {
        // Added at the end and not sorted, because TryGetLastLobbyOffer takes the last entry as
        // the newest.
        _lobbyOffers.push_back(offer);
    }
    _activeOffers.push_back(offer);
    SortActiveOffers();
    if (_analytics) {
        Guard("SendOfferShown", [&] { _analytics->SendOfferShown(*offer, funnel, true); });
    }
    // The id is remembered past the offer's run and saved, so that Restore can mark a one-time
    // offer as shown after a restart. The search keeps each id in the list once.
    if (offer->RepeatMode() == PersonalOfferRepeatMode::Once &&
        std::find(_onceActiveOffers.begin(), _onceActiveOffers.end(), offer->Id()) == _onceActiveOffers.end()) {
        _onceActiveOffers.push_back(offer->Id());
    }
    _lastActivatedTime = now;
    SetChangedAndDirty();
    return true;
}

void StoreOfferFeature::OnUpdate() {
    CheckPaidOffers();
    const UtcTime now = Now();
    bool removed = false;
    for (auto it = _activeOffers.begin(); it != _activeOffers.end();) {
        // A copy, not a reference: the entry it came from may be erased below while the offer is
        // still needed.
        const OfferPtr offer = *it;
        bool ended = false;
        Guard("campaign.TryDeactivate", [&] { ended = offer->TryDeactivate(now); });
        if (ended) {
            std::erase(_lobbyOffers, offer);
            // erase returns the next entry, so the iterator moves on only in the other branch;
            // moving it here as well would skip an offer.
            it = _activeOffers.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    if (removed) {
        SetChangedAndDirty();
    }
}

// False means that the feature is not ready; true can come with an empty list. Each call reports
// every offer it returns as shown, so calling it again just to look sends the events again.
bool StoreOfferFeature::TryGetStoreOffers(const std::shared_ptr<const Funnel>& funnel, std::vector<OfferPtr>& offers) {
    offers.clear();
    if (!IsInitializedAndEnabled()) {
        return false;
    }
    CheckPaidOffers();
    for (const auto& offer : _activeOffers) {
        if (offers.size() >= MaxValueInStore) {
            break;
        }
        // Offers without a page are passed over and do not use up one of the limited places.
        if (offer->ShowInStore() && offer->PaymentPage()) {
            offers.push_back(offer);
            if (_analytics) {
                Guard("SendOfferShown", [&] { _analytics->SendOfferShown(*offer, funnel, false); });
            }
        }
    }
    return true;
}

bool StoreOfferFeature::TryGetLastLobbyOffer(OfferPtr& offer) const {
    offer = _lobbyOffers.empty() ? nullptr : _lobbyOffers.back();
    return offer != nullptr;
}

// Only begins the purchase; the reward is added in ConsumeOffer when the result reaches
// OnPurchase. A missing offer or page gives a failed task instead of a throw, so callers meet the
// error where they await.
Task<Store::PurchaseResult> StoreOfferFeature::PurchaseAsync(const OfferPtr& offer,
                                                             std::shared_ptr<const Funnel> funnel) {
    if (!offer || !offer->PaymentPage()) {
        return Task<Store::PurchaseResult>::FromException(std::make_exception_ptr(ArgumentException("offer")));
    }
    return PurchaseManager()->PurchaseAsync(offer->PaymentPage()->Id(), std::move(funnel), std::nullopt, {});
}

// Compares the option Id() that PurchaseAsync passes on, not the page group. If two running offers
// share an option, the one earlier in the active list is returned.
bool StoreOfferFeature::TryGetOfferByPaymentPageId(std::int32_t optionId, OfferPtr& offer) const {
    for (const auto& active : _activeOffers) {
        if (active->PaymentPage() && active->PaymentPage()->Id() == optionId) {
            offer = active;
            return true;
        }
    }
    offer.reset();
    return false;
}

void StoreOfferFeature::OnPurchase(const Store::PurchaseResult& result) {
    CampaignListFeature::OnPurchase(result);
    ConsumeOffer(result);
}

// Finds the offer, adds the reward, marks the offer as bought, writes the state, and only then
// tells analytics and the messenger. Listeners who ask the feature on the message therefore
// already see the offer gone from the lists.
void StoreOfferFeature::ConsumeOffer(const Store::PurchaseResult& result) {
    OfferPtr offer;
    if (!TryGetOfferByPaymentPageId(result.PpOption(), offer)) {
        // Paid goods are never dropped: a purchase delivered again after a kill may find its offer no longer
        // running (its start had not reached the save). The campaign of that option takes it, unless bought.
        for (const auto& campaign : Campaigns().Values()) {
            if (campaign->PaymentPage() && campaign->PaymentPage()->Id() == result.PpOption()) {
                offer = campaign;
                break;
            }
        }
        // Keeps a repeated delivery from granting twice: the first one took the offer off the
        // active list and marked it as bought, so the second ends here.
        if (!offer || offer->IsBought()) {
            Logger()->LogWarning("[" + Tag() + "] No offer takes the purchase of option " +
                                 std::to_string(result.PpOption()));
            return;
        }
        Logger()->LogWarning("[" + Tag() + "] The purchase of option " + std::to_string(result.PpOption()) +
                             " came for offer " + std::to_string(offer->Id()) + ", which is not running");
    }
    // A missing or empty reward skips the inventory, yet the offer still counts as bought. A
    // refused one leaves before any change, so the offer stays unbought and a running one keeps
    // running.
    const std::shared_ptr<SkuBundle>& reward = result.Reward();
    if (reward && !reward->IsEmpty() &&
        !Inventory().Add(*reward,
                         SkuTransactionContext(Tag(), Tag(), result.Funnel(), SkuTransactionFlags::Purchase))) {
        Logger()->LogWarning("[" + Tag() + "] The inventory refused the reward of offer " +
                             std::to_string(offer->Id()));
        return;
    }
    offer->MarkAsBought();
    if (std::find(_boughtOffers.begin(), _boughtOffers.end(), offer->Id()) == _boughtOffers.end()) {
        _boughtOffers.push_back(offer->Id());
    }
    std::erase(_activeOffers, offer);
    std::erase(_lobbyOffers, offer);
    // The grant and the bought offer together in the player's stores: the save that holds one holds both.
    SetChangedAndDirty();
    WriteStateNow();
    if (_analytics) {
        Guard("SendOfferPurchased", [&] { _analytics->SendOfferPurchased(*offer, result); });
    }
    Guard("StoreOfferPurchasedMessage", [&] {
        StoreOfferPurchasedMessage message(result);
        MessengerExtensions::Send(*Messenger(), message);
    });
}

// Stores the serialized feature under its key in the player's feature values at once. It has to
// run after the lists are changed, since it saves what they hold at that moment.
void StoreOfferFeature::WriteStateNow() {
    std::optional<std::string> text;
    Guard("Serialize", [&] { text = Serialize(); });
    Player()->Features().SetValue(SerializationKey(), text.value_or(std::string()));
}

Task<> StoreOfferFeature::InitializeWithConfigAsync(std::shared_ptr<StorePersonalOfferConfig> config,
                                                    CancellationToken token) {
    // The pages come first because each StoreOffer looks up its payment option in its constructor.
    // Campaigns created earlier would find no page and could not start.
    Task<> pages = _payments->InitializeAsync(token);
    co_await pages;
    Task<> campaigns = CampaignListFeature::InitializeWithConfigAsync(std::move(config), token);
    co_await campaigns;
}

StoreOfferFeature::OfferPtr StoreOfferFeature::CreateCampaign(const StorePersonalOfferCampaignDto& record) {
    return std::make_shared<StoreOffer>(*this, record);
}

std::shared_ptr<StoreOfferFeatureState> StoreOfferFeature::GetSerializableState() {
    auto state = std::make_shared<StoreOfferFeatureState>();
    // Zero is written for "no offer started yet", and Restore turns it back into min().
    state->lat = _lastActivatedTime == UtcTime::min() ? 0 : DateTimeUtility::ToUnixTimestamp(_lastActivatedTime);
    // The list is created even when no offer runs: FetchWithStateAsync restores nothing from a
    // state that lacks it, and the bought and one-time ids would be lost with it.
    state->ao.emplace();
    for (const auto& offer : _activeOffers) {
        state->ao->push_back(offer->GetSerializableState());
    }
    state->oao = _onceActiveOffers;
    state->bo = _boughtOffers;
    state->lo.emplace();
    for (const auto& offer : _lobbyOffers) {
        state->lo->push_back(offer->Id());
    }
    return state;
}

Task<> StoreOfferFeature::FetchWithStateAsync(std::shared_ptr<StoreOfferFeatureState> state, CancellationToken token) {
    Task<> reset = CampaignListFeature::FetchWithStateAsync(state, token);
    co_await reset;
    if (state && state->ao) {
        Guard("Restore", [&] { Restore(*state); });
    }
    // After the purchases that waited for the initialization: those the feature takes itself.
    _paidCheckPending = true;
}

// Runs the check of the payment history once after each fetch, at the first update, trigger or
// store request that finds the feature initialized. The flag is cleared before the work, so the
// check is not repeated on every update.
void StoreOfferFeature::CheckPaidOffers() {
    if (!_paidCheckPending || !IsInitialized()) {
        return;
    }
    _paidCheckPending = false;
    Guard("MarkPaidOffersAsBought", [&] {
        if (MarkPaidOffersAsBought()) {
            SetChangedAndDirty();
        }
    });
}

// Brings back one saved offer. If its campaign is no longer configured, a stand-alone one is built
// from the saved record, so a player does not lose a running offer to a change of configuration.
void StoreOfferFeature::AddRestored(const StoreOfferState& entry, UtcTime now) {
    OfferPtr offer;
    bool restored = false;
    if (!Campaigns().TryGetCampaign(entry.cid, offer)) {
        StorePersonalOfferCampaignDto record;
        record.id = entry.cid;
        // Restore has already dropped negative durations, so this cast cannot turn one into a huge
        // value.
        record.d = static_cast<std::uint32_t>(entry.d);
        record.sis = entry.sis;
        record.ppo = entry.ppo;
        record.r = PersonalOfferRepeatMode::Once;
        offer = CreateCampaign(record);
        restored = true;
    }
    offer->RestoreActive(entry);
    if (GetPaymentOption(entry.ppo)) {
        // An offer that expired while the player was away is no longer active after RestoreActive
        // and stays out of the list. The search guards against a save that names it twice.
        if (offer->IsActive() && std::find(_activeOffers.begin(), _activeOffers.end(), offer) == _activeOffers.end()) {
            _activeOffers.push_back(offer);
        }
        // The rebuilt campaign joins the collection so that later lookups by id, and ConsumeOffer,
        // can find it.
        if (restored) {
            Campaigns().TryAdd(offer);
        }
        return;
    }
    Logger()->LogWarning("[" + Tag() + "] Can't fetch [" + std::to_string(entry.cid) +
                         "] campaign. Reason: Payment option " + std::to_string(entry.ppo) + " is not available");
    // A configured campaign would remain open to triggers, so its id is recorded for
    // FilterCampaigns to leave out. A rebuilt one was never added to the collection and needs no
    // entry.
    if (!restored) {
        _dropped.insert(entry.cid);
    }
    (void)now;
}

// Clears the lists first, so a second restore does not add to the first. The active offers must
// come before the id lists: AddRestored may add campaigns to the collection, and the one-time,
// bought and lobby ids are looked up there. Ids without a campaign are skipped and so vanish from
// the next save.
void StoreOfferFeature::Restore(const StoreOfferFeatureState& state) {
    _activeOffers.clear();
    _lobbyOffers.clear();
    _onceActiveOffers.clear();
    _boughtOffers.clear();
    _dropped.clear();
    const UtcTime now = Now();
    _lastActivatedTime = state.lat > 0 ? DateTimeUtility::FromUnixTimestamp(state.lat, UtcTime::min()) : UtcTime::min();
    _triggerCooldown = ParseTriggerCooldown(_cooldownString, *_segmentsCollection->Query(), Logger().get());
    const std::int64_t nowSeconds = DateTimeUtility::ToUnixTimestamp(now);
    for (const StoreOfferState& entry : *state.ao) {
        // Outside input: a negative duration or a start ahead of now is no offer the player had.
        if (entry.d < 0 || entry.tsa > nowSeconds) {
            Logger()->LogWarning("[" + Tag() + "] The saved offer " + std::to_string(entry.cid) + " (start " +
                                 std::to_string(entry.tsa) + ", duration " + std::to_string(entry.d) + ") is dropped");
            continue;
        }
        Guard("AddRestored", [&] { AddRestored(entry, now); });
    }
    if (state.oao && !state.oao->empty()) {
        for (const std::int32_t id : *state.oao) {
            OfferPtr offer;
            if (!Campaigns().TryGetCampaign(id, offer)) {
                continue;
            }
            if (std::find(_onceActiveOffers.begin(), _onceActiveOffers.end(), id) == _onceActiveOffers.end()) {
                _onceActiveOffers.push_back(id);
            }
            // An offer still running was put back above and is left alone; one that is over is
            // marked so that it counts as shown.
            if (!offer->IsActive()) {
                offer->MarkAsShown();
            }
        }
        SortActiveOffers();
    }
    for (const std::int32_t id : state.bo.value_or(std::vector<std::int32_t>{})) {
        OfferPtr offer;
        if (!Campaigns().TryGetCampaign(id, offer)) {
            continue;
        }
        if (std::find(_boughtOffers.begin(), _boughtOffers.end(), id) == _boughtOffers.end()) {
            _boughtOffers.push_back(id);
        }
        offer->MarkAsBought();
    }
    for (const std::int32_t id : state.lo.value_or(std::vector<std::int32_t>{})) {
        OfferPtr offer;
        // The saved order is kept, so the newest lobby offer stays last. An entry returns only if
        // its campaign still shows in the lobby and has time left.
        if (Campaigns().TryGetCampaign(id, offer) && offer->ShowInLobby() &&
            offer->TimeLeft() > UtcTime::duration::zero() &&
            std::find(_lobbyOffers.begin(), _lobbyOffers.end(), offer) == _lobbyOffers.end()) {
            _lobbyOffers.push_back(offer);
        }
    }
    SetChangedAndDirty();
    // Last, so that campaigns rebuilt from the save have their images loaded too.
    PrewarmImages();
}

// Looks through the payment history for offers that were paid but not marked, and marks them as
// bought. It adds no reward. The result tells CheckPaidOffers whether there is something to save.
bool StoreOfferFeature::MarkPaidOffersAsBought() {
    const auto player = Player();
    if (!player) {
        return false;
    }
    const IPlayerPaymentHistory& payments = player->Payments();
    if (payments.Count() == 0) {
        return false;
    }
    bool marked = false;
    for (const auto& offer : Campaigns().Values()) {
        const auto& option = offer->PaymentPage();
        // An option without a product id cannot be matched to a payment.
        if (!option || offer->IsBought() || !option->ProductId()) {
            continue;
        }
        // A running offer counts the payments since its start; any other one every payment of its option (the
        // page's options are sold through the offers only).
        const UtcTime since = offer->IsActive() ? offer->ActivateTime() : UtcTime::min();
        bool paid = false;
        for (std::int32_t i = 0; !paid && i < payments.Count(); ++i) {
            const PlayerPayment& payment = payments.Item(i);
            // Product, page and time must all fit. For an offer running since 12:00 a payment at
            // 11:59 does not count, while one at exactly 12:00 does.
            paid = payment.ProductId() == *option->ProductId() && payment.PaymentPageId() == option->PpId() &&
                   payment.Timestamp() >= since;
        }
        if (!paid) {
            continue;
        }
        Logger()->LogWarning("[" + Tag() + "] The offer " + std::to_string(offer->Id()) +
                             " was paid while the game could not take it: it is bought");
        offer->MarkAsBought();
        if (std::find(_boughtOffers.begin(), _boughtOffers.end(), offer->Id()) == _boughtOffers.end()) {
            _boughtOffers.push_back(offer->Id());
        }
        std::erase(_lobbyOffers, offer);
        std::erase(_activeOffers, offer);
        marked = true;
    }
    return marked;
}

// Covers every campaign with a page, running or not, so that the pictures can be there before an
// offer starts. The downloads share one token, which the destructor cancels.
void StoreOfferFeature::PrewarmImages() {
    if (!_imageLoader) {
        return;
    }
    for (const auto& offer : Campaigns().Values()) {
        const auto& option = offer->PaymentPage();
        if (!option) {
            continue;
        }
        // The offer id makes the image names distinct: offer 7 uses "store_po_icon_7" and
        // "store_po_bg_7".
        const std::string id = std::to_string(offer->Id());
        if (const auto icon = option->IconImage(); icon && !icon->empty()) {
            Assets::ImageLoaderExtensions::StartImagePrewarming(
                _imageLoader, Assets::ImageId("store_po_icon_" + id, *icon), Logger(),
                AsyncActionPriority::BackgroundLf, std::chrono::nanoseconds::zero(), _prewarm.Token());
        }
        if (const auto background = option->BackgroundImage(); background && !background->empty()) {
            Assets::ImageLoaderExtensions::StartImagePrewarming(
                _imageLoader, Assets::ImageId("store_po_bg_" + id, *background), Logger(),
                AsyncActionPriority::BackgroundLf, std::chrono::nanoseconds::zero(), _prewarm.Token());
        }
    }
}

} // namespace Corvella::Tillora
