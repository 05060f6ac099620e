/*
 * Turns stamp items in inventory awards into stamps on a running card, and a finished card into
 * coins and items. An award reaches OnBundleAwarded, waits there if the feature is not initialized
 * yet, and goes on to UpdateProgress, which picks a card, adds the stamps, announces them, saves
 * and reports. currentCampaign_ is the shared state: TryGetCampaign fills it on demand,
 * FetchWithStateAsync restores it, and ClearCurrentCampaign empties it. Card life is measured on
 * the device clock, but which campaign qualifies is decided by the time provider.
 */
#include "rewards/features/StampCardFeature.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "backend/config/IAppInfo.h"
#include "placements/PlacementArgs.h"
#include "placements/PlacementCollection.h"
#include "player/record/SkuTransactionContext.h"
#include "player/state/PlayerInventory.h"
#include "player/tools/AppTools.h"

#include "framework/common/DateTimeUtility.h"

#include <limits>

namespace Corvella::Tillora {

namespace {

FeatureAttribute StampCardAttribute() {
    FeatureAttribute attribute;
    attribute.Tag = StampCardFeature::FeatureTag;
    attribute.ContentKey = "StampCards";
    attribute.Segment = StampCardFeature::FeatureSegment;
    return attribute;
}

constexpr auto CoinsSku = static_cast<std::uint16_t>(SkuId::Coins);
constexpr auto PaidSku = static_cast<std::uint16_t>(SkuId::StampCard);
constexpr auto FreeSku = static_cast<std::uint16_t>(SkuId::StampCardFree);

std::int64_t SaturatedAdd(std::int64_t a, std::int64_t b) {
    // The limit is compared before adding, because signed overflow is undefined. Amounts past the
    // 64-bit range stick at its end instead of wrapping to the other sign.
    if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (b < 0 && a < std::numeric_limits<std::int64_t>::min() - b) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return a + b;
}

} // namespace

StampCardFeature::StampCardFeature(std::shared_ptr<FeatureContext> context,
                                   std::shared_ptr<PlacementCollection> placements)
    : AbstractFeatureOf(context, StampCardAttribute(), 0, -1.0), placements_(std::move(placements)),
      campaigns_(TimeProvider(), context->Segments()) {
    // BundleAwarded belongs to the concrete inventory class. With another implementation nothing
    // is subscribed, and awards reach the card only through a direct call of UpdateProgress.
    if (auto* inventory = dynamic_cast<PlayerInventory*>(&Player()->Inventory())) {
        // The subscription is a member: it ends with the feature.
        awarded_ =
            inventory->BundleAwarded().Subscribe([this](PlayerInventory&, const SkuBundleAwardedEventArgs& args) {
                OnBundleAwarded(args.Bundle(), args.Funnel());
            });
    }
}

StampCardFeature::~StampCardFeature() = default;

UtcTime StampCardFeature::DeviceNow() const {
    // Without a device clock the time provider stands in, so callers get a usable time either way.
    const auto& clock = Context()->Clock();
    return clock ? clock->UtcNow() : TimeProvider()->Now();
}

// --- initialization and restore

Task<> StampCardFeature::InitializeWithConfigAsync(std::shared_ptr<StampCardConfig> config, CancellationToken) {
    // A missing config or list leaves the collection without campaigns from here, and null records
    // are skipped. The saved card is looked up in this collection, so it has to be filled before
    // the state is restored.
    if (config && config->c) {
        for (const auto& record : *config->c) {
            if (record) {
                campaigns_.TryAdd(std::make_shared<StampCardCampaign>(*this, *record));
            }
        }
    }
    co_return;
}

Task<> StampCardFeature::FetchWithStateAsync(std::shared_ptr<StampCardFeatureState> state, CancellationToken) {
    if (!state) {
        co_return;
    }
    // A finish time that is zero, negative or not convertible becomes the earliest time, which the
    // next check treats as run out.
    const UtcTime finish = state->finishTime <= 0
                               ? UtcTime::min()
                               : DateTimeUtility::FromUnixTimestamp(state->finishTime).value_or(UtcTime::min());
    // A card that ended while the game was closed is not restored. Here the finish instant itself
    // already counts as over, unlike in TimeExpired.
    if (finish <= DeviceNow()) {
        co_return;
    }
    std::shared_ptr<StampCardCampaign> campaign;
    // The state holds only the campaign's id; its cost, multiplier and bundle come from the
    // present config. A card whose campaign is no longer there is dropped.
    if (!campaigns_.TryGetCampaign(state->id, campaign)) {
        co_return;
    }
    // The saved finish time is set directly. Going through SetNewCampaign would start the full
    // duration again on every launch.
    campaign->SetFinishCampaignTime(finish);
    campaign->CreateStampCards(FromSave(state->stampCards));
    currentCampaign_ = campaign;
}

std::vector<SkuItem> StampCardFeature::FromSave(const std::optional<std::vector<SkuItemDto>>& items) {
    std::vector<SkuItem> stamps;
    if (!items) {
        return stamps;
    }
    for (const auto& item : *items) {
        // Only the two stamp SKUs ever land on a card.
        if (item.s == PaidSku || item.s == FreeSku) {
            // The narrowing cast loses nothing, since the SKU has just been found equal to one of
            // two 16-bit values. The amount is the coin value the stamp remembered, not a number
            // of stamps.
            stamps.emplace_back(static_cast<std::uint16_t>(item.s), item.a);
        }
    }
    return stamps;
}

const StampCardFeatureState* StampCardFeature::GetFeatureState(StampCardFeatureState& state) {
    std::shared_ptr<StampCardCampaign> campaign;
    // Asking for the state goes through TryGetCampaign, so it can itself discard an expired card
    // or choose a new one. A card without stamps yields null, so its timer is not kept in the
    // state.
    if (!TryGetCampaign(campaign) || campaign->StampCards().empty()) {
        return nullptr;
    }
    state.id = campaign->Id();
    state.stampCards.emplace();
    for (const SkuItem stamp : campaign->StampCards()) {
        state.stampCards->push_back(SkuItemDto{.s = stamp.Sku, .a = stamp.Amount});
    }
    state.finishTime = DateTimeUtility::ToUnixTimestamp(campaign->FinishCampaignTime());
    return &state;
}

// --- the current card

bool StampCardFeature::TryGetCampaign(std::shared_ptr<StampCardCampaign>& campaign) {
    campaign = nullptr;
    if (!IsInitializedAndEnabled()) {
        return false;
    }
    if (currentCampaign_) {
        // An empty card is handed out even after its time ran out; UpdateProgress replaces it
        // before adding a stamp. Only a card that holds stamps and has expired falls through to be
        // discarded.
        if (currentCampaign_->StampCards().empty() || !currentCampaign_->TimeExpired()) {
            campaign = currentCampaign_;
            return true;
        }
        // Its time ran out while it held stamps: thrown away unpaid.
        RemoveUsedCard(nullptr);
        // This must come before a new choice: the collection may pick the same campaign object
        // again, and its old stamps would then sit on the new card.
        ClearCurrentCampaign();
    }
    return SetNewCampaign(campaign);
}

bool StampCardFeature::SetNewCampaign(std::shared_ptr<StampCardCampaign>& campaign) {
    // The result is stored even when it is null, so a failed choice leaves no card running and the
    // next request tries again.
    currentCampaign_ = campaigns_.FilterOne(TimeProvider()->Now());
    campaign = currentCampaign_;
    if (!currentCampaign_) {
        Logger()->LogInformation("[" + Tag() + "] No one campaign active !!! ");
        return false;
    }
    Logger()->LogInformation("[{0}] Active campaign == {1} ", Tag(), currentCampaign_->Id());
    // The timer starts at the choice, not at the first stamp. A card chosen at 12:00 with a
    // duration of 24 hours ends at 12:00 the next day. The device clock is used because
    // TimeExpired compares against it.
    currentCampaign_->SetFinishCampaignTime(DeviceNow() + currentCampaign_->Duration());
    return true;
}

void StampCardFeature::ClearCurrentCampaign() {
    if (!currentCampaign_) {
        return;
    }
    // The stamps are emptied and the pointer dropped before saving, so the state built by the save
    // cannot contain the old card. With no current card the method returns early and saves
    // nothing.
    currentCampaign_->ClearStampCards();
    currentCampaign_ = nullptr;
    SaveFeatureState();
}

void StampCardFeature::RemoveUsedCard(const std::shared_ptr<const Funnel>& funnel) {
    auto* inventory = dynamic_cast<PlayerInventory*>(&Player()->Inventory());
    if (inventory == nullptr) {
        return;
    }
    // Both stamp SKUs are reset, because a card can hold paid and free stamps together and their
    // balances end with it.
    inventory->Reset(SkuId::StampCardFree, BonusType, Sender, funnel, SkuTransactionFlags::None);
    inventory->Reset(SkuId::StampCard, BonusType, Sender, funnel, SkuTransactionFlags::None);
}

// --- values and reward

std::int32_t StampCardFeature::CalculateCardPrice(const StampCardCampaign& campaign, SkuId sku) {
    // A paid stamp without coins is worth the fixed default, whatever the card already holds.
    if (sku == SkuId::StampCard) {
        return campaign.DefaultStampCost();
    }
    std::int64_t sum = 0;
    std::int64_t count = 0;
    for (const SkuItem stamp : campaign.StampCards()) {
        // Stamps worth zero or less count in neither the sum nor the divisor. Values 100, 0 and
        // 201 give 301 / 2 = 150, not 301 / 3 = 100.
        if (stamp.Amount > 0) {
            sum = SaturatedAdd(sum, stamp.Amount);
            ++count;
        }
    }
    if (count > 0) {
        return static_cast<std::int32_t>(std::min<std::int64_t>(sum / count, std::numeric_limits<std::int32_t>::max()));
    }
    // With nothing to average, a reward query (None) gives 0 so that an empty card pays no coins,
    // while a free stamp gets the default cost as its value.
    return sku == SkuId::None ? 0 : campaign.DefaultStampCost();
}

bool StampCardFeature::TryRewardedPlayer(StampCardCampaign& campaign, const std::shared_ptr<const Funnel>& funnel,
                                         std::shared_ptr<SkuBundle>& rewardBundle) {
    // The coins must be computed before the card is cleared below; afterwards there are no stamps
    // left to average and the result would be 0.
    const std::int64_t coins = campaign.RewardCoinsWithMultiplier();
    // The coins are added to this new bundle, so the campaign's own bundle does not grow with each
    // payout. The caller receives it through the out parameter, also when it is empty.
    rewardBundle = std::make_shared<SkuBundle>(campaign.RewardBundle(), false);
    if (coins > 0) {
        rewardBundle->Add(SkuItem(CoinsSku, coins));
    }
    // The card and the stamp balances go first, in the same change of the player record as the coins below: one
    // save holds the cleared card with the reward, or the complete card without it.
    ClearCurrentCampaign();
    RemoveUsedCard(funnel);
    if (!rewardBundle->IsEmpty()) {
        Player()->Inventory().Add(*rewardBundle, SkuTransactionContext(BonusType, Sender, funnel));
    }
    return true;
}

// --- stamps earned

void StampCardFeature::OnBundleAwarded(const SkuBundle& bundle, const std::shared_ptr<const Funnel>& funnel) {
    // Only initialization is tested here; whether the feature is enabled is decided in
    // UpdateProgress, at the time the award is really handled.
    if (IsInitialized()) {
        UpdateProgress(bundle, funnel);
        return;
    }
    // Awards without stamps are dropped at once, so that only bundles that can matter are copied
    // and queued.
    if (!bundle.Contains(PaidSku) && !bundle.Contains(FreeSku)) {
        return;
    }
    // The bundle is the caller's only while the event runs.
    auto copy = std::make_shared<SkuBundle>(bundle, true);
    // The queued call holds a weak pointer, so it neither keeps the feature alive nor touches it
    // once it is gone.
    const std::weak_ptr<AbstractFeature> weak = weak_from_this();
    InvokeWhenInitialized([weak, copy, funnel] {
        if (const auto self = std::static_pointer_cast<StampCardFeature>(weak.lock())) {
            self->UpdateProgress(*copy, funnel);
        }
    });
}

void StampCardFeature::UpdateProgress(const SkuBundle& bundle, const std::shared_ptr<const Funnel>& funnel) {
    if (!IsInitializedAndEnabled()) {
        return;
    }
    std::int64_t coins = 0;
    std::int64_t paid = 0;
    std::int64_t free = 0;
    // The whole bundle is read before any stamp is added, since the coins may come after the
    // stamps in it and each paid stamp needs their total.
    for (const SkuItem item : bundle) {
        if (item.Sku == CoinsSku) {
            coins = SaturatedAdd(coins, item.Amount);
        } else if (item.Sku == PaidSku) {
            paid = SaturatedAdd(paid, item.Amount);
        } else if (item.Sku == FreeSku) {
            free = SaturatedAdd(free, item.Amount);
        }
    }
    // Coins alone do not touch the card. Leaving before TryGetCampaign also means that such an
    // award does not start a card's timer.
    if (paid < 1 && free < 1) {
        return;
    }
    std::shared_ptr<StampCardCampaign> card;
    if (!TryGetCampaign(card)) {
        return;
    }
    if (card->StampCards().empty() && card->TimeExpired()) {
        // An empty card whose time ran out would take this stamp down with it at the next look: a new card first.
        currentCampaign_ = nullptr;
        // Even if the same campaign is picked again, SetNewCampaign gives it a fresh finish time.
        // If none qualifies any more, the stamps of this award land nowhere.
        if (!SetNewCampaign(card)) {
            return;
        }
    }
    // Tested before the stamps are added, so the config event goes out when a card gets its first
    // stamps and not for later awards.
    if (card->StampCards().empty()) {
        SendStampcardConfig(*card, funnel);
        Logger()->LogInformation("[" + Tag() + "] start campaign");
    }
    // A stamp count no card could hold is an item amount from outside; the stamps beyond the card's need are kept,
    // but not without bound.
    constexpr std::int64_t MostStampsAtOnce = 10000;
    paid = std::min(paid, MostStampsAtOnce);
    free = std::min(free, MostStampsAtOnce);
    for (std::int64_t i = 0; i < paid; ++i) {
        // Each paid stamp gets the bundle's full coin total, not a share of it: 2 paid stamps with
        // 300 coins add two stamps worth 300.
        card->AddStampCards(SkuItem(PaidSku, coins > 0 ? coins : CalculateCardPrice(*card, SkuId::StampCard)));
    }
    for (std::int64_t i = 0; i < free; ++i) {
        // Free stamps come after the paid ones, so their average includes the paid stamps of the
        // same award. On an empty card, 1 paid stamp with 300 coins and 1 free stamp give 300 and
        // 300; a free stamp alone gets the default cost.
        card->AddStampCards(SkuItem(FreeSku, CalculateCardPrice(*card, SkuId::StampCardFree)));
    }
    // One of the counts may be negative while the other is positive. Its loop adds nothing, so it
    // is counted as zero here too.
    const std::int64_t added = std::max<std::int64_t>(paid, 0) + std::max<std::int64_t>(free, 0);
    if (placements_) {
        // Announced once the stamps are on the card, so a listener that looks at the card finds
        // them there.
        placements_->Invoke(ReceivedPlacement, std::make_shared<PlacementArgs>(std::make_shared<std::int64_t>(added)));
    }
    Logger()->LogInformation(
        "[" + Tag() + "] " + "campaign ID = " + std::to_string(card->Id()) + "; " +
        "campaign = " + std::to_string(card->StampCards().size()) + "/" + std::to_string(card->CardsNeed()) + "; " +
        "duration = " + AppTools::GetTimerString(std::chrono::duration_cast<SkuDuration>(card->TimeLeft())) + "; " +
        "last reward = " + std::to_string(coins) + "; " + "reward = " + std::to_string(card->RewardCoins()));
    // Saved after the stamps are added, because an empty card has no state to save. A later save
    // would leave a gap in which the award is kept without its stamps.
    SaveFeatureState();
    SendStampCardProgression(*card, funnel);
}

// --- analytics

std::string StampCardFeature::SegmentText(const StampCardCampaign& campaign) {
    std::string text;
    for (const std::int32_t id : campaign.Segments()) {
        // The comma goes before every id but the first: ids 5 and 12 give "5,12", and no segments
        // give an empty text.
        if (!text.empty()) {
            text += ",";
        }
        text += std::to_string(id);
    }
    return text;
}

std::string StampCardFeature::GameFunnelId() {
    const auto app = Context()->GetRequiredService<IAppInfo>();
    return app ? app->GameFunnelId() : std::string();
}

// The card's events begin alike: the game funnel, the funnel's fields, the card and its window (when set).
void StampCardFeature::AddCardHead(Analytics::AnalyticsEventBuilder& event, const StampCardCampaign& campaign,
                                   const std::shared_ptr<const Funnel>& funnel) {
    event.AddParameter("game_funnel_id", GameFunnelId());
    AnalyticsExtensions::AddFunnel(event, funnel.get());
    event.AddParameter("stampcard_id", campaign.Id());
    // Zero or less means the window is open on that side, so the parameter is left out rather than
    // sent as a meaningless time.
    if (campaign.WindowStart() > 0) {
        event.AddParameter("start_ts", campaign.WindowStart());
    }
    if (campaign.WindowEnd() > 0) {
        event.AddParameter("end_ts", campaign.WindowEnd());
    }
}

void StampCardFeature::SendStampcardConfig(const StampCardCampaign& campaign,
                                           const std::shared_ptr<const Funnel>& funnel) {
    // Without analytics the event is skipped before any of its parameters are gathered; the card
    // itself is not affected.
    const auto& analytics = Context()->Analytics();
    if (!analytics) {
        return;
    }
    Analytics::AnalyticsEventBuilder event(*analytics, "stampcard_config");
    AddCardHead(event, campaign, funnel);
    event.AddParameter("stamp_amount", campaign.CardsNeed());
    event.AddParameter("segment", SegmentText(campaign));
    event.Send();
}

void StampCardFeature::SendStampCardProgression(const StampCardCampaign& campaign,
                                                const std::shared_ptr<const Funnel>& funnel) {
    const auto& analytics = Context()->Analytics();
    if (!analytics) {
        return;
    }
    Analytics::AnalyticsEventBuilder event(*analytics, "stamp_card_progression");
    AddCardHead(event, campaign, funnel);
    event.AddParameter("segment", SegmentText(campaign));
    event.Send();
}

} // namespace Corvella::Tillora
