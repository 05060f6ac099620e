/*
 * Keeps one current quest: a fetch filters the configured quests by segment, then resumes the
 * saved quest or else starts the first unused one whose window is open. Both paths go through
 * Attach, which hands the quest its services, then arm the expiry timer and raise started_.
 * Inventory changes flow back through OnItemChanged into the stored record. The progression video
 * uses two step indexes: a cached one that moves when a step is offered, and a last one that goes
 * into the feature state. Initialization must precede the fetch, which reads config_.
 */
#include "events/seasonalquest/SeasonalQuestFeature.h"

#include "store/engine/PurchaseResult.h"

#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuId.h"
#include "player/state/PlayerInventory.h"

#include "framework/core/Exceptions.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace Corvella::Tillora {

namespace {

FeatureAttribute QuestAttribute() {
    FeatureAttribute attribute;
    attribute.Tag = SeasonalQuestFeature::FeatureTag;
    attribute.Segment = SeasonalQuestFeature::FeatureSegment;
    return attribute;
}

// Round half to even, in single precision.
std::int32_t RoundHalfEven(float value) {
    // nearbyint follows the thread's current rounding mode, so the mode is set for this one call
    // and then put back for the surrounding code. Halves go to the even neighbour: 2.5 gives 2 and
    // 3.5 gives 4.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const float rounded = std::nearbyint(value);
    std::fesetround(previous);
    return static_cast<std::int32_t>(rounded);
}

} // namespace

SeasonalQuestFeature::SeasonalQuestFeature(std::shared_ptr<FeatureContext> context,
                                           std::shared_ptr<InGameCollectableItemsFeature> collectableItems,
                                           std::shared_ptr<BramwellsPassFeature> pass)
    : AbstractFeatureOf(std::move(context), QuestAttribute(), 0, -1.0), collectables_(std::move(collectableItems)),
      pass_(std::move(pass)) {
    // The members are tested, not the parameters, because the parameters have already been moved
    // from.
    if (!collectables_) {
        throw ArgumentNullException("inGameCollectablesFeature");
    }
    if (!pass_) {
        throw ArgumentNullException("bramwellsPassFeature");
    }
    // The change event belongs to the concrete PlayerInventory. With another inventory
    // implementation there is no subscription, and balance changes do not reach OnItemChanged.
    if (auto* inventory = dynamic_cast<PlayerInventory*>(&Player()->Inventory())) {
        itemChanged_ =
            inventory->ItemChanged().Subscribe([this](PlayerInventory&, const SkuItemChangedEventArgs& args) {
                if (args.Sku() == SkuId::SeasonalQuest) {
                    OnItemChanged(args.SkuAmount());
                }
            });
    }
}

SeasonalQuestFeature::~SeasonalQuestFeature() = default;

// Looked up at each call and not kept; the callers test the result for null before they use it.
std::shared_ptr<ISeasonalQuestHost> SeasonalQuestFeature::Host() const {
    return Context()->GetRequiredService<ISeasonalQuestHost>();
}

// Missing segments or a missing query give an empty list, and null entries are skipped, so the
// filter of the quests can take the result as it is.
std::vector<std::int32_t> SeasonalQuestFeature::PlayerSegments() const {
    std::vector<std::int32_t> ids;
    const auto& segments = Context()->Segments();
    if (!segments) {
        return ids;
    }
    const auto query = segments->Query();
    if (!query) {
        return ids;
    }
    for (const auto& segment : query->AsSpan()) {
        if (segment) {
            ids.push_back(segment->Id());
        }
    }
    return ids;
}

// --- initialization and fetch

Task<> SeasonalQuestFeature::InitializeParts(std::shared_ptr<InGameCollectableItemsFeature> collectables,
                                             std::shared_ptr<BramwellsPassFeature> pass, CancellationToken token) {
    // The parts are initialized one after the other, the catalogue before the pass. The shared
    // pointers are taken by value, so the coroutine keeps both features alive while it is
    // suspended.
    co_await collectables->InitializeAsync(token);
    co_await pass->InitializeAsync(token);
}

