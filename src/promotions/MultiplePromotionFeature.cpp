/*
 * Picks one running promotion for the player, counts the stages claimed in it, and grants the
 * rewards of both in-game claims and store purchases. Initialization stores the config, which the
 * fetch then needs: it loads or adopts the record, selects a promotion, starts its expiry timer
 * and books payments that left no stage. Claims come in through ClaimOffer or, from the store,
 * through Consume, and both use SaveOffer to update record_ and the claimed flags. selected_ and
 * offers_ are copies made at selection; the predicates compare them with record_ and the clock.
 */
#include "promotions/MultiplePromotionFeature.h"

#include "promotions/MultiplePromotionAction.h"

#include "features/config/schema/StoreConfigs.h"
#include "player/record/IPlayerPaymentHistory.h"
#include "player/record/PlayerPayment.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"
#include "player/state/Player2.h"
#include "player/state/PlayerInventory.h"
#include "store/engine/PurchaseResult.h"

#include "framework/core/Exceptions.h"

#include <algorithm>
#include <ctime>
#include <map>

namespace Corvella::Tillora {

namespace {

using PromotionChange = Player2::ChangedScope;

FeatureAttribute PromotionAttribute() {
    FeatureAttribute attribute;
    attribute.Tag = MultiplePromotionFeature::FeatureTag;
    attribute.AnalyticsTag = MultiplePromotionFeature::FeatureTag;
    attribute.SerializationKey = MultiplePromotionFeature::FeatureTag;
    attribute.ContentKey = MultiplePromotionFeature::FeatureTag;
    attribute.Segment = MultiplePromotionFeature::FeatureSegment;
    return attribute;
}

// Formats in UTC, for the log: 0 gives "1970-01-01 00:00:00". A time that cannot be converted or
// does not fit the buffer comes back as the plain number of seconds.
std::string PromotionDateText(std::int64_t unixSeconds) {
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    if (gmtime_r(&time, &parts) == nullptr) {
        return std::to_string(unixSeconds);
    }
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return length == 0 ? std::to_string(unixSeconds) : std::string(text, length);
}

// Segments 3 and 8 with separator "," give "3,8"; a promotion without segments gives an empty
// text.
std::string JoinSegments(const MultiplePromotionData& promotion, const char* separator) {
    std::string text;
    if (promotion.Segments) {
        for (const std::int32_t id : *promotion.Segments) {
            if (!text.empty()) {
                text += separator;
            }
            text += std::to_string(id);
        }
    }
    return text;
}

} // namespace

Popups::PopupID MultiplePromotionPopupUtils::GetPopupID(const MultiplePromotionData* promotion) {
    if (promotion == nullptr) {
        return Popups::PopupID::none;
    }
    return promotion->Type == MultiPromotionType::Puzzle ? Popups::PopupID::puzzle_promotion
                                                         : Popups::PopupID::triple_promotion;
}

// The context is copied into the base, not moved, because the body still needs it. A purchasing
// service passed in by the caller wins over the context's one.
MultiplePromotionFeature::MultiplePromotionFeature(std::shared_ptr<FeatureContext> context,
                                                   MultiplePromotionServices services)
    : AbstractFeatureOf(context, PromotionAttribute(), 0, -1), services_(std::move(services)) {
    if (!services_.Purchasing) {
        services_.Purchasing = context->GetRequiredService<IPurchasingApi>();
    }
}

MultiplePromotionFeature::~MultiplePromotionFeature() = default;

// Whole seconds since 1970, the same unit as StartDate and EndDate, so the date checks can compare
// them directly.
std::int64_t MultiplePromotionFeature::UnixNow() const {
    return std::chrono::duration_cast<std::chrono::seconds>(TimeProvider()->Now().time_since_epoch()).count();
}

// --- initialization and fetch

Task<> MultiplePromotionFeature::InitializeWithConfigAsync(std::shared_ptr<MultiplePromotionConfig> config,
                                                           CancellationToken) {
    config_ = std::move(config);
    // Registration needs shared_from_this, which works only once a shared_ptr owns the object, so
    // it cannot move into the constructor. A consumer already registered for the page is logged
    // and initialization still completes; purchases from that page then do not reach Consume
    // through this feature.
    if (services_.Purchasing) {
        try {
            services_.Purchasing->SetConsumer(PaymentPageTypes::Promotion,
                                              std::static_pointer_cast<MultiplePromotionFeature>(shared_from_this()));
        } catch (const InvalidOperationException&) {
            Logger()->LogError("[MultiplePromotion] The promotion page's purchases have another consumer");
        }
    }
    return Task<>::CompletedTask();
}

Task<> MultiplePromotionFeature::FetchWithStateAsync(std::shared_ptr<MultiplePromotionFeatureState> state,
                                                     CancellationToken) {
    if (state) {
        // The record must be built before the reset that follows, since the state passed in can be
        // that same reusable object.
        record_ = MultiPromotionSaveData::FromState(*state);
        // The reusable record is read over on the next fetch: members missing there must not keep these values.
        GetReusableFeatureState() = MultiplePromotionFeatureState();
        SetupMultiPromotion(*record_);
    } else {
        // No state of its own yet: the feature starts from an empty record and fills it from the
        // profile's older one, if there is any. That older record is read before it is cleared, so
        // its stages are carried over.
        record_.emplace();
        if (services_.LegacyRecord) {
            const Json::JsonValue legacy = services_.LegacyRecord();
            if (!legacy.is_null()) {
                record_->LoadJson(legacy);
                Logger()->LogInformation("[MultiplePromotion] The profile's record of promotion {0} is adopted",
                                         record_->PromotionId);
            }
        }
        if (services_.ClearLegacyRecord) {
            services_.ClearLegacyRecord();
        }
        // Selection runs before the save because it may clear the stages of a promotion that is no
        // longer the chosen one, and the saved state should already reflect that.
        SetupMultiPromotion(*record_);
        SaveFeatureState();
    }
    // Comes after the selection, as the payments are matched against the offers and the start date
    // of the selected promotion.
    if (RecordPaidStages() > 0) {
        SaveFeatureState();
    }
    // The level at fetch is the baseline for IsXLevelsCompletedPassed, which asks for a number of
    // levels gained since then.
    initialLevel_ = Player()->Level();
    return Task<>::CompletedTask();
}

// Returns null while no record has been fetched or made; otherwise fills the caller's object and
// returns its address, so the result lives only as long as that object.
const MultiplePromotionFeatureState* MultiplePromotionFeature::GetFeatureState(MultiplePromotionFeatureState& state) {
    if (!record_) {
        return nullptr;
    }
    state = record_->ToState();
    return &state;
}

// --- selection

bool MultiplePromotionFeature::IsPlayerInSegments(const MultiplePromotionData& promotion) const {
    // No segment list, or an empty one, means the promotion is for everybody. Otherwise the player
    // must be in all the listed segments: with 4 and 9 listed, a player in 4 alone is refused. If
    // the context has no segments to ask, a restricted promotion is refused too.
    if (!promotion.Segments || promotion.Segments->empty()) {
        return true;
    }
    const auto& segments = Context()->Segments();
    if (!segments) {
        return false;
    }
    const auto query = segments->Query();
    for (const std::int32_t id : *promotion.Segments) {
        if (!query->Contains(id)) {
            return false;
        }
    }
    return true;
}

// Looks through the config in its order, so an earlier entry wins when several qualify. When
// nothing qualifies it returns with selected_ and offers_ untouched. The start second belongs to a
// promotion and the end second does not: with dates 100 to 200, it is live at 100 and at 199 but
// not at 200.
void MultiplePromotionFeature::SetupMultiPromotion(MultiPromotionSaveData& record) {
    if (config_ && config_->Promotions && config_->Promotions->empty()) {
        Logger()->LogInformation("[MultiplePromotion] Config.Promotions is Empty!");
        return;
    }
    const MultiplePromotionData* chosen = nullptr;
    if (config_ && config_->Promotions) {
        const std::int64_t now = UnixNow();
        const auto live = [now](const MultiplePromotionData& promotion) {
            return promotion.StartDate <= now && now < promotion.EndDate;
        };
        // A promotion the player started keeps its stages while it runs, whatever comes before it.
        for (const auto& promotion : *config_->Promotions) {
            // Segments are not asked here, so a player who has left a segment still keeps a
            // promotion already started.
            if (live(promotion) && IsPromotionStarted(&record, &promotion)) {
                chosen = &promotion;
                break;
            }
        }
        if (chosen == nullptr) {
            for (const auto& promotion : *config_->Promotions) {
                if (live(promotion) && IsPlayerInSegments(promotion)) {
                    // Stages left at this point belong to another promotion, since a live one with
                    // the record's id would have been taken by the first loop. They must go
                    // because IsOfferClaimed and GetClaimedOffersCount do not compare promotion
                    // ids and would count them for the new one. The record's PromotionId changes
                    // later, when SaveOffer records the first stage.
                    record.MultiPromotionOffers.clear();
                    chosen = &promotion;
                    break;
                }
            }
        }
    }
    if (chosen == nullptr) {
        Logger()->LogInformation("[MultiplePromotion] No Promotion Passed Player Segments and Date Filters!");
        return;
    }
    // Must come before TimeLeft, which measures against selected_ and gives zero when nothing is
    // selected, in which case no timer would start.
    SetSelectedSegment(*chosen);
    const std::chrono::seconds left = TimeLeft();
    if (left.count() > 0) {
        // The timer holds only a weak reference, so a pending expiry does not keep the feature
        // alive; if the feature is gone by then, the callback does nothing.
        std::weak_ptr<AbstractFeature> weak = weak_from_this();
        SetTimer(std::chrono::duration<double>(left), [weak] {
            if (const auto self = std::static_pointer_cast<MultiplePromotionFeature>(weak.lock())) {
                self->expired_.Raise();
            }
        });
    }
    Logger()->LogInformation("[MultiplePromotion] Promotion ID {0} with Segments ({1}) & Date ({2}-{3}) is Selected!",
                             selected_->Id, JoinSegments(*selected_, ","), PromotionDateText(selected_->StartDate),
                             PromotionDateText(selected_->EndDate));
    SetupPromotionClaimed();
}

// Copies the promotion and its offers, so later use does not depend on the config object. Pointers
// handed out by FindOffer and TryGetMultiplePromotion point into these copies and must not be kept
// across another selection.
void MultiplePromotionFeature::SetSelectedSegment(const MultiplePromotionData& promotion) {
    selected_ = promotion;
    offers_ = promotion.Offers ? *promotion.Offers : std::vector<MultiplePromotionOfferData>();
    Logger()->LogInformation("[{0}] promotion is segment with id selected: {1}", Tag(), promotion.Id);
}

void MultiplePromotionFeature::SetupPromotionClaimed() {
    isPromotionClaimed_ = IsSelectedPromotionClaimed(CurrentMultiPromotionSave(), GetSelectedPromotionData());
}

// --- predicates

bool MultiplePromotionFeature::IsPromotionDateAvailable() const {
    if (!selected_) {
        return false;
    }
    const std::int64_t now = UnixNow();
    return selected_->StartDate <= now && now < selected_->EndDate;
}

bool MultiplePromotionFeature::IsFeatureAndDateEnabled() const {
    return IsInitializedAndEnabled() && IsPromotionDateAvailable();
}

// Zero without a selection and negative once the end date has passed, so callers test for a value
// above zero.
std::chrono::seconds MultiplePromotionFeature::TimeLeft() const {
    if (!selected_) {
        return std::chrono::seconds::zero();
    }
    const auto end = UtcTime(std::chrono::seconds(selected_->EndDate));
    return std::chrono::duration_cast<std::chrono::seconds>(end - TimeProvider()->Now());
}

bool MultiplePromotionFeature::IsSaveIdEqualsPromotion() const {
    return record_ && selected_ && record_->PromotionId == selected_->Id;
}

// A matching id is not enough: a record with no offer entries counts as not started.
bool MultiplePromotionFeature::IsPromotionStarted(const MultiPromotionSaveData* record,
                                                  const MultiplePromotionData* promotion) {
    return record != nullptr && promotion != nullptr && record->PromotionId == promotion->Id &&
           !record->MultiPromotionOffers.empty();
}

bool MultiplePromotionFeature::IsOfferClaimed(const MultiplePromotionOfferData* offer) const {
    if (!record_ || offer == nullptr) {
        return false;
    }
    const MultiPromotionOfferSaveData* entry = record_->Find(offer->Id);
    return entry != nullptr && entry->IsOfferClaimed;
}

const MultiPromotionOfferSaveData*
MultiplePromotionFeature::GetOfferSaveData(const std::vector<MultiPromotionOfferSaveData>& list, std::int32_t offerId) {
    for (const auto& entry : list) {
        if (entry.OfferId == offerId) {
            return &entry;
        }
    }
    return nullptr;
}

std::int32_t MultiplePromotionFeature::GetClaimedOffersCount() const {
    if (!record_) {
        return 0;
    }
    std::int32_t count = 0;
    for (const auto& entry : record_->MultiPromotionOffers) {
        count += entry.IsOfferClaimed ? 1 : 0;
    }
    return count;
}

// The record gets an entry for an offer only with its first stage, so the sizes are compared
// first. With three offers and two entries, both claimed, the answer is still false, because the
// third offer was never touched.
bool MultiplePromotionFeature::IsSelectedPromotionClaimed(const MultiPromotionSaveData* record,
                                                          const MultiplePromotionData* promotion) {
    if (record == nullptr || promotion == nullptr || record->PromotionId != promotion->Id) {
        return false;
    }
    const std::size_t offers = promotion->Offers ? promotion->Offers->size() : 0;
    if (record->MultiPromotionOffers.size() != offers) {
        return false;
    }
    for (const auto& entry : record->MultiPromotionOffers) {
        if (!entry.IsOfferClaimed) {
            return false;
        }
    }
    return true;
}

const MultiplePromotionOfferData* MultiplePromotionFeature::FindOffer(std::int32_t offerId) const {
    for (const auto& offer : offers_) {
        if (offer.Id == offerId) {
            return &offer;
        }
    }
    return nullptr;
}

// --- the trigger

bool MultiplePromotionFeature::TryGetMultiplePromotion(MultiplePromotionTrigger trigger,
                                                       const MultiplePromotionData*& promotion) {
    promotion = nullptr;
    if (!IsInitializedAndEnabled()) {
        return false;
    }
    // Levels are counted whatever trigger the selected promotion has, but only while the feature
    // is initialized and enabled.
    if (trigger == MultiplePromotionTrigger::LevelCompleted) {
        ++completedLevelsCounter_;
    }
    // An ended promotion no longer opens: it would sell what its dates closed.
    if (selected_ && selected_->t == MultiplePromotionTrigger::LevelCompleted && IsPromotionDateAvailable() &&
        IsXLevelsCompletedPassed(*selected_)) {
        promotion = &*selected_;
        return true;
    }
    return false;
}

// Both conditions must hold, and a true answer has a side effect: it resets the counter. With
// initialLevel_ 20, fialx 3 and tx 2, the player needs level 23 and two counted levels; after
// that, two more counted levels are enough, since the baseline level stays. Keep this call last in
// a condition, as TryGetMultiplePromotion does, or the count is spent without the promotion
// opening.
bool MultiplePromotionFeature::IsXLevelsCompletedPassed(const MultiplePromotionData& promotion) {
    if (Player()->Level() >= initialLevel_ + promotion.fialx && completedLevelsCounter_ >= promotion.tx) {
        completedLevelsCounter_ = 0;
        return true;
    }
    return false;
}

// --- recording stages

void MultiplePromotionFeature::SaveOffer(const MultiplePromotionOfferData& offer) {
    // Reset on every call, so the flag tells whether this very stage completed its offer.
    isLastOfferClaimed_ = false;
    if (!record_) {
        record_.emplace();
    }
    if (!selected_) {
        Logger()->LogWarning("[MultiplePromotion] Offer {0} is claimed without a selected promotion", offer.Id);
        return;
    }
    if (record_->PromotionId == selected_->Id) {
        if (MultiPromotionOfferSaveData* entry = record_->Find(offer.Id)) {
            entry->CompletedStageCount += 1;
            // With Available 3, the first call adds an entry with count 1 and the second raises it
            // to 2; the third reaches 3, marks the offer claimed and checks whether the whole
            // promotion is now claimed.
            if (entry->CompletedStageCount >= offer.Available) {
                entry->IsOfferClaimed = true;
                isLastOfferClaimed_ = true;
                SetupPromotionClaimed();
            }
            SaveFeatureState();
            return;
        }
    } else {
        // The record belongs to another promotion: it is taken over by the selected one, and the
        // old stages are dropped so that equal offer ids cannot mix.
        record_->PromotionId = selected_->Id;
        record_->MultiPromotionOffers.clear();
    }
    MultiPromotionOfferSaveData entry;
    entry.OfferId = offer.Id;
    entry.CompletedStageCount = 1;
    // An offer with a single stage is complete with its first claim, so it never passes through
    // the counting branch above to be marked.
    entry.IsOfferClaimed = offer.Available < 2;
    record_->MultiPromotionOffers.push_back(entry);
    if (entry.IsOfferClaimed) {
        isLastOfferClaimed_ = true;
        SetupPromotionClaimed();
    }
    SaveFeatureState();
}

// Finds Hard offers with fewer recorded stages than payments made since the start date, and
// records the difference. It adds stages only and does not grant rewards. Returns the number
// recorded, 0 without a selected promotion or a way to map payment options to groups.
std::int32_t MultiplePromotionFeature::RecordPaidStages() {
    if (!selected_ || !services_.GroupOfOption) {
        return 0;
    }
    // The payments of each option group since the promotion started.
    std::map<std::int32_t, std::int32_t> paid;
    const IPlayerPaymentHistory& payments = Player()->Payments();
    for (std::int32_t i = 0; i < payments.Count(); ++i) {
        const PlayerPayment& payment = payments.Item(i);
        const std::int64_t at =
            std::chrono::duration_cast<std::chrono::seconds>(payment.Timestamp().time_since_epoch()).count();
        if (at < selected_->StartDate) {
            continue;
        }
        if (const std::optional<std::int32_t> group = services_.GroupOfOption(payment.PaymentOption())) {
            ++paid[*group];
        }
    }
    const PromotionChange change(*Player());
    std::int32_t recorded = 0;
    for (const MultiplePromotionOfferData& offer : offers_) {
        if (offer.Type != MultiPromotionOfferType::Hard) {
            continue;
        }
        // A reference into the map, so what one offer uses up is no longer there for the next
        // offer with the same BundleId. With 4 payments and two such offers of Available 2 and 3,
        // the first covers 2 and the second min(2, 3) = 2. If the first already has 1 stage and
        // the second none, 1 and 2 stages are owed, 3 in all.
        std::int32_t& left = paid[offer.BundleId];
        const MultiPromotionOfferSaveData* entry =
            record_ && record_->PromotionId == selected_->Id ? record_->Find(offer.Id) : nullptr;
        // Read once before the loop, because SaveOffer raises this very count. A record of another
        // promotion counts as no stages.
        const std::int32_t stages = entry ? entry->CompletedStageCount : 0;
        const std::int32_t covered = std::min(left, offer.Available);
        left -= covered;
        // More recorded stages than covered payments make this negative, and the loop does not
        // run: stages are not taken back.
        for (std::int32_t owed = covered - stages; owed > 0; --owed) {
            SaveOffer(offer);
            ++recorded;
        }
    }
    if (recorded > 0) {
        Logger()->LogWarning("[MultiplePromotion] {0} paid stages of promotion {1} had no record: recorded now",
                             recorded, selected_->Id);
        RaiseChanged();
    }
    return recorded;
}

// The in-game path for everything but Hard offers, which are granted through Consume. `kind` is
// passed apart from the offer because the panel may pay with another kind than the offer's own.
bool MultiplePromotionFeature::ClaimOffer(const MultiplePromotionOfferData& offer, MultiPromotionOfferType kind,
                                          const SkuBundle& reward, const std::shared_ptr<const Funnel>& funnel,
                                          const std::string& spendSender) {
    if (!selected_ || kind == MultiPromotionOfferType::Hard) {
        return false;
    }
    const PromotionChange change(*Player());
    // Coins are spent first, and a failed spend returns before anything is recorded or granted. A
    // Soft offer with price 0 skips the spend and is simply granted.
    if (kind == MultiPromotionOfferType::Soft && offer.Price > 0 &&
        !Player()->Inventory().Consume(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), offer.Price),
                                       SkuTransactionContext(BonusType, spendSender, nullptr))) {
        return false;
    }
    SaveOffer(offer);
    Player()->Inventory().Add(reward, SkuTransactionContext(BonusType, BonusType, funnel));
    return true;
}

