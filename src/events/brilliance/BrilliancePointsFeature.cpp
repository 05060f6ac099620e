/*
 * Counts brilliance points as words are found, holds a level's points back until the level ends,
 * and pays them into the player's inventory. BeginLevel opens a transaction, AddPointsForWord
 * fills it, and EndLevel commits it or rolls it back; OnTransactionCommit then applies the reward
 * modifier, sends the analytics event and adds the points. Task and choice points go straight to
 * the feature's AddPoints. The feature also makes a one-time grant during its fetch and saves a
 * flag for it. The paid balance lives in the inventory; the campaign keeps the unpaid points and
 * the level's counters.
 */
#include "events/brilliance/BrilliancePointsFeature.h"

#include "features/framework/FeatureRewards.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuId.h"

#include "analytics/AnalyticsEventParameter.h"

#include <algorithm>
#include <vector>

namespace Corvella::Tillora {

namespace {

constexpr auto BrillianceSku = static_cast<std::uint16_t>(SkuId::Brilliance);

std::int32_t ValueOrDefault(std::int32_t value, std::int32_t fallback) {
    return value > 0 ? value : fallback;
}

} // namespace

// --- the campaign

BrilliancePointsCampaign::BrilliancePointsCampaign(BrilliancePointsFeature& feature,
                                                   const BrilliancePointsCampaignDto& record)
    : FeatureCampaignOf(feature, record), feature_(feature),
      pointsPerWord_(ValueOrDefault(record.ppw, DefaultPointsPerWord)),
      streakBonus_(ValueOrDefault(record.si, DefaultStreakBonus)),
      pointsPerTask_(ValueOrDefault(record.ppt, DefaultPointsPerTask)),
      pointsPerChoice_(ValueOrDefault(record.ppcc, DefaultPointsPerChoice)),
      pointsPerExpensiveChoice_(ValueOrDefault(record.ppec, DefaultPointsPerExpensiveChoice)) {}

BrilliancePointsCampaign::~BrilliancePointsCampaign() = default;

// The manager gets this campaign as its callbacks, which is how a commit reaches
// OnTransactionCommit. OnDeactivate and OnReset drop the manager, and the next call here builds a
// new one.
Features::FeatureTransactionManager& BrilliancePointsCampaign::Transactions() {
    if (!transactions_) {
        transactions_ = std::make_unique<Features::FeatureTransactionManager>(Logger(), *this);
    }
    return *transactions_;
}

// The cast of an empty transaction_ gives null, so having no transaction counts as not open, as
// does one that is no longer Pending.
bool BrilliancePointsCampaign::IsLevelOpen() const {
    const auto* open = dynamic_cast<const Features::FeatureTransaction*>(transaction_.get());
    return open != nullptr && open->State() == Features::FeatureTransaction::StateId::Pending;
}

void BrilliancePointsCampaign::ClearCounters() {
    levelBasePoints_ = 0;
    levelExtraPoints_ = 0;
    wordsFound_ = 0;
    highestStreak_ = 0;
}

void BrilliancePointsCampaign::BeginLevel(std::shared_ptr<const Funnel> funnel) {
    ClearCounters();
    // Carries out the reset that OnActivate put off. The campaign's own handle goes first, so that
    // it does not keep a transaction the manager has dropped.
    if (resetAtNextLevel_) {
        resetAtNextLevel_ = false;
        transaction_.reset();
        if (transactions_) {
            transactions_->Reset();
        }
    }
    transaction_ = Transactions().BeginTransaction(LevelTag, std::move(funnel));
}

void BrilliancePointsCampaign::EndLevel(bool win, const std::shared_ptr<const Funnel>&) {
    // The move empties transaction_, so a second EndLevel finds nothing to commit and cannot pay
    // the level twice.
    if (const std::shared_ptr<Features::IFeatureTransaction> transaction = std::move(transaction_)) {
        if (win) {
            transaction->Commit();
        } else {
            transaction->Rollback();
        }
    }
    // Must stay after the commit: OnTransactionCommit reports these counters in its event.
    ClearCounters();
}

// With the default values the third word in a row has streakIndex 2 and earns 1 + 1 * 2 = 3
// points, of which 1 counts as base and 2 as extra. The counters also rise for words paid at once;
// the next BeginLevel clears them.
std::int32_t BrilliancePointsCampaign::AddPointsForWord(std::int32_t streakIndex,
                                                        const std::shared_ptr<const Funnel>& funnel) {
    const std::int32_t base = pointsPerWord_;
    const std::int32_t bonus = streakBonus_ * streakIndex;
    levelBasePoints_ += base;
    levelExtraPoints_ += bonus;
    wordsFound_ += 1;
    // Kept as an index like streakIndex, so three words in a row leave 2 here.
    highestStreak_ = std::max(highestStreak_, streakIndex);
    const std::int32_t points = base + bonus;
    // Tests transactions_ directly instead of calling Transactions(), so a word outside a level
    // does not create a manager. When the manager takes no items under the tag, the points are
    // paid here instead and are not lost.
    if (!transactions_ || !transactions_->TryAddItems(LevelTag, points)) {
        feature_.AddPoints(SkuBundle(SkuItem(BrillianceSku, points)), funnel);
    }
    return points;
}

// Bypasses the level's transaction and the reward modifier, so a level lost afterwards does not
// take these points back and no multiplier raises them.
std::int32_t BrilliancePointsCampaign::AddPointsForTask(const std::shared_ptr<const Funnel>& funnel) {
    feature_.AddPoints(SkuBundle(SkuItem(BrillianceSku, pointsPerTask_)), funnel);
    feature_.SendPointsAwarded("task", pointsPerTask_);
    return pointsPerTask_;
}

// Paid like a task. The event's source is "choice" for both kinds, so only the amount can tell an
// expensive choice from a plain one.
std::int32_t BrilliancePointsCampaign::AddPointsForChoice(bool expensive, const std::shared_ptr<const Funnel>& funnel) {
    const std::int32_t points = expensive ? pointsPerExpensiveChoice_ : pointsPerChoice_;
    feature_.AddPoints(SkuBundle(SkuItem(BrillianceSku, points)), funnel);
    feature_.SendPointsAwarded("choice", points);
    return points;
}

// With 10 points in the inventory and 3 waiting in an open level this gives 13. A win without a
// modifier leaves the sum at 13, a loss brings it back to 10.
std::int64_t BrilliancePointsCampaign::Balance() const {
    return feature_.Balance() + (transactions_ ? transactions_->ItemCount() : 0);
}

std::int32_t BrilliancePointsCampaign::LevelBalance() const {
    return transactions_ ? transactions_->GetTransactionItems(LevelTag) : 0;
}

void BrilliancePointsCampaign::OnActivate(UtcTime now) {
    FeatureCampaignOf::OnActivate(now);
    // A reset now would drop the points of the level being played, so it is left to the next
    // BeginLevel.
    if (IsLevelOpen()) {
        resetAtNextLevel_ = true;
        return;
    }
    if (transactions_) {
        transactions_->Reset();
    }
}

// Drops a running level's points without Commit or Rollback. An EndLevel that follows finds no
// transaction and pays nothing, and words found from then on are paid at once, until another
// BeginLevel.
void BrilliancePointsCampaign::OnDeactivate(UtcTime now) {
    FeatureCampaignOf::OnDeactivate(now);
    transaction_.reset();
    transactions_.reset();
    resetAtNextLevel_ = false;
}

void BrilliancePointsCampaign::OnReset() {
    transaction_.reset();
    transactions_.reset();
    resetAtNextLevel_ = false;
}

bool BrilliancePointsCampaign::TryDeserialize(UtcTime, const BrilliancePointsCampaignState&) {
    return false;
}

void BrilliancePointsCampaign::OnTransactionStart(const std::string&, const std::shared_ptr<const Funnel>&) {}

void BrilliancePointsCampaign::OnTransactionCommit(const std::string& tag, std::int32_t itemCount,
                                                   const std::shared_ptr<const Funnel>& funnel) {
    // A level won without points sends no event and leaves the inventory alone.
    if (itemCount < 1) {
        return;
    }
    const SkuBundle points(SkuItem(BrillianceSku, itemCount));
    if (tag == LevelTag) {
        const SkuBundle reward = feature_.ApplyRewardModifiers(points, funnel);
        // Reports itemCount, the points before the modifier, while the next line pays the modified
        // reward: 5 points under a multiplier of 1.5 are reported as 5 and paid as 7.
        feature_.SendPointsAwarded(itemCount, levelBasePoints_, levelExtraPoints_, wordsFound_, 0, highestStreak_);
        feature_.AddPoints(reward, funnel);
        return;
    }
    // Items under another tag are paid as they are, without the reward modifier.
    feature_.SendPointsAwarded(itemCount, levelBasePoints_, levelExtraPoints_, wordsFound_, 0, highestStreak_);
    feature_.AddPoints(points, funnel);
}

// Nothing to undo: a transaction's points reach the inventory only in OnTransactionCommit.
void BrilliancePointsCampaign::OnTransactionRollback(const std::string&, std::int32_t,
                                                     const std::shared_ptr<const Funnel>&) {}

// --- the feature

BrilliancePointsFeature::BrilliancePointsFeature(std::shared_ptr<Features::IFeatureContext> context,
                                                 const Features::FeatureOptions& options)
    : SingleCampaignFeature(std::move(context), &options, -1) {}

// The campaign keeps a reference to this feature, so the feature must outlive it.
std::shared_ptr<BrilliancePointsCampaign>
BrilliancePointsFeature::CreateCampaign(const BrilliancePointsCampaignDto& record) {
    return std::make_shared<BrilliancePointsCampaign>(*this, record);
}

// Paid points only; the campaign's Balance adds those still waiting in transactions.
std::int64_t BrilliancePointsFeature::Balance() const {
    return Player()->Inventory().GetAmount(static_cast<SkuId>(BrillianceSku));
}

void BrilliancePointsFeature::AddPoints(const SkuBundle& bundle, const std::shared_ptr<const Funnel>& funnel) {
    // The saved state holds just the grant flag and not the balance, so added points raise a
    // change without marking that state dirty.
    if (Inventory().Add(bundle, SkuTransactionContext(BonusType, Tag(), funnel))) {
        SetChanged();
    }
}

SkuBundle BrilliancePointsFeature::ApplyRewardModifiers(const SkuBundle& reward,
                                                        const std::shared_ptr<const Funnel>& funnel) {
    return Features::ModifiedReward(reward, rewardModifier_, funnel, *Logger(), "ApplyRewardModifiers");
}

void BrilliancePointsFeature::SendPointsAwarded(const std::string& source, std::int32_t points) {
    Analytics()->LogEvent(PointsAwardedEvent,
                          {{"source", source}, {"points_awarded", points}, {"level", Player()->Level()}});
}

void BrilliancePointsFeature::SendPointsAwarded(std::int32_t points, std::int32_t levelBasePoints,
                                                std::int32_t levelExtraPoints, std::int32_t wordsFound,
                                                std::int32_t wordsInStreak, std::int32_t highestStreak) {
    Analytics()->LogEvent(PointsAwardedEvent, {{"source", "level"},
                                               {"points_awarded", points},
                                               {"level", Player()->Level()},
                                               {"level_base_points", levelBasePoints},
                                               {"level_extra_points", levelExtraPoints},
                                               {"level_words_found", wordsFound},
                                               {"level_word_in_streaks_cnt", wordsInStreak},
                                               {"level_highest_streak", highestStreak}});
}

Task<> BrilliancePointsFeature::FetchWithStateAsync(std::shared_ptr<BrilliancePointsState> state,
                                                    CancellationToken token) {
    // A missing state leaves the flag false, so a player without one gets the grant below, as does
    // a state saved with `ba` false.
    if (state) {
        balanceAdjusted_ = state->ba;
    }
    if (!balanceAdjusted_) {
        // Set before Serialize is called below: GetSerializableState answers null while the flag
        // is false, which would leave no grant to record. A player at level 12 receives 12 points
        // here.
        balanceAdjusted_ = true;
        const SkuBundle grant(SkuItem(BrillianceSku, Player()->Level()));
        if (Inventory().Add(grant, SkuTransactionContext(BonusType, Tag(), nullptr))) {
            SetChangedAndDirty();
        }
        // The flag goes into the feature store with the points, before any save can hold the points alone: a game
        // stopped before the feature's next frame must not grant them again at its next start.
        if (const std::optional<std::string> text = Serialize()) {
            Player()->Features().SetValue(SerializationKey(), *text);
        }
    }
    // Moves the state away, so everything needed from it must be read above.
    Task<> fetch = SingleCampaignFeature::FetchWithStateAsync(std::move(state), std::move(token));
    co_await fetch;
}

// Null until the grant has been handled, so a state produced here has `ba` true.
std::shared_ptr<BrilliancePointsState> BrilliancePointsFeature::GetSerializableState() {
    if (!balanceAdjusted_) {
        return nullptr;
    }
    auto state = std::make_shared<BrilliancePointsState>();
    state->ba = true;
    return state;
}

} // namespace Corvella::Tillora