Task<> SeasonalQuestFeature::InitializeWithConfigAsync(std::shared_ptr<SeasonalQuestConfig> config,
                                                       CancellationToken token) {
    config_ = std::move(config);
    requiredItems_.clear();
    if (config_ && config_->requiredItems) {
        requiredItems_ = *config_->requiredItems;
    }
    // The pass keeps the callback below while this feature holds the pass. A strong pointer in it
    // would tie the two into a cycle that is never freed.
    std::weak_ptr<SeasonalQuestFeature> weak = std::static_pointer_cast<SeasonalQuestFeature>(weak_from_this().lock());
    pass_->SetTeamGiftGrant([weak](const PurchaseResult& result) {
        const auto self = weak.lock();
        return self && self->GrantTeamGift(result);
    });
    return InitializeParts(collectables_, pass_, std::move(token));
}

// Returns true only when the host reports the gift as created. No current quest, gifts switched
// off, no team, or a bundle that is absent or empty all give false.
bool SeasonalQuestFeature::GrantTeamGift(const PurchaseResult& result) {
    const auto host = Host();
    const auto quest = current_ ? current_->Quest() : nullptr;
    if (!host || !quest || !quest->team_gift_enabled || !host->HasTeam()) {
        return false;
    }
    const std::optional<SkuBundle> bundle = host->FindBundle(quest->team_gift_bundle);
    if (!bundle || bundle->IsEmpty()) {
        Logger()->LogWarning("[SeasonalQuest] The team gift bundle {0} is not in the game", quest->team_gift_bundle);
        return false;
    }
    const auto& option = result.PpOption();
    // A purchase without an option or a funnel still makes a gift: the name, page type and funnel
    // id are then empty and the option id is 0. The gift ends together with the quest.
    const SeasonalQuestTeamGift gift{
        .Bundle = *bundle,
        .Name = option ? option->Name().value_or(std::string()) : std::string(),
        .ExpiresAt = quest->end_ts,
        .PageType = option ? ToString(option->PpType()) : std::string(),
        .OptionId = option ? option->Id() : 0,
        .FunnelId = result.Funnel() ? result.Funnel()->Id().value_or(std::string()) : std::string(),
        .TransactionId = result.TransactionId(),
    };
    return host->CreateTeamGift(gift);
}

Task<> SeasonalQuestFeature::FetchWithStateAsync(std::shared_ptr<SeasonalQuestFeatureState> state, CancellationToken) {
    // Without a saved state the three members keep the values they have.
    if (state) {
        lastProgressRvIndex_ = state->lprvin;
        lastProgressRvLevel_ = state->lprvlv;
        lastProgressRvQuest_ = state->lprvqid;
    }
    offered_ = SeasonalQuestExtensions::GetSegmentedQuests(config_ ? config_->quests : std::nullopt, PlayerSegments());
    if (CanRun()) {
        // Set even when the quest loads right below, so the next mode switch loads it once more
        // from the saved record.
        waitingForModeSwitch_ = true;
        if (!TryLoadCurrentQuest()) {
            StartNewQuest();
        }
        if (current_) {
            // The old pictures go first, since LoadIcons throws on failure and would otherwise
            // leave those of another item in place.
            ReleaseIcons();
            LoadIcons(current_->Required().item_id);
        }
    }
    return Task<>::CompletedTask();
}

// Acts once for each fetch that could run: the flag is cleared before the work, so further
// switches do nothing until the next fetch sets it. A successful load replaces the current_
// object, so pointers taken from the earlier one should not be kept across this call.
void SeasonalQuestFeature::OnGameModeSwitched() {
    if (!waitingForModeSwitch_) {
        return;
    }
    waitingForModeSwitch_ = false;
    if (!TryLoadCurrentQuest()) {
        StartNewQuest();
    }
}

