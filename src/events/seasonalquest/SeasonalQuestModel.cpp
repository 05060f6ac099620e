/*
 * Runs the player through a quest's levels. Pickups gather in cached_; once kept, each becomes one
 * unit of the quest SKU, and a level that is full spends its units to move currentLevelNumber_ on.
 * Rewards are claimed separately by level id, so a passed level can still pay. Changes to the
 * claimed flags and the level number are written through Store, with goods moving inside a held
 * change when a host is set. The environment has to be set before any of this: without a host
 * nothing is stored or sent, and without an inventory nothing is paid.
 */
#include "events/seasonalquest/SeasonalQuestModel.h"

#include "player/skus/SkuId.h"

#include "framework/logging/NullLogger.h"

#include <algorithm>

namespace Corvella::Tillora {

namespace {

// One SKU counts the kept items whatever their collectable id, so ids matter only in cached_ and
// items_.
constexpr std::uint16_t QuestSku = static_cast<std::uint16_t>(SkuId::SeasonalQuest);

const char* RewardTypeName(SeasonalQuestLevelRewardType type) {
    switch (type) {
    case SeasonalQuestLevelRewardType::RewardedVideo:
        return "rv";
    case SeasonalQuestLevelRewardType::BramwellPass:
        return "bramwells_pass";
    default:
        return "free";
    }
}

} // namespace

// --- the level

void ClientSeasonalQuestLevel::CopyLevelWithProgress(const SeasonalQuestLevelDto& level) {
    // A saved level takes its new configuration through this list during a merge; a configured
    // field left out of it would keep the saved value.
    id = level.id;
    bramwells_box_bundle = level.bramwells_box_bundle;
    rv_box_bundle = level.rv_box_bundle;
    box_bundle = level.box_bundle;
    items_required = level.items_required;
    campaign_id = level.campaign_id;
    box_segments = level.box_segments;
    progress_rvs = level.progress_rvs;
}

// No list, an empty list or a 0 in the list opens the free box to everyone. Segments [12, 0] admit
// every player, [12] only those in 12, and with no inSegment function [12] admits nobody.
bool ClientSeasonalQuestLevel::IsFreeEnabled(const std::function<bool(std::int32_t)>& inSegment) const {
    if (!box_segments || box_segments->empty()) {
        return true;
    }
    return std::any_of(box_segments->begin(), box_segments->end(),
                       [&](std::int32_t segment) { return segment == 0 || (inSegment && inSegment(segment)); });
}

std::int32_t ClientSeasonalQuestLevel::GetRewardBundle(SeasonalQuestLevelRewardType type) const {
    switch (type) {
    case SeasonalQuestLevelRewardType::RewardedVideo:
        return rv_box_bundle;
    case SeasonalQuestLevelRewardType::BramwellPass:
        return bramwells_box_bundle;
    default:
        return box_bundle;
    }
}

bool ClientSeasonalQuestLevel::IsRewardClaimed(SeasonalQuestLevelRewardType type) const {
    switch (type) {
    case SeasonalQuestLevelRewardType::RewardedVideo:
        return rvBoxCollected;
    case SeasonalQuestLevelRewardType::BramwellPass:
        return bramwellsBoxCollected;
    default:
        return freeBoxCollected;
    }
}

// Changes the flag in memory only; the caller stores the record afterwards. Passing false takes
// back a claim whose award was refused.
void ClientSeasonalQuestLevel::ClaimReward(SeasonalQuestLevelRewardType type, bool claimed) {
    switch (type) {
    case SeasonalQuestLevelRewardType::RewardedVideo:
        rvBoxCollected = claimed;
        break;
    case SeasonalQuestLevelRewardType::BramwellPass:
        bramwellsBoxCollected = claimed;
        break;
    default:
        freeBoxCollected = claimed;
        break;
    }
}

// --- the record

CurrentSeasonalQuest::CurrentSeasonalQuest() = default;

CurrentSeasonalQuest::CurrentSeasonalQuest(SeasonalQuestDto quest, std::vector<ClientSeasonalQuestLevel> levels,
                                           SeasonalQuestRequiredItemDto requiredItem)
    : quest_(std::make_shared<SeasonalQuestDto>(std::move(quest))), levels_(std::move(levels)),
      requiredItem_(requiredItem) {
    // The required item starts with an explicit 0, so Contains already answers true before the
    // first pickup is kept.
    if (!items_.Contains(requiredItem_.item_id)) {
        items_.Set(requiredItem_.item_id, 0);
    }
}

Logging::ILogger& CurrentSeasonalQuest::Log() const {
    return environment_.Logger ? *environment_.Logger : *Logging::NullLogger::Instance();
}

// requiredItem_ always holds some value, so the presence of quest_ decides whether it means
// anything.
std::optional<SeasonalQuestRequiredItemDto> CurrentSeasonalQuest::RequiredItem() const {
    if (!quest_) {
        return std::nullopt;
    }
    return requiredItem_;
}

// currentLevelNumber_ is a position in levels_, not a level id. Completing the last level leaves
// it equal to the size, so null is the normal answer from then on.
const ClientSeasonalQuestLevel* CurrentSeasonalQuest::CurrentLevel() const {
    if (currentLevelNumber_ < 0 || currentLevelNumber_ >= static_cast<std::int32_t>(levels_.size())) {
        return nullptr;
    }
    return &levels_[static_cast<std::size_t>(currentLevelNumber_)];
}

// One matching disable segment switches the column off whatever the host says. Without an
// InSegment function the list is not consulted, and without a host the column is off.
bool CurrentSeasonalQuest::IsRvColumnEnabled() const {
    if (quest_ && quest_->rv_column_disable_segments && environment_.InSegment) {
        for (const std::int32_t segment : *quest_->rv_column_disable_segments) {
            if (environment_.InSegment(segment)) {
                return false;
            }
        }
    }
    return environment_.Host && environment_.Host->IsRewardedVideoEnabled();
}

void CurrentSeasonalQuest::CheatCollectableItem(std::int32_t id, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        cached_.push_back(id);
    }
    // Listeners get the total cached for this id, not the amount just added: with two of item 7
    // cached, adding three raises (7, 5).
    itemCollected_.Raise(id, static_cast<std::int32_t>(std::count(cached_.begin(), cached_.end(), id)));
}