// --- the store

bool MultiplePromotionFeature::Consume(const PurchaseResult& result) {
    const PromotionChange change(*Player());
    const std::int32_t popupId =
        static_cast<std::int32_t>(MultiplePromotionPopupUtils::GetPopupID(GetSelectedPromotionData()));
    const std::shared_ptr<SkuBundle>& reward = result.Reward();
    const SkuBundle bundle = reward ? *reward : SkuBundle();
    bool granted = false;
    // The concrete inventory has an overload that also takes the popup's id; any other
    // implementation gets the same grant without it.
    if (auto* inventory = dynamic_cast<PlayerInventory*>(&Player()->Inventory())) {
        granted = inventory->Add(bundle, BonusType, Tag(), result.Funnel(), SkuTransactionFlags::Purchase, popupId);
    } else {
        granted = Player()->Inventory().Add(
            bundle, SkuTransactionContext(BonusType, Tag(), result.Funnel(), SkuTransactionFlags::Purchase));
    }
    // A refused grant returns false with no stage recorded, so the offer's count does not run
    // ahead of what the player received.
    if (!granted) {
        Logger()->LogError("[MultiplePromotion] The inventory refused the purchase {0}", result.ToString());
        return false;
    }
    // The cast is unchecked: the result has to be a Store::PurchaseResult, the type that carries
    // the payload text.
    const std::optional<std::string>& text = static_cast<const Store::PurchaseResult&>(result).Payload();
    const std::optional<MultiplePromotionPayload> payload =
        text ? MultiplePromotionPayload::Parse(*text) : std::nullopt;
    const MultiplePromotionOfferData* offer = nullptr;
    // Offer ids are looked up only when the payload names the selected promotion, since the
    // promotion may have changed between payment and delivery. On a mismatch the stage is left
    // out, but the purchase still counts as consumed because the reward is already in the
    // inventory.
    if (payload && selected_ && payload->PromotionId == selected_->Id) {
        offer = FindOffer(payload->OfferId);
    }
    if (offer != nullptr) {
        SaveOffer(*offer);
    } else {
        Logger()->LogWarning("[MultiplePromotion] The purchase {0} names no offer of the selected promotion ({1}): "
                             "granted, no stage recorded",
                             result.ToString(), text.value_or(""));
    }
    SaveFeatureState();
    RaiseChanged();
    return granted;
}