// Fills the caller's object and returns its address, so the result lives only as long as that
// object. The last index is written, not the cached one; offers that were not committed stay out
// of the saved state.
const SeasonalQuestFeatureState* SeasonalQuestFeature::GetFeatureState(SeasonalQuestFeatureState& reusable) {
    reusable.lprvqid = lastProgressRvQuest_;
    reusable.lprvlv = lastProgressRvLevel_;
    reusable.lprvin = lastProgressRvIndex_;
    return &reusable;
}

// --- queries

bool SeasonalQuestFeature::CanRun() const {
    // Asks only for the catalogue and the segment. Loading and starting rely on this weaker test,
    // because IsInitializedAndEnabled already needs an active current quest.
    return collectables_->IsInitializedAndEnabled() && IsFeatureSegmentEnabled();
}

bool SeasonalQuestFeature::IsInitializedAndEnabled() const {
    return AbstractFeatureOf::IsInitializedAndEnabled() && collectables_->IsInitializedAndEnabled() &&
           pass_->IsInitializedAndEnabled() && current_ &&
           current_->CurrentState() == CurrentSeasonalQuestState::Active;
}

// The count is 0 whenever the result is false.
bool SeasonalQuestFeature::TryGetCollectedItemsCount(std::int32_t& count) const {
    count = 0;
    if (!IsInitializedAndEnabled()) {
        return false;
    }
    count = current_->HeldItems();
    return true;
}

std::chrono::seconds SeasonalQuestFeature::TimeLeft() const {
    if (!current_ || !current_->Quest()) {
        return std::chrono::seconds(0);
    }
    const UtcTime end = SeasonalQuestExtensions::GetEndDate(*current_->Quest());
    const UtcTime now = Context()->Clock()->UtcNow();
    // The lowest time point serves as the mark of an absent end date. It is caught before the
    // subtraction, which could overflow on it, and gives a large negative time, so ArmExpiry sets
    // no timer.
    if (end == UtcTime::min()) {
        return std::chrono::seconds(std::numeric_limits<std::int32_t>::min());
    }
    return std::chrono::duration_cast<std::chrono::seconds>(end - now);
}

// The start belongs to the window and the end does not: a quest running from 10:00 to 12:00 is
// open at 10:00 sharp and closed at 12:00 sharp.
bool SeasonalQuestFeature::IsWindowOpen(const SeasonalQuestDto& quest) const {
    const UtcTime now = Context()->Clock()->UtcNow();
    return SeasonalQuestExtensions::GetStartDate(quest, Logger().get()) <= now &&
           SeasonalQuestExtensions::GetEndDate(quest, Logger().get()) > now;
}

// A level belongs to a quest when its campaign_id equals the quest's id. The order of the
// configuration is kept, and no match gives an empty list.
std::vector<ClientSeasonalQuestLevel> SeasonalQuestFeature::LevelsOf(std::int32_t questId) const {
    std::vector<ClientSeasonalQuestLevel> levels;
    if (config_ && config_->levels) {
        for (const SeasonalQuestLevelDto& level : *config_->levels) {
            if (level.campaign_id == questId) {
                levels.emplace_back(level);
            }
        }
    }
    return levels;
}

// The argument plays no part. While the feature is paused, only players who own NoAds or
// NoInterstitials still get the offer.
bool SeasonalQuestFeature::IsOfferAvailable(std::int32_t) {
    if (!IsInitializedAndEnabled()) {
        return false;
    }
    if (!IsPaused()) {
        return true;
    }
    auto& inventory = Player()->Inventory();
    return inventory.Contains(SkuId::NoAds) || inventory.Contains(SkuId::NoInterstitials);
}

// --- loading and starting