// Sends one analytics event per call, whatever the count. Its ItemsAmount is the kept count, which
// does not include the items just cached.
void CurrentSeasonalQuest::AddProgress(std::int32_t id, std::int32_t count) {
    CheatCollectableItem(id, count);
    SendItemCollected();
}

// Leaves cached_ filled, so calling it again before the list is emptied adds the same items again.
// An exception ends the loop and is logged, not passed on.
void CurrentSeasonalQuest::SaveChachedCollectableProgress() {
    if (!environment_.Inventory) {
        return;
    }
    const auto hold = environment_.Host ? environment_.Host->HoldChanges() : nullptr;
    try {
        for (const std::int32_t id : cached_) {
            (void)id;
            environment_.Inventory->Add(SkuItem(QuestSku, 1), SkuTransactionContext(BonusType, "", nullptr));
        }
    } catch (...) {
        Log().LogError(std::current_exception(), "[SeasonalQuest] Keeping the level's items failed");
    }
}

// Compares with the mirrored counter, not the inventory itself; the real spending happens in
// TryCompleteCurrentLevel. A level that needs 0 items can always be passed until the quest is
// Done.
bool CurrentSeasonalQuest::CanLevelUp() const {
    const ClientSeasonalQuestLevel* level = CurrentLevel();
    return level != nullptr && HeldItems() >= level->items_required && state_ != CurrentSeasonalQuestState::Done;
}

bool CurrentSeasonalQuest::TryCompleteCurrentLevel() {
    if (!CanLevelUp()) {
        return false;
    }
    ClientSeasonalQuestLevel& level = levels_[static_cast<std::size_t>(currentLevelNumber_)];
    {
        const auto hold = environment_.Host ? environment_.Host->HoldChanges() : nullptr;
        // Consume comes before any field changes, so a refusal leaves the level as it was. A
        // requirement of 0 skips it and works even without an inventory.
        if (level.items_required > 0 &&
            (!environment_.Inventory ||
             !environment_.Inventory->Consume(SkuItem(QuestSku, level.items_required),
                                              SkuTransactionContext(BonusType, Sender, nullptr)))) {
            return false;
        }
        level.wasCollected = true;
        lastCollectedLevelId_ = level.id;
        ++currentLevelNumber_;
        Store();
    }
    // The inner block has ended, so the hold is released and the new level number stored before
    // the placement is raised.
    if (environment_.Host) {
        environment_.Host->RaisePlacement(LevelCollectedPlacement);
    }
    return true;
}

bool CurrentSeasonalQuest::Award(const SkuBundle& bundle, std::int32_t popupId) {
    (void)popupId;
    if (!environment_.Inventory) {
        return false;
    }
    // An exception becomes false, which lets the callers take back the claimed flag they set just
    // before.
    try {
        return environment_.Inventory->Add(bundle, SkuTransactionContext(BonusType, Sender, nullptr));
    } catch (...) {
        Log().LogError(std::current_exception(), "[SeasonalQuest] The reward could not be awarded");
        return false;
    }
}

