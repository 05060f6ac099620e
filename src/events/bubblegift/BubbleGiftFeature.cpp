/*
 * Runs the bubble gift from configuration to payment. Initialization fills campaigns_, then a
 * saved record or a fresh choice sets campaign_ and state_, which the other methods share.
 * Catching the butterfly switches the ticker from the delay to the gift's own time, and the coin,
 * store and collected openings all meet in PayGift, which ends in SetRewardCollected and so moves
 * on to the next gift. The ticker counts in memory, while the changing methods and OnUpdate store
 * the state. Looking up the current gift may itself end or choose a campaign, so the order of
 * lookups and state changes matters throughout.
 */
#include "events/bubblegift/BubbleGiftFeature.h"

#include "features/config/schema/StoreConfigs.h"
#include "player/record/PlayerTime.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuId.h"
#include "player/state/Player2.h"
#include "store/engine/PurchaseResult.h"
#include "store/pages/PaymentPageCollection.h"

#include "framework/app/ApplicationMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"

#include <algorithm>
#include <limits>

namespace Corvella::Tillora {

namespace {

// Being under one second, this cap lets a frame from OnFrame complete at most one counted second,
// so UpdateHandler needs no loop.
constexpr double LongestFrameSeconds = 1.0 / 3.0;

using OneChange = Player2::ChangedScope;

FeatureAttribute Attribute() {
    FeatureAttribute attribute;
    attribute.Tag = BubbleGiftFeature::FeatureTag;
    attribute.Segment = BubbleGiftFeature::FeatureSegment;
    return attribute;
}

} // namespace

// Forwards the per-frame update to the feature while it lives.
class BubbleGiftFeature::Ticker final : public IUpdatable {
public:
    // Held weakly: a strong pointer could keep the feature alive through its own subscription, and
    // the destructor that disposes the subscription would then not run.
    explicit Ticker(std::weak_ptr<BubbleGiftFeature> feature) : feature_(std::move(feature)) {}
    void Update() override {
        if (const auto feature = feature_.lock()) {
            feature->OnFrame();
        }
    }

private:
    std::weak_ptr<BubbleGiftFeature> feature_;
};

std::shared_ptr<BubbleGiftFeature> BubbleGiftFeature::Create(std::shared_ptr<FeatureContext> context,
                                                             BubbleGiftServices services) {
    auto feature = std::make_shared<BubbleGiftFeature>(std::move(context), std::move(services));
    // Called after make_shared has returned, because Subscribe uses shared_from_this, which has no
    // owner to share while the constructor runs.
    feature->Subscribe();
    return feature;
}

BubbleGiftFeature::BubbleGiftFeature(std::shared_ptr<FeatureContext> context, BubbleGiftServices services)
    : AbstractFeatureOf(context, Attribute(), 0, UpdateIntervalSeconds), services_(std::move(services)),
      campaigns_(TimeProvider(), context->Segments()) {}

BubbleGiftFeature::~BubbleGiftFeature() {
    if (tickerSubscription_) {
        tickerSubscription_->Dispose();
    }
    // The flag limits this to a registration that Subscribe really made; a feature built directly
    // by its constructor has none.
    if (pauseRegistered_) {
        if (const auto messenger = Messenger()) {
            MessengerExtensions::Unregister<OnApplicationPauseMessage>(*messenger, *this);
        }
    }
}

void BubbleGiftFeature::Subscribe() {
    if (const auto messenger = Messenger()) {
        MessengerExtensions::Register<OnApplicationPauseMessage>(
            *messenger, *this, [](BubbleGiftFeature& feature, OnApplicationPauseMessage& message) {
                feature.SetApplicationPaused(message.Pause());
            });
        pauseRegistered_ = true;
    }
    if (services_.Updates) {
        tickerSubscription_ = services_.Updates->Subscribe(
            std::make_shared<Ticker>(std::static_pointer_cast<BubbleGiftFeature>(shared_from_this())),
            std::chrono::nanoseconds::zero());
    }
}

UtcTime BubbleGiftFeature::UtcNow() const {
    return TimeProvider()->Now();
}

std::int32_t BubbleGiftFeature::PlayerLevel() const {
    return Player()->Level();
}

// --- initialization and restoring

std::int32_t BubbleGiftFeature::ReadSessionSeconds() const {
    // Zero is the answer for every unusable case: no property source, no "session_time", an
    // expired one or one without a whole number. Seconds then falls back to the configured
    // minutes.
    const Segments::BiPropertyCollection* properties = services_.BiProperties ? services_.BiProperties() : nullptr;
    std::shared_ptr<Segments::BiProperty> property;
    if (properties == nullptr || !properties->TryGetValue("session_time", property) || !property ||
        property->IsExpired(UtcNow()) || !property->IntValue()) {
        return 0;
    }
    // The value is brought into 32-bit range before it is narrowed. Then 120 is raised to 300, 900
    // stays 900, and 0 stays 0, so that it still means unknown.
    const std::int64_t value = std::clamp<std::int64_t>(*property->IntValue(), std::numeric_limits<std::int32_t>::min(),
                                                        std::numeric_limits<std::int32_t>::max());
    if (value != 0 && value < MinimumSessionSeconds) {
        return MinimumSessionSeconds;
    }
    return static_cast<std::int32_t>(value);
}

Task<> BubbleGiftFeature::InitializeWithConfigAsync(std::shared_ptr<BubbleGiftConfig> config, CancellationToken token) {
    if (config && config->c && Context()->Segments()) {
        // Read before the loop, since each campaign turns its percentages into seconds while it is
        // constructed.
        sessionSeconds_ = ReadSessionSeconds();
        if (services_.Analytics) {
            services_.Analytics->SendUseDefaultSettings(sessionSeconds_ == 0);
        }
        for (const auto& record : *config->c) {
            if (!record) {
                continue;
            }
            // Leaving the campaign out here keeps it from being chosen, and makes CheckRecord
            // refuse a saved state that names it.
            if (!record->i || record->i->empty()) {
                Logger()->LogWarning("[BubbleGift] Campaign {0} has no gifts and is left out", record->id);
                continue;
            }
            if (!campaigns_.TryAdd(std::make_shared<BubbleGiftCampaign>(*this, *record, sessionSeconds_))) {
                Logger()->LogError("[BubbleGift] Campaign {0} is configured twice; the first is kept", record->id);
            }
        }
    }
    // Outside the configuration test, so the payment pages are initialized even when there are no
    // campaigns.
    if (services_.Pages) {
        Task<> pages = services_.Pages->InitializeAsync(token);
        co_await pages;
    }
}

// Runs on the raw record before RestoreState touches campaign_ or state_. The first problem found
// is the one reported: a record with a bad date and an unknown campaign is logged for its date.
std::optional<std::string> BubbleGiftFeature::CheckRecord(const BubbleGiftFeatureState& record) const {
    const auto inCalendar = [](std::int64_t ticks) { return ticks >= 0 && ticks <= PlayerTime::MaxTicks; };
    if (!inCalendar(record.bct) || !inCalendar(record.cat)) {
        return "a date outside the calendar";
    }
    const std::int64_t secondsBefore = record.v < 1 ? record.bdt.value_or(record.sba) : record.sba;
    if (record.bcs < 0 || secondsBefore < 0) {
        return "negative seconds";
    }
    std::shared_ptr<BubbleGiftCampaign> campaign;
    if (!campaigns_.TryGetCampaign(record.cid, campaign)) {
        return "campaign " + std::to_string(record.cid) + ", which the configuration does not hold";
    }
    return std::nullopt;
}

bool BubbleGiftFeature::RestoreState(const BubbleGiftFeatureState& record) {
    if (const std::optional<std::string> damage = CheckRecord(record)) {
        Logger()->LogWarning("[BubbleGift] The saved state names {0}; a new state starts", *damage);
        return false;
    }
    std::shared_ptr<BubbleGiftCampaign> campaign;
    // CheckRecord has just found this id, so the answer is not tested again.
    campaigns_.TryGetCampaign(record.cid, campaign);
    // A re-read of the state (another player record) may name the campaign that runs now.
    if (campaign_ && campaign_ != campaign) {
        campaign_->TryDeactivate(UtcNow());
        campaign_.reset();
    }
    // A campaign that already runs is not activated a second time. When activation fails, false
    // sends FetchWithStateAsync on to choose a campaign afresh.
    if (!campaign->IsActive() && !campaign->TryActivate(UtcNow())) {
        return false;
    }
    std::int64_t secondsBefore = record.sba;
    // Format 0 kept the remaining delay in bdt: a record with v 0 and bdt 120 resumes with 120
    // seconds to go, and one without bdt has no delay left.
    if (record.v < StateFormatVersion) {
        secondsBefore = record.bdt.value_or(0);
        Logger()->LogInformation("[BubbleGift] State is loaded from the legacy save.");
    }
    campaign_ = campaign;
    BubbleGiftState state;
    state.CampaignId = record.cid;
    state.IsButterflyCollected = record.isbc;
    state.ButterflyCollectedTime = PlayerTime::FromTicks(record.bct);
    state.ButterflyCaughtSeconds = record.bcs;
    state.CampaignActivateTime = PlayerTime::FromTicks(record.cat);
    state.SecondsBeforeActivation = secondsBefore;
    state.IsCampaignStarted = record.iscs;
    state.CampaignStartedLevel = record.cslv;
    state.LevelRewardCollected = record.lrc;
    state.GiftRewardId = record.grid;
    state.IsRewardAvailable = record.rav;
    state_ = state;
    // Needs campaign_ and state_ in place, since it looks up the current gift and may rewrite the
    // delay or close a caught gift.
    TryResetReward();
    // Must follow the copying above. StoreState puts the reusable record back to its defaults, and
    // the record passed in may be that same object.
    StoreState();
    return true;
}

Task<> BubbleGiftFeature::FetchWithStateAsync(std::shared_ptr<BubbleGiftFeatureState> record, CancellationToken) {
    bool restored = false;
    if (record) {
        restored = RestoreState(*record);
        // The next read starts from a fresh record, so that a key the text lacks takes its default.
        GetReusableFeatureState() = BubbleGiftFeatureState{};
    }
    // A feature that is not yet initialized or enabled skips the choice here; OnInitialized makes
    // it later.
    if (!restored && IsInitializedAndEnabled()) {
        ChooseActiveCampaign();
    }
    if (!state_) {
        Logger()->LogDebug("BubbleGift Not found any available campaign for user");
    }
    return Task<>::CompletedTask();
}

void BubbleGiftFeature::OnInitialized() {
    // A campaign restored by the state fetch is kept; choosing again would deactivate it and start
    // over with a new state.
    if (IsInitializedAndEnabled() && !campaign_) {
        ChooseActiveCampaign();
    }
    AbstractFeatureOf::OnInitialized();
}

void BubbleGiftFeature::OnUpdate(double) {
    // Picks up the seconds that UpdateHandler has counted in memory since the last store.
    StoreState();
}

// --- saving

const BubbleGiftFeatureState* BubbleGiftFeature::GetFeatureState(BubbleGiftFeatureState& record) {
    if (!state_) {
        // Null says there is nothing to save, as no campaign has been activated or restored so
        // far.
        return nullptr;
    }
    record.cid = state_->CampaignId;
    record.isbc = state_->IsButterflyCollected;
    record.bct = PlayerTime::ToTicks(state_->ButterflyCollectedTime);
    record.bcs = state_->ButterflyCaughtSeconds;
    record.sba = state_->SecondsBeforeActivation;
    record.cat = PlayerTime::ToTicks(state_->CampaignActivateTime);
    record.iscs = state_->IsCampaignStarted;
    record.cslv = state_->CampaignStartedLevel;
    record.lrc = state_->LevelRewardCollected;
    record.grid = state_->GiftRewardId;
    record.rav = state_->IsRewardAvailable;
    record.v = StateFormatVersion;
    // The record is reused, so a legacy value left from reading must not be written out beside
    // version 1.
    record.bdt.reset();
    return &record;
}

void BubbleGiftFeature::StoreState() {
    if (state_) {
        SaveFeatureState();
        // The record is reused for reading too: a read after this save starts from the defaults.
        GetReusableFeatureState() = BubbleGiftFeatureState{};
    }
}

// --- choosing

void BubbleGiftFeature::ChooseActiveCampaign() {
    // The running campaign is deactivated before the filter looks for a candidate, so the search
    // starts with none active.
    SetActiveCampaign(nullptr);
    if (campaigns_.Count() > 0) {
        SetActiveCampaign(campaigns_.FilterOne(UtcNow()));
    }
}

void BubbleGiftFeature::SetActiveCampaign(const std::shared_ptr<BubbleGiftCampaign>& campaign) {
    if (campaign == campaign_) {
        return;
    }
    // Dropping the campaign leaves state_ as it is; a new state replaces it when the next campaign
    // activates.
    if (campaign_) {
        campaign_->TryDeactivate(UtcNow());
        campaign_.reset();
    }
    if (campaign && campaign->TryActivate(UtcNow())) {
        // campaign_ must be set before ActivateBubbleGiftDelay runs. That method looks up the
        // current gift, and with no campaign the lookup would call ChooseActiveCampaign and come
        // back into this method.
        campaign_ = campaign;
        BubbleGiftState state;
        state.CampaignId = campaign->Id();
        state.CampaignActivateTime = UtcTime::min();
        state_ = state;
        ActivateBubbleGiftDelay();
    }
    StoreState();
}

void BubbleGiftFeature::ActivateBubbleGiftDelay() {
    std::shared_ptr<const BubbleGiftItem> gift;
    if (!state_ || !TryGetCurrentBubbleGift(gift)) {
        return;
    }
    // The minimum time marks a delay that never started, so a repeated call cannot restart one. A
    // fresh state with a 60 s delay gets the present time and 60 seconds to run; a gift without a
    // delay leaves both fields alone.
    if (gift->ButterflyDelay() != 0 && !state_->IsButterflyCollected && state_->LevelRewardCollected != PlayerLevel() &&
        state_->CampaignActivateTime == UtcTime::min()) {
        state_->CampaignActivateTime = UtcNow();
        state_->SecondsBeforeActivation = gift->ButterflyDelay();
    }
}

bool BubbleGiftFeature::IsCurrentCampaignValid() const {
    // The check is const for the queries that use it, yet it may end an expired campaign or choose
    // a new one, and store the state.
    auto& self = const_cast<BubbleGiftFeature&>(*this);
    if (campaign_) {
        // A caught gift outlives its campaign's end, so the player can still open it.
        if (state_ && state_->IsButterflyCollected) {
            return true;
        }
        if (!campaign_->IsExpired()) {
            return true;
        }
        // The expired campaign is only dropped in this call; the next call finds none and tries to
        // choose another.
        self.SetActiveCampaign(nullptr);
        return false;
    }
    self.ChooseActiveCampaign();
    return campaign_ && campaign_->IsActive();
}

// --- queries

bool BubbleGiftFeature::TryGetCurrentBubbleGift(std::shared_ptr<const BubbleGiftItem>& gift) const {
    gift.reset();
    // The validity check comes first because it can replace campaign_, and the gifts must be read
    // from the campaign that remains.
    if (!IsCurrentCampaignValid() || !campaign_ || campaign_->Gifts().empty()) {
        return false;
    }
    const auto& gifts = campaign_->Gifts();
    const std::int32_t last = state_ ? state_->GiftRewardId : 0;
    if (last == 0) {
        gift = gifts.front();
        return true;
    }
    // With gifts 1, 2 and 3, last 1 leads to 2, and last 3 finds no greater id and repeats 3. The
    // search takes the first greater id in configuration order, so the gifts follow one another
    // when their ids rise in that order.
    const auto next =
        std::find_if(gifts.begin(), gifts.end(), [last](const auto& candidate) { return candidate->Id() > last; });
    gift = next != gifts.end() ? *next : gifts.back();
    return true;
}

bool BubbleGiftFeature::IsCampaignStarted() const {
    return state_ && state_->IsCampaignStarted;
}

bool BubbleGiftFeature::IsButterflyHasDelay(std::int64_t& secondsLeft) const {
    // The output is written on both answers, so a caller that gets false reads no stale value.
    secondsLeft = state_ ? state_->SecondsBeforeActivation : 0;
    return secondsLeft > 0;
}

bool BubbleGiftFeature::IsButterflyCollected() const {
    return state_ && state_->IsButterflyCollected;
}

bool BubbleGiftFeature::IsRewardCollected() const {
    return state_ && state_->IsRewardAvailable;
}

std::int32_t BubbleGiftFeature::GetRewardLevel() const {
    return state_ ? state_->LevelRewardCollected : 0;
}

bool BubbleGiftFeature::IsImpressionAvailable() const {
    std::shared_ptr<const BubbleGiftItem> gift;
    // state_ is tested after the lookup, which may choose a campaign and create the state.
    if (!TryGetCurrentBubbleGift(gift) || !state_) {
        return false;
    }
    const std::int64_t level = PlayerLevel();
    const std::int64_t collected = state_->LevelRewardCollected;
    // Once a gift was opened, its level is the base: opened at 10 with 3 impressions, the
    // butterfly is back from level 13 (13 < 13 + 1), not at 12. Before that the starting level is
    // the base, and a campaign not yet started is available at once. The sums are 64-bit and
    // cannot overflow.
    if (collected != 0) {
        return collected + gift->Impressions() < level + 1;
    }
    return !state_->IsCampaignStarted ||
           level >= static_cast<std::int64_t>(state_->CampaignStartedLevel) + gift->Impressions();
}

std::chrono::seconds BubbleGiftFeature::GetRewardTimeLeft() const {
    std::shared_ptr<const BubbleGiftItem> gift;
    if (!state_ || !TryGetCurrentBubbleGift(gift)) {
        return std::chrono::seconds::zero();
    }
    // A 600 s gift caught 450 s ago has 150 s left; at 610 s the answer is -10, as the counter
    // runs on until the gift is opened.
    return std::chrono::seconds(gift->GiftDuration() - state_->ButterflyCaughtSeconds);
}

std::shared_ptr<const PaymentPageOption> BubbleGiftFeature::GetPaymentOption() const {
    std::shared_ptr<const BubbleGiftItem> gift;
    if (!services_.Pages || !TryGetCurrentBubbleGift(gift)) {
        return nullptr;
    }
    return services_.Pages->GetPaymentOption(PaymentPageTypes::BubbleGift, gift->PaymentPageOptionId());
}

// --- changes

void BubbleGiftFeature::SetCampaignStarted(std::int32_t playerLevel) {
    if (!state_) {
        return;
    }
    // IsImpressionAvailable counts levels from here until the first gift is opened.
    state_->CampaignStartedLevel = playerLevel;
    state_->IsCampaignStarted = true;
    StoreState();
}

void BubbleGiftFeature::SetButterflyCollected() {
    if (!state_) {
        return;
    }
    state_->IsRewardAvailable = false;
    state_->IsButterflyCollected = true;
    state_->ButterflyCollectedTime = UtcNow();
    // The count restarts with each catch, and from now on the ticker adds to it instead of
    // reducing the delay.
    state_->ButterflyCaughtSeconds = 0;
    StoreState();
}

void BubbleGiftFeature::SetRewardCollected() {
    if (!state_) {
        return;
    }
    std::shared_ptr<const BubbleGiftItem> opened;
    // Looked up before the state changes. Clearing IsButterflyCollected would let an expired
    // campaign be dropped, and the id of the opened gift would be lost.
    TryGetCurrentBubbleGift(opened);
    state_->LevelRewardCollected = PlayerLevel();
    state_->IsRewardAvailable = true;
    state_->IsButterflyCollected = false;
    if (opened) {
        state_->GiftRewardId = opened->Id();
    }
    std::shared_ptr<const BubbleGiftItem> next;
    // GiftRewardId now names the opened gift, so the same lookup yields its successor: after gift
    // 1 of 1 and 2, the delay of gift 2 is loaded. If the campaign has expired meanwhile, this
    // call drops it and no delay is set.
    if (TryGetCurrentBubbleGift(next)) {
        state_->SecondsBeforeActivation = next->ButterflyDelay();
    }
    StoreState();
    RaiseChanged();
}

std::shared_ptr<SkuBundle> BubbleGiftFeature::CollectReward(const std::shared_ptr<const Funnel>& funnel,
                                                            const std::string& sender) {
    std::shared_ptr<const BubbleGiftItem> gift;
    // The time left is not part of this test, so a caller that opens for free checks
    // GetRewardTimeLeft first.
    if (!IsButterflyCollected() || !TryGetCurrentBubbleGift(gift)) {
        return nullptr;
    }
    return PayGift(*gift, funnel, sender);
}

std::shared_ptr<SkuBundle> BubbleGiftFeature::OpenForCoins(const std::shared_ptr<const Funnel>& funnel) {
    std::shared_ptr<const BubbleGiftItem> gift;
    if (!IsButterflyCollected() || !TryGetCurrentBubbleGift(gift)) {
        return nullptr;
    }
    // Opened before the coins are taken and held until return, so the price, the reward and the
    // opened state fall into one change. PayGift opens its own scope inside this one.
    const OneChange change(*Player());
    const SkuItem price(static_cast<std::uint16_t>(SkuId::Coins), gift->OpenPrice());
    // A price of 0 skips the inventory and opens the gift at once. With too few coins the method
    // leaves before PayGift, and the gift stays caught.
    if (gift->OpenPrice() > 0 &&
        !Player()->Inventory().Consume(price, SkuTransactionContext(Tag(), Tag(), Funnel::CreateDefault()))) {
        return nullptr;
    }
    return PayGift(*gift, funnel, SoftSender);
}

std::shared_ptr<SkuBundle> BubbleGiftFeature::PayGift(const BubbleGiftItem& gift,
                                                      const std::shared_ptr<const Funnel>& funnel,
                                                      const std::string& sender) {
    // The gift is shared and read-only, so its reward is copied before it is handed out. A gift
    // without a reward yields an empty bundle rather than null, and is still opened.
    auto reward = std::make_shared<SkuBundle>(gift.Reward() ? SkuBundle(*gift.Reward(), false) : SkuBundle(false));
    const OneChange change(*Player());
    Player()->Inventory().Add(*reward, SkuTransactionContext(BonusType, sender, funnel));
    // May drop the campaign that owns the gift; the reference stays valid because the callers hold
    // a shared pointer to it.
    SetRewardCollected();
    return reward;
}

void BubbleGiftFeature::TryResetReward() {
    if (!state_) {
        return;
    }
    const UtcTime now = UtcNow();
    std::shared_ptr<const BubbleGiftItem> gift;
    const bool hasGift = TryGetCurrentBubbleGift(gift);
    // Compared on the side of now: a saved time far in the past must not overflow a difference.
    if (hasGift && state_->CampaignActivateTime < now - std::chrono::duration_cast<UtcTime::duration>(ResetThreshold)) {
        // The full delay starts again once more than 17 hours have passed since it last started:
        // after 18 hours it is renewed, after 16 the remaining seconds stand. A delay that never
        // started has the minimum time and is renewed too.
        state_->CampaignActivateTime = now;
        state_->SecondsBeforeActivation = gift->ButterflyDelay();
    }
    // Closes a caught gift after a long absence, without granting its reward. An exit duration of
    // 0 turns this off.
    if (state_->IsButterflyCollected && hasGift && gift->GiftExitDuration() != 0) {
        UtcTime lastEnd = UtcTime::min();
        if (services_.LastSessionEnd) {
            lastEnd = services_.LastSessionEnd();
        } else if (const auto* player = dynamic_cast<const Player2*>(Player().get())) {
            lastEnd = player->GetLastSessionEndTime();
        }
        // An unknown session end is ruled out before the subtraction, which would overflow from
        // the minimum time. Whole minutes count: with a limit of 30, an absence of 29 min 59 s
        // keeps the gift and 30 min closes it.
        if (lastEnd != UtcTime::min() && lastEnd <= now &&
            std::chrono::floor<std::chrono::minutes>(now - lastEnd).count() >= gift->GiftExitDuration()) {
            SetRewardCollected();
        }
    }
}

Task<PurchaseResult> BubbleGiftFeature::BuyHardAsync() {
    // Only starts the purchase; the gift is paid in Consume. This is no coroutine, so both
    // exceptions leave the call itself, not the returned task.
    const std::shared_ptr<const PaymentPageOption> option = GetPaymentOption();
    if (!option) {
        throw ArgumentException("The gift has no store option", "ppOption");
    }
    if (!services_.Purchasing) {
        throw InvalidOperationException("No purchasing service");
    }
    return services_.Purchasing->PurchaseAsync(option, CreateFunnel("BubbleGift", "BubbleGiftHard"), {});
}

bool BubbleGiftFeature::Consume(const PurchaseResult& result) {
    std::shared_ptr<const BubbleGiftItem> gift;
    // A failed lookup answers false before anything is granted, and the error names the option, or
    // 0 when the result carries none.
    if (!state_ || !TryGetCurrentBubbleGift(gift)) {
        Logger()->LogError("[BubbleGift] A purchase of option {0} arrived without a gift to pay",
                           result.PpOption() ? result.PpOption()->Id() : 0);
        return false;
    }
    if (!state_->IsButterflyCollected) {
        // The catch was not saved before the game stopped; the player paid for the gift all the same.
        Logger()->LogWarning("[BubbleGift] Gift {0} is paid by a purchase delivered after a restart", gift->Id());
    }
    PayGift(*gift, result.Funnel(), HardSender);
    return true;
}

// --- the ticker

void BubbleGiftFeature::OnFrame() {
    const MonotonicTime now = Context()->Clock()->Monotonic();
    // The first frame has no predecessor to measure from, so it just records its time.
    if (lastFrame_) {
        const double seconds = std::chrono::duration<double>(now - *lastFrame_).count();
        UpdateHandler(std::clamp(seconds, 0.0, LongestFrameSeconds));
    }
    lastFrame_ = now;
}

void BubbleGiftFeature::UpdateHandler(double frameSeconds) {
    // An accumulator at 0.9 and a frame of 0.3 make 1.2: one second is counted and 0.2 carried
    // over.
    accumulator_ += frameSeconds;
    if (accumulator_ < 1.0) {
        return;
    }
    // One second is counted; the rest of the frame stays for the next one, so the timers keep real time.
    accumulator_ -= 1.0;
    // Tested after the second was taken off, so time that passes while paused or disabled is used
    // up and not made up for later.
    if (!state_ || !campaign_ || applicationPaused_ || !IsInitializedAndEnabled()) {
        return;
    }
    // One timer runs at a time: the gift's after a catch, otherwise the delay, which stops at 0.
    if (state_->IsButterflyCollected) {
        if (state_->ButterflyCaughtSeconds < std::numeric_limits<std::int64_t>::max()) {
            state_->ButterflyCaughtSeconds += 1;
        }
    } else if (state_->SecondsBeforeActivation > 0) {
        state_->SecondsBeforeActivation -= 1;
    }
}

} // namespace Corvella::Tillora