void SeasonalQuestFeature::Attach(const std::shared_ptr<CurrentSeasonalQuest>& quest) {
    SeasonalQuestEnvironment environment;
    environment.Host = Host();
    // Shares ownership with the player but points at its inventory, so the inventory cannot go
    // while the quest's environment holds it.
    environment.Inventory = std::shared_ptr<IPlayerInventory>(Player(), &Player()->Inventory());
    std::weak_ptr<const Segments::ISegmentQueryable> segments = Context()->Segments();
    environment.InSegment = [segments](std::int32_t id) {
        const auto locked = segments.lock();
        if (!locked) {
            // Id 0 means no restriction and matches even when the segments are gone; another id
            // then fails.
            return id == 0;
        }
        const auto query = const_cast<Segments::ISegmentQueryable&>(*locked).Query();
        return id == 0 || (query && query->Contains(id));
    };
    std::weak_ptr<BramwellsPassFeature> pass = pass_;
    environment.IsPassActive = [pass] {
        const auto locked = pass.lock();
        return locked && locked->IsPass();
    };
    std::weak_ptr<InGameCollectableItemsFeature> collectables = collectables_;
    environment.ItemName = [collectables](std::int32_t id) -> std::optional<std::string> {
        const auto locked = collectables.lock();
        const auto item = locked ? locked->GetItem(id) : nullptr;
        return item ? item->item_name : std::nullopt;
    };
    // This feature owns the quest, and the quest owns this environment. A weak pointer keeps the
    // callback from closing that circle; once the feature is gone, the callback falls back to the
    // default funnel.
    std::weak_ptr<AbstractFeature> weak = weak_from_this();
    environment.CreateFunnel = [weak](const std::string& source, const std::string& trigger) {
        const auto self = weak.lock();
        return self ? self->CreateFunnel(source, trigger) : Funnel::CreateDefault();
    };
    environment.Logger = Logger();
    quest->SetEnvironment(std::move(environment));
    // The quest becomes current only after its environment is set, so code that reaches it through
    // current_ finds its services in place.
    current_ = quest;
}

bool SeasonalQuestFeature::TryLoadCurrentQuest() {
    if (!CanRun()) {
        return false;
    }
    const auto host = Host();
    if (!host) {
        return false;
    }
    const Json::JsonValue saved = host->SavedQuest();
    if (saved.is_null()) {
        return false;
    }
    auto quest = CurrentSeasonalQuest::FromJson(saved, Logger());
    if (!quest->Quest()) {
        return false;
    }
    const std::int32_t id = quest->Quest()->id;
    bool matched = false;
    // The segments are evaluated afresh here, while StartNewQuest picks from the list that the
    // last fetch stored in offered_.
    for (const SeasonalQuestDto& offered :
         SeasonalQuestExtensions::GetSegmentedQuests(config_ ? config_->quests : std::nullopt, PlayerSegments())) {
        if (offered.id != id) {
            continue;
        }
        // The configured quest replaces the saved one, so new dates apply to a running quest and
        // the window test below uses them. The levels are merged instead, to carry over the
        // progress already made.
        quest->SetQuest(std::make_shared<SeasonalQuestDto>(offered));
        quest->MergeSeasonalQuestLevelsSavingProgress(LevelsOf(id));
        matched = true;
    }
    // A quest no longer offered to the player, outside its window or inactive is refused before
    // Attach, so current_ and the stored record stay untouched.
    if (!matched || !IsWindowOpen(*quest->Quest()) || quest->CurrentState() == CurrentSeasonalQuestState::Inactive) {
        return false;
    }
    Attach(quest);
    ArmExpiry();
    started_.Raise();
    Logger()->LogInformation("[{0}] TryLoadCurrentQuest: State={1}, Progress={2}", Tag(),
                             static_cast<std::int32_t>(quest->CurrentState()), quest->Items().ToCsv());
    return true;
}