// --- other interfaces

bool MultiplePromotionFeature::IsOfferAvailable(std::int32_t) {
    // The offer id plays no part: the answer is the same for all offers and does not tell whether
    // one is already claimed.
    return IsFeatureAndDateEnabled();
}

// The action decides whether a promotion is due and gets a shared reference to this feature; null
// means nothing to show for this placement.
UiActionPtr MultiplePromotionFeature::TryCreateTriggeredPromotion(std::shared_ptr<Placement> placement,
                                                                  std::shared_ptr<const Funnel> funnel) {
    std::shared_ptr<MultiplePromotionAction> action;
    auto self = std::static_pointer_cast<MultiplePromotionFeature>(shared_from_this());
    if (MultiplePromotionAction::TryCreateTriggeredPromotion(self, std::move(placement), std::move(funnel), action)) {
        return action;
    }
    return nullptr;
}

// The flag is static in the action class, so it is shared by all actions and not tied to this
// feature object.
void MultiplePromotionFeature::SetScheduledAfterLevelCompleted(bool value) {
    MultiplePromotionAction::MultiplePromotionScheduledAfterLevelCompleted = value;
}

// Gives "[3, 8]" for a player in segments 3 and 8, and "[]" when there are none or the context has
// no segments. Empty entries are skipped without leaving a separator.
std::string MultiplePromotionFeature::GetPlayerSegmentsString() const {
    std::string text = "[";
    if (const auto& segments = Context()->Segments()) {
        bool first = true;
        // The span lives as long as its query.
        const auto query = segments->Query();
        for (const auto& segment : query->AsSpan()) {
            if (!segment) {
                continue;
            }
            if (!first) {
                text += ", ";
            }
            first = false;
            text += std::to_string(segment->Id());
        }
    }
    text += "]";
    return text;
}

// Joined with ";" here, unlike the "," of the log line: segments 3 and 8 give "3;8".
std::string MultiplePromotionFeature::GetSelectedPromotionSegments() const {
    return selected_ ? JoinSegments(*selected_, ";") : std::string();
}

} // namespace Corvella::Tillora