// Each refusal answers false through `collecting`, and those for a level that exists also run
// CompletionCheck, which stores the record.
void CurrentSeasonalQuest::CollectLevel(SeasonalQuestLevelRewardType type, std::int32_t levelId,
                                        std::function<void(bool)> collecting) {
    const auto answer = [&collecting](bool paid) {
        if (collecting) {
            collecting(paid);
        }
    };
    ClientSeasonalQuestLevel* level = TryGetQuestLevelByID(levelId);
    if (level == nullptr) {
        answer(false);
        return;
    }
    // wasCollected is needed because levelling up spends the items: with 12 held and 10 required,
    // 2 remain afterwards, yet the level's boxes must stay open.
    const bool reached = HeldItems() >= level->items_required || level->wasCollected || level->IsAnyRewardCollected();
    // A missing IsPassActive function counts as no pass.
    const bool passMissing = type == SeasonalQuestLevelRewardType::BramwellPass &&
                             !(environment_.IsPassActive && environment_.IsPassActive());
    if (level->IsRewardClaimed(type) || !reached || passMissing) {
        CompletionCheck();
        answer(false);
        return;
    }
    const std::int32_t bundleId = level->GetRewardBundle(type);
    // Looked up before the video branch, so no video is run for a reward that has no bundle.
    const std::optional<SkuBundle> bundle =
        environment_.Host ? environment_.Host->FindBundle(bundleId) : std::optional<SkuBundle>();
    if (!bundle) {
        Log().LogError("[SeasonalQuest] Level {0} names bundle {1}, which the game does not have", levelId, bundleId);
        CompletionCheck();
        answer(false);
        return;
    }
    if (type == SeasonalQuestLevelRewardType::RewardedVideo) {
        ClaimVideo(levelId, collecting);
        return;
    }
    bool paid = false;
    {
        // The flag and the goods go into one change of the player record.
        const auto hold = environment_.Host ? environment_.Host->HoldChanges() : nullptr;
        // With the flag set first, a claim made while the award is running finds the reward
        // already taken. A refusal resets the flag and stores again, so the record does not keep
        // the claim.
        level->ClaimReward(type);
        Store();
        paid = Award(*bundle, RewardPopupId);
        if (!paid) {
            level->ClaimReward(type, false);
            Store();
        }
    }
    if (paid) {
        SendRewardCollected(*level, type);
    }
    CompletionCheck();
    answer(paid);
}

// The flag is set only in the reward callback; a video that is not ready or fails leaves the box
// claimable and answers false.
void CurrentSeasonalQuest::ClaimVideo(std::int32_t levelId, const std::function<void(bool)>& collecting) {
    ISeasonalQuestHost* host = environment_.Host.get();
    double ecpm = 0;
    if (host == nullptr || !host->CanShowRewardedVideo(LevelRewardPlacement, ecpm)) {
        if (host != nullptr) {
            host->ShowAdsNotReady();
        }
        CompletionCheck();
        if (collecting) {
            collecting(false);
        }
        return;
    }
    const auto funnel =
        environment_.CreateFunnel ? environment_.CreateFunnel(Sender, "watch_button") : Funnel::CreateDefault();
    // The quest may be gone when the video ends, so the callback keeps only a weak reference and
    // the level's id. A level pointer would dangle if a merge grew levels_ meanwhile. The lock
    // succeeds only for a record owned by a shared_ptr.
    std::weak_ptr<CurrentSeasonalQuest> weak = weak_from_this();
    auto reward = [weak, levelId, collecting] {
        const auto self = weak.lock();
        ClientSeasonalQuestLevel* level = self ? self->TryGetQuestLevelByID(levelId) : nullptr;
        bool paid = false;
        // The flag is checked again because another video for the same box may have paid since
        // this one began.
        if (level != nullptr && !level->rvBoxCollected && self->environment_.Host) {
            if (const auto bundle = self->environment_.Host->FindBundle(level->rv_box_bundle)) {
                const auto hold = self->environment_.Host->HoldChanges();
                level->rvBoxCollected = true;
                self->Store();
                paid = self->Award(*bundle, RewardPopupId);
                if (!paid) {
                    level->rvBoxCollected = false;
                    self->Store();
                }
            }
            if (paid) {
                self->SendRewardCollected(*level, SeasonalQuestLevelRewardType::RewardedVideo);
            }
        }
        // Answered even when the quest no longer exists, then with false.
        if (collecting) {
            collecting(paid);
        }
    };
    if (host->HasLowEcpmOffer(ecpm)) {
        host->RunLowEcpmVideo(LevelRewardPlacement, Sender, ecpm, funnel, std::move(reward), [collecting] {
            if (collecting) {
                collecting(false);
            }
        });
    } else {
        host->RunRewardedVideo(LevelRewardPlacement, Sender, funnel, std::move(reward), [collecting] {
            if (collecting) {
                collecting(false);
            }
        });
    }
}