bool SeasonalQuestFeature::StartNewQuest() {
    Logger()->LogInformation("[" + Tag() + "] StartNewQuest");
    if (!CanRun()) {
        return false;
    }
    // Only an active quest blocks a new one; an expired one may be replaced.
    if (current_ && current_->CurrentState() == CurrentSeasonalQuestState::Active) {
        return false;
    }
    const auto host = Host();
    if (!host) {
        return false;
    }
    // Used quests are skipped, and among the rest the first in offered order with an open window
    // wins. With 3, 4 and 5 offered, 3 used and all windows open, quest 4 starts.
    const std::vector<std::int32_t> used = host->UsedQuests();
    const auto chosen = std::find_if(offered_.begin(), offered_.end(), [&](const SeasonalQuestDto& quest) {
        return std::find(used.begin(), used.end(), quest.id) == used.end() && IsWindowOpen(quest);
    });
    if (chosen == offered_.end()) {
        return false;
    }
    std::vector<ClientSeasonalQuestLevel> levels = LevelsOf(chosen->id);
    const auto required =
        std::find_if(requiredItems_.begin(), requiredItems_.end(), [&](const SeasonalQuestRequiredItemDto& item) {
            return item.id == chosen->required_items_config;
        });
    // Checked before the first change to the player, so a quest without its required item leaves
    // inventory, pass and record as they were.
    if (required == requiredItems_.end()) {
        return false;
    }
    {
        // Held until the end of this block, so that the emptied balance, the new record and the
        // used id are saved together and not as a half-started quest.
        const auto hold = host->HoldChanges();
        auto& inventory = Player()->Inventory();
        // Items left from an earlier quest are taken away, otherwise they would count as progress
        // in this one.
        const std::int64_t balance = inventory.GetAmount(SkuId::SeasonalQuest);
        if (balance > 0) {
            inventory.Consume(SkuItem(static_cast<std::uint16_t>(SkuId::SeasonalQuest), balance),
                              SkuTransactionContext(Tag(), Tag(), nullptr));
        }
        pass_->Reset();
        auto quest = std::make_shared<CurrentSeasonalQuest>(*chosen, std::move(levels), *required);
        quest->SetState(CurrentSeasonalQuestState::Active);
        Attach(quest);
        host->StoreQuest(quest->ToJson());
        // Marks the quest as used at its start, not at its end, so it cannot be chosen a second
        // time after it expires.
        host->AddUsedQuest(chosen->id);
    }
    ArmExpiry();
    started_.Raise();
    Logger()->LogInformation("[{0}] New quest started: State={1}, Progress={2}", Tag(),
                             static_cast<std::int32_t>(current_->CurrentState()), current_->Items().ToCsv());
    // A quest without a current level has still started and returns true; only the event is left
    // out. No stage is set on the event.
    if (const ClientSeasonalQuestLevel* level = current_->CurrentLevel()) {
        SeasonalQuestEvent event;
        event.Name = "items_collection_item_collected";
        event.MinItems = level->items_required;
        if (const auto item = collectables_->GetItem(current_->Required().item_id)) {
            event.Type = item->item_name;
        }
        event.StartsAt = SeasonalQuestExtensions::GetStartDate(*current_->Quest());
        event.EndsAt = SeasonalQuestExtensions::GetEndDate(*current_->Quest());
        event.ItemsAmount = current_->HeldItems();
        host->Send(event);
    }
    return true;
}

void SeasonalQuestFeature::ArmExpiry() {
    const std::chrono::seconds left = TimeLeft();
    if (left.count() > 0) {
        // The timer may fire after the feature is gone, so it holds a weak pointer and then does
        // nothing.
        std::weak_ptr<AbstractFeature> weak = weak_from_this();
        SetTimer(std::chrono::duration<double>(left), [weak] {
            if (const auto self = std::static_pointer_cast<SeasonalQuestFeature>(weak.lock())) {
                self->OnExpired();
            }
        });
    }
}

void SeasonalQuestFeature::OnExpired() {
    // The state test makes a repeated call harmless: expired_ is raised and the record stored only
    // on the change from active to expired.
    if (current_ && current_->CurrentState() == CurrentSeasonalQuestState::Active) {
        current_->SetState(CurrentSeasonalQuestState::Expired);
        if (const auto host = Host()) {
            host->StoreQuest(current_->ToJson());
        }
        expired_.Raise();
    }
}

void SeasonalQuestFeature::OnItemChanged(std::int64_t balance) {
    if (!current_ || !current_->Quest()) {
        return;
    }
    // The balance has 64 bits and the counter 32, so the value is limited first: 3000000000
    // becomes 2147483647, and a negative balance becomes 0.
    const auto count = static_cast<std::int32_t>(std::clamp<std::int64_t>(balance, 0, INT32_MAX));
    current_->Items().Set(current_->Required().item_id, count);
    if (const auto host = Host()) {
        host->StoreQuest(current_->ToJson());
    }
}

void SeasonalQuestFeature::OnQuestLevelChanged(std::int32_t, std::int32_t) {
    RaiseChanged();
}

// --- icons

void SeasonalQuestFeature::LoadIcons(std::int32_t itemId) {
    const auto item = collectables_->GetItem(itemId);
    const std::string lobbyUrl = item && item->lobby_image_url ? *item->lobby_image_url : std::string();
    const std::string levelUrl = item && item->image_url ? *item->image_url : std::string();
    // Both addresses are required; an item missing from the catalogue ends here too, since it
    // leaves both strings empty.
    if (lobbyUrl.empty() || levelUrl.empty()) {
        throw FeatureInitializeException("Seasonal icon URL is invalid.");
    }
    const auto host = Host();
    std::optional<std::string> lobby =
        host ? host->LoadPicture("seasonal_lobby_icon_" + std::to_string(itemId), lobbyUrl) : lobbyUrl;
    std::optional<std::string> level =
        host ? host->LoadPicture("seasonal_collectable_icon_" + std::to_string(itemId), levelUrl) : levelUrl;
    if (!lobby || !level) {
        throw FeatureInitializeException("Failed to load seasonal icons.");
    }
    // Assigned only after both pictures have loaded, so a failure never leaves one new icon beside
    // a missing one.
    collectableLobbyIcon_ = std::move(lobby);
    collectableIcon_ = std::move(level);
}

void SeasonalQuestFeature::ReleaseIcons() {
    collectableIcon_.reset();
    collectableLobbyIcon_.reset();
}

// Unlike the fetch, this logs a failed load and goes on. The icons are then empty, and listeners
// are still told of the change.
void SeasonalQuestFeature::UpdateIcons() {
    if (!current_) {
        return;
    }
    ReleaseIcons();
    try {
        LoadIcons(current_->Required().item_id);
    } catch (...) {
        Logger()->LogError(std::current_exception(), "[SeasonalQuest] The item's pictures did not load");
    }
    RaiseChanged();
}

// --- the progression video