// A level is finished when it was passed and its pass box is taken, plus the free box if open to
// this player and the video box if the column is on. A player who never takes the pass boxes
// therefore does not reach Done. Listeners of allLevelsCollected_ run before the record is stored,
// and run again on each later check while all is complete.
void CurrentSeasonalQuest::CompletionCheck() {
    const bool rvColumn = IsRvColumnEnabled();
    const bool full = std::all_of(levels_.begin(), levels_.end(), [&](const ClientSeasonalQuestLevel& level) {
        return (!level.IsFreeEnabled(environment_.InSegment) || level.freeBoxCollected) &&
               level.bramwellsBoxCollected && level.wasCollected && (!rvColumn || level.rvBoxCollected);
    });
    if (full) {
        state_ = CurrentSeasonalQuestState::Done;
        allLevelsCollected_.Raise();
    }
    Store();
}

// Walks the levels, spending a copy of the held count. With 12 held, level 1 current and 5 needed
// per level: level 0 counts without spending, level 1 leaves 7, level 2 leaves 2, level 3 stops
// the walk, giving 3 if no free box is taken. A closed or taken free box is not counted but still
// spends its items. level.id is compared with a position, so this relies on ids running from 0 in
// list order.
std::int32_t CurrentSeasonalQuest::CollectableRewardsCount() const {
    std::int32_t remaining = HeldItems();
    std::int32_t result = 0;
    for (const ClientSeasonalQuestLevel& level : levels_) {
        const bool ahead = level.id >= currentLevelNumber_;
        if (ahead && remaining < level.items_required) {
            break;
        }
        if (!level.freeBoxCollected && level.IsFreeEnabled(environment_.InSegment)) {
            ++result;
        }
        if (ahead) {
            remaining -= level.items_required;
        }
    }
    return result;
}

// Saved levels missing from the configuration stay, and new ones go to the end, so
// currentLevelNumber_ keeps pointing at the same level.
void CurrentSeasonalQuest::MergeSeasonalQuestLevelsSavingProgress(const std::vector<ClientSeasonalQuestLevel>& levels) {
    for (const ClientSeasonalQuestLevel& configured : levels) {
        if (ClientSeasonalQuestLevel* saved = TryGetQuestLevelByID(configured.id)) {
            saved->CopyLevelWithProgress(configured);
        } else {
            levels_.push_back(configured);
        }
    }
}

// The first match wins if an id occurs twice. The pointer is valid only until levels_ grows.
ClientSeasonalQuestLevel* CurrentSeasonalQuest::TryGetQuestLevelByID(std::int32_t id) {
    const auto found =
        std::find_if(levels_.begin(), levels_.end(), [id](const ClientSeasonalQuestLevel& l) { return l.id == id; });
    return found == levels_.end() ? nullptr : &*found;
}

// A record without a quest is not written, so an empty one cannot replace what the profile holds.
void CurrentSeasonalQuest::Store() {
    if (environment_.Host && quest_) {
        environment_.Host->StoreQuest(ToJson());
    }
}

// Without a level, as after the last one is passed, Stage and MinItems are 0. PassItem and
// RewardType are left to the caller.
SeasonalQuestEvent CurrentSeasonalQuest::BaseEvent(const char* name, const ClientSeasonalQuestLevel* level) const {
    SeasonalQuestEvent event;
    event.Name = name;
    event.Stage = level ? level->id : 0;
    event.MinItems = level ? level->items_required : 0;
    event.Type = environment_.ItemName ? environment_.ItemName(requiredItem_.item_id) : std::nullopt;
    if (quest_) {
        event.StartsAt = SeasonalQuestExtensions::GetStartDate(*quest_);
        event.EndsAt = SeasonalQuestExtensions::GetEndDate(*quest_);
        event.CampaignId = quest_->id;
    }
    event.ItemsAmount = HeldItems();
    return event;
}

void CurrentSeasonalQuest::SendItemCollected() {
    if (environment_.Host) {
        environment_.Host->Send(BaseEvent("items_collection_item_collected", CurrentLevel()));
    }
}

void CurrentSeasonalQuest::SendRewardCollected(const ClientSeasonalQuestLevel& level,
                                               SeasonalQuestLevelRewardType type) {
    if (!environment_.Host) {
        return;
    }
    // Describes the level whose reward was claimed, which may lie behind the current one.
    SeasonalQuestEvent event = BaseEvent("items_collection_reward_collected", &level);
    event.PassItem = type == SeasonalQuestLevelRewardType::BramwellPass;
    event.RewardType = RewardTypeName(type);
    environment_.Host->Send(event);
}

} // namespace Corvella::Tillora