void SeasonalQuestFeature::TryShowProgressionRv() {
    const auto host = Host();
    if (!host || !current_ || current_->CurrentState() != CurrentSeasonalQuestState::Active) {
        return;
    }
    const ClientSeasonalQuestLevel* level = current_->CurrentLevel();
    // The last condition also guards the division by items_required further down.
    if (level == nullptr || !level->progress_rvs || level->progress_rvs->empty() || level->items_required <= 0) {
        return;
    }
    double ecpm = 0;
    if (!host->CanShowRewardedVideo(ProgressRvName, ecpm)) {
        return;
    }
    const std::int32_t questId = current_->Quest()->id;
    // A new quest or a new level starts its steps over. The index -1 means that no step was
    // offered yet, and the reset is saved at once.
    if (lastProgressRvQuest_ != questId) {
        lastProgressRvQuest_ = questId;
        lastProgressRvLevel_ = current_->CurrentLevelNumber();
        lastProgressRvIndex_ = -1;
        cachedProgressionRvIndex_ = -1;
        SaveFeatureState();
    } else if (lastProgressRvLevel_ != current_->CurrentLevelNumber()) {
        lastProgressRvLevel_ = current_->CurrentLevelNumber();
        lastProgressRvIndex_ = -1;
        cachedProgressionRvIndex_ = -1;
        SaveFeatureState();
    }
    const auto& steps = *level->progress_rvs;
    // Stops when the last step was already offered: with three steps and a cached index of 2, 2 +
    // 1 >= 3 holds.
    if (cachedProgressionRvIndex_ + 1 >= static_cast<std::int32_t>(steps.size())) {
        return;
    }
    // Takes up the saved index when nothing is cached, so steps committed earlier are not offered
    // again.
    if (cachedProgressionRvIndex_ < 0) {
        cachedProgressionRvIndex_ = lastProgressRvIndex_;
        Logger()->LogInformation("[SQP] Set cached index: " + std::to_string(cachedProgressionRvIndex_));
    }
    rvItemsToGive_ = 0;
    const std::int32_t itemId = current_->Required().item_id;
    const auto& cached = current_->CachedCollectableIds();
    // Collected items still in the quest's cache count on top of the held ones. With 3 held, 2
    // cached and 8 required the share is 62.5, which rounds to 62 percent.
    const auto held = static_cast<float>(current_->HeldItems() + std::count(cached.begin(), cached.end(), itemId));
    const std::int32_t percent = RoundHalfEven(held / static_cast<float>(level->items_required) * 100.0f);
    std::int32_t reached = -1;
    // The last step that fits wins, and steps with a reqpp of 0 are ignored. With thresholds of
    // 25, 50 and 75, 62 percent gives index 1, so step 0 is passed over if it was not offered
    // before.
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(steps.size()); ++i) {
        const auto& step = steps[static_cast<std::size_t>(i)];
        if (step.reqpp != 0 && step.reqpp <= percent) {
            reached = i;
        }
    }
    if (cachedProgressionRvIndex_ >= reached) {
        return;
    }
    // Moved before the message is shown, so the step counts as offered whether or not the player
    // watches the video.
    cachedProgressionRvIndex_ = reached;
    // The reward is a share of the level's requirement, at least one item. For 50 required and a
    // rewpp of 5 the value is 2.5, which gives 2; for 10 required and a rewpp of 1 it is 0.1,
    // raised to 1.
    rvItemsToGive_ = std::max(1, RoundHalfEven(static_cast<float>(level->items_required) / 100.0f *
                                               static_cast<float>(steps[static_cast<std::size_t>(reached)].rewpp)));
    auto funnel = Funnel::Create(host->GameModeId(), ProgressRvFunnelTrigger, ProgressRvFunnelType);
    std::weak_ptr<AbstractFeature> weak = weak_from_this();
    host->RunInApp(ProgressRvInapp, std::move(funnel), [weak] {
        if (const auto self = std::static_pointer_cast<SeasonalQuestFeature>(weak.lock())) {
            self->OnProgressVideoClicked();
        }
    });
}

void SeasonalQuestFeature::OnProgressVideoClicked() {
    const auto host = Host();
    if (!host) {
        return;
    }
    std::weak_ptr<AbstractFeature> weak = weak_from_this();
    host->RunRewardedVideo(ProgressRvName, Tag(), CreateFunnel(host->GameModeId(), ProgressRvFunnelTrigger),
                           [weak] {
                               // Runs when the video was watched to its end, by which time the
                               // feature or its quest may be gone. The amount is read now from
                               // rvItemsToGive_, which the offer set earlier.
                               const auto self = std::static_pointer_cast<SeasonalQuestFeature>(weak.lock());
                               if (!self || !self->current_) {
                                   return;
                               }
                               const std::int32_t itemId = self->current_->Required().item_id;
                               for (std::int32_t i = 0; i < self->rvItemsToGive_; ++i) {
                                   self->current_->AddProgress(itemId, 1);
                               }
                               // The items just added may reach the next step, so its offer is
                               // checked right away; the advanced cached index keeps the same step
                               // from coming back.
                               self->TryShowProgressionRv();
                           },
                           {});
}

// Drops the offers made since the last commit, so their steps can be offered again.
void SeasonalQuestFeature::ResetCachedRvProgress() {
    cachedProgressionRvIndex_ = lastProgressRvIndex_;
}

// Commits the offered steps: after this they survive a restart through the feature state, and a
// reset returns to this point.
void SeasonalQuestFeature::SaveCachedRvProgress() {
    lastProgressRvIndex_ = cachedProgressionRvIndex_;
    SaveFeatureState();
}

} // namespace Corvella::Tillora
