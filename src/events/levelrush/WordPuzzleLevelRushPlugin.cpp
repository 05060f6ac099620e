/*
 * Runs the level rush within one puzzle game: it counts the level's time down, records how the
 * level went and reports the win or the loss. OnGameCreated takes the campaign and sets up new or
 * restored level data, which the later calls depend on. Time is taken off only in TickTime, from
 * the span between two readings of a monotonic clock, so starting and pausing must also manage the
 * last reading. OnMove settles a win, and OnLevelComplete sends the outcome to analytics. The
 * entries at the end make the plugin new or from a saved state.
 */
#include "events/levelrush/WordPuzzleLevelRushPlugin.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "player/skus/SkuId.h"
#include "player/state/Player2.h"
#include "puzzle/plugins/WordPuzzleGameSavePlugin.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/NullLogger.h"

#include <algorithm>
#include <string>

namespace Corvella::Tillora {

using States::ServiceProviderExtensions;

namespace {

std::int32_t NotNegative(std::int32_t value, const char* name, Logging::ILogger& logger) {
    if (value >= 0) {
        return value;
    }
    logger.LogWarning("The saved level rush level data has a negative {Field} ({Value}); 0 is taken", name, value);
    return 0;
}

} // namespace

LevelRushLastLevelData LevelRushLastLevelData::FromDto(const LevelRushLevelDataDto& dto, Logging::ILogger& logger) {
    LevelRushLastLevelData data;
    // Checked before the cast, so that a number outside the known states never becomes one. Failed
    // is the cautious choice: such a level neither runs a clock nor pays.
    if (dto.s >= 0 && dto.s <= static_cast<std::int32_t>(LevelRushLevelState::Save)) {
        data.State = static_cast<LevelRushLevelState>(dto.s);
    } else {
        logger.LogWarning("The saved level rush level state {State} is unknown; the level is taken as failed", dto.s);
        data.State = LevelRushLevelState::Fail;
    }
    data.SaveCount = NotNegative(dto.sc, "sc", logger);
    data.CoinsSpent = NotNegative(dto.cs, "cs", logger);
    data.TrophiesEarned = NotNegative(dto.te, "te", logger);
    data.StageId = dto.sid;
    data.RewardAmount = NotNegative(dto.rwa, "rwa", logger);
    return data;
}

LevelRushLevelDataDto LevelRushLastLevelData::GetSerializedState() const {
    return {.s = static_cast<std::int32_t>(State),
            .sc = SaveCount,
            .cs = CoinsSpent,
            .te = TrophiesEarned,
            .sid = StageId,
            .rwa = RewardAmount};
}

WordPuzzleLevelRushPlugin::WordPuzzleLevelRushPlugin(States::IServiceProvider& serviceProvider,
                                                     std::optional<State> restoredState)
    : TilloraPuzzlePlugin(PluginId),
      feature_(ServiceProviderExtensions::GetRequiredService<LevelRushFeature>(serviceProvider)),
      player_(ServiceProviderExtensions::GetRequiredService<IPlayer>(serviceProvider)),
      analytics_(ServiceProviderExtensions::GetRequiredService<Analytics::IAnalyticsProvider>(serviceProvider)),
      logger_(feature_->Logger()), restoredState_(std::move(restoredState)) {
    // The logger is dereferenced when restored data is checked, so it must not stay null.
    if (!logger_) {
        logger_ = Logging::NullLogger::Instance();
    }
}

// Throws when the game was created without a running rush, as campaign_ is then empty.
LevelRushCampaign& WordPuzzleLevelRushPlugin::Campaign() const {
    if (!campaign_) {
        throw InvalidOperationException("There is no active level rush campaign.");
    }
    return *campaign_;
}

// A player that is not a Player2 has no tutorial list here and counts as having watched, so the
// clock does not wait for a tutorial that could never be recorded.
bool WordPuzzleLevelRushPlugin::HasWatchedTutorial() const {
    auto* record = dynamic_cast<Player2*>(player_.get());
    return record == nullptr || record->Tutorials().Contains(TutorialName);
}

void WordPuzzleLevelRushPlugin::StartClock() {
    activeTimer_ = true;
    // The old reading is dropped so that the time the clock stood still is not charged at the next
    // tick. While the application is paused it stays empty, and SetApplicationPaused takes a new
    // reading on return.
    lastTick_.reset();
    if (clock_ && !applicationPaused_) {
        lastTick_ = clock_->Monotonic();
    }
}

void WordPuzzleLevelRushPlugin::OnGameCreated(WordPuzzleGame& game) {
    campaign_.reset();
    clock_ = game.Clock();
    std::shared_ptr<LevelRushCampaign> campaign;
    // Without a running rush the plugin stays in the game but has no campaign, and most of its
    // methods then do nothing.
    if (!feature_->TryGetCampaign(campaign) || !campaign || campaign->CurrentStage() == nullptr) {
        return;
    }
    campaign_ = campaign;
    const LevelRushStage& stage = *campaign_->CurrentStage();
    if (restoredState_) {
        if (restoredState_->sl < 0) {
            logger_->LogWarning("The saved level rush time {Seconds} is negative; 0 is taken", restoredState_->sl);
        }
        // A restored level goes on with the seconds it had left, not with the stage's full time; a
        // saved -5 becomes 0.
        time_ = std::chrono::seconds(std::max(restoredState_->sl, 0));
        levelData_ = LevelRushLastLevelData::FromDto(restoredState_->ld, *logger_);
    } else {
        time_ = stage.TimeForLevel();
        levelData_ = LevelRushLastLevelData::Empty();
    }
    // While the feature is paused the level keeps its data and time, but its clock is not started.
    if (feature_->IsPaused()) {
        return;
    }
    levelData_->StageId = stage.ID();
    // Before the tutorial has been watched the clock waits for OnUserWatchedTutorial. A level
    // restored as failed stays without a clock.
    if (HasWatchedTutorial() && levelData_->State != LevelRushLevelState::Fail) {
        StartClock();
    }
}

std::optional<WordPuzzleLevelRushPlugin::State> WordPuzzleLevelRushPlugin::GetState() const {
    if (!campaign_ || !levelData_) {
        return std::nullopt;
    }
    State state;
    // Cut down to whole seconds: 61,900 ms left is saved as 61.
    state.sl = static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::seconds>(time_).count());
    state.ld = levelData_->GetSerializedState();
    return state;
}

bool WordPuzzleLevelRushPlugin::TryGetLevelData(LevelRushLastLevelData& data) const {
    if (!levelData_) {
        return false;
    }
    data = *levelData_;
    return true;
}

bool WordPuzzleLevelRushPlugin::TryGetState(std::int32_t& stageId, bool& isPaused, std::chrono::seconds& time,
                                            bool& isNeedTutorial) const {
    const LevelRushStage* stage = campaign_ ? campaign_->CurrentStage() : nullptr;
    // A failed level is reported like a level without a rush. The output values are set on this
    // path too, so the caller never reads old ones.
    if (stage == nullptr || (levelData_ && levelData_->State == LevelRushLevelState::Fail)) {
        stageId = 0;
        isPaused = false;
        time = std::chrono::seconds::zero();
        isNeedTutorial = false;
        return false;
    }
    stageId = stage->ID();
    time = std::chrono::duration_cast<std::chrono::seconds>(time_);
    isPaused = feature_->IsPaused();
    isNeedTutorial = !HasWatchedTutorial();
    return true;
}

bool WordPuzzleLevelRushPlugin::TickTime(std::chrono::milliseconds& timeLeft) {
    if (!activeTimer_) {
        timeLeft = std::chrono::milliseconds::zero();
        return false;
    }
    // Without a clock, or while the application is paused, the time stands still, but the call
    // still returns true with the time left.
    if (clock_ && !applicationPaused_) {
        const MonotonicTime now = clock_->Monotonic();
        // A reading that is not later than the last one takes nothing off, so the time left cannot
        // grow.
        if (lastTick_ && now > *lastTick_) {
            time_ -= std::chrono::duration_cast<std::chrono::milliseconds>(now - *lastTick_);
        }
        lastTick_ = now;
    }
    // The call that finds the time used up still returns true, with 0 left; the following ones
    // return false. With 500 ms left and a step of 700 ms the time goes to -200, is set to 0 and
    // the timer stops. This gives the caller one tick that shows the end.
    if (time_ <= std::chrono::milliseconds::zero()) {
        activeTimer_ = false;
        time_ = std::chrono::milliseconds::zero();
    }
    timeLeft = time_;
    return true;
}

void WordPuzzleLevelRushPlugin::SetApplicationPaused(bool paused) {
    if (paused && activeTimer_) {
        // The play time up to the pause still counts.
        std::chrono::milliseconds ignored{};
        // Must run before applicationPaused_ is set, because TickTime takes no time off once it
        // is.
        TickTime(ignored);
    }
    applicationPaused_ = paused;
    // Without this the first tick after the pause would charge the whole time away: a level left
    // with 40 seconds for ten minutes must still have 40 seconds.
    lastTick_.reset();
    if (!paused && clock_) {
        lastTick_ = clock_->Monotonic();
    }
}

void WordPuzzleLevelRushPlugin::AddExtraTime() {
    const LevelRushStage* stage = campaign_ ? campaign_->CurrentStage() : nullptr;
    if (stage == nullptr || !levelData_) {
        return;
    }
    // Replaces the time left and does not add to it: 30 seconds of extra time give 30, whatever
    // was left before.
    time_ = stage->ExtraTime();
    StartClock();
    levelData_->State = LevelRushLevelState::Save;
    levelData_->SaveCount += 1;
    // Only notes the price for the record and analytics; no coins are taken here, that is done by
    // LevelRushFeature::TryBuyExtraTime. Two purchases at 100 in one stage give a SaveCount of 2
    // and 200 spent.
    levelData_->CoinsSpent += stage->ExtraTimeCost();
}

void WordPuzzleLevelRushPlugin::ResetProgress() {
    if (campaign_) {
        campaign_->ResetProgress(feature_->CreateFunnel(TimeIsUpSource, LoseBonusTrigger));
    }
    if (levelData_) {
        // The failed state keeps OnMove from paying this level later and keeps the clock from
        // starting again after the tutorial.
        levelData_->State = LevelRushLevelState::Fail;
    }
    activeTimer_ = false;
}

void WordPuzzleLevelRushPlugin::OnUserWatchedTutorial() {
    if (auto* record = dynamic_cast<Player2*>(player_.get())) {
        record->Tutorials().Add(TutorialName);
    }
    // Starts the clock that OnGameCreated held back, under the same conditions, so a failed level
    // or a paused feature stays without one.
    if (campaign_ && levelData_ && levelData_->State != LevelRushLevelState::Fail && !feature_->IsPaused()) {
        StartClock();
    }
}

void WordPuzzleLevelRushPlugin::OnTournamentProgress(const TournamentProgressChangedMessage& message) {
    // Summed over the level, since more than one message may arrive. The sum goes into the saved
    // level data and the level-ended event.
    if (levelData_) {
        levelData_->TrophiesEarned += message.ScoreAdded();
    }
}

void WordPuzzleLevelRushPlugin::OnMove(WordPuzzleGame& game, const WordPuzzleMove&, WordPuzzlePlayer&) {
    // The game also ends when its moves run out, the board not complete: that pays nothing, and the clock runs
    // on (moves bought open the game again).
    if (!game.IsCompleted() || !game.Grid().IsRevealed()) {
        return;
    }
    // The board is complete, so the clock stops before anything else is decided, also for a level
    // that earns nothing.
    activeTimer_ = false;
    if (!campaign_ || !levelData_ || levelData_->State == LevelRushLevelState::Fail) {
        return;
    }
    // An amount above 0 doubles as the mark of a paid level. It is part of the saved data, so it
    // also holds after a restore.
    if (levelData_->RewardAmount > 0) {
        // Paid before this level was saved and restored.
        return;
    }
    const LevelRushStage* stage = campaign_->CurrentStage();
    if (stage == nullptr) {
        return;
    }
    if (time_ <= std::chrono::milliseconds::zero()) {
        // Won after the clock ran out (its popup held back by a tutorial over the level), no time bought: a
        // level out of time, which pays nothing and ends the rush.
        ResetProgress();
        return;
    }
    // A level won on bought time keeps the state Save, so that analytics can tell it from a plain
    // win.
    if (levelData_->State == LevelRushLevelState::Started) {
        levelData_->State = LevelRushLevelState::Pass;
    }
    // Noted before the payment, so that the level already counts as paid while PayWonLevel hands
    // out the reward and sends its messages.
    levelData_->RewardAmount = stage->RewardAmount();
    feature_->PayWonLevel(feature_->CreateFunnel(feature_->Tag(), LevelRushFeature::LevelCompletedTrigger));
}

void WordPuzzleLevelRushPlugin::OnLevelQuit(WordPuzzleGame& game, IWordBoardGrid*, const FunnelPtr& funnel) {
    // A game that is saved can be taken up again later, so leaving it does not cost the streak.
    if (WordPuzzleGameSaveExtensions::IsSavingEnabled(game)) {
        return;
    }
    if (campaign_) {
        // Called on the campaign directly to pass on the funnel of the quit; the plugin's own
        // ResetProgress would name the time running out as the source.
        campaign_->ResetProgress(funnel);
    }
}

void WordPuzzleLevelRushPlugin::OnLevelComplete(WordPuzzleGame& game, IWordBoardGrid*, const FunnelPtr&) {
    SendLevelEnded(game);
}

void WordPuzzleLevelRushPlugin::SendLevelEnded(WordPuzzleGame& game) {
    if (!levelData_ || !campaign_) {
        return;
    }
    const LevelRushStage* stage = campaign_->CurrentStage();
    std::string rewardType = "TROPHY";
    // Any type other than TROPHY reports the name of the current stage's reward SKU, or an empty
    // text when there is no stage.
    if (campaign_->Type() != LevelRushTypes::TROPHY) {
        rewardType = stage ? std::string(GetName(static_cast<SkuId>(stage->Reward().Sku))) : std::string();
    }
    // Both states have to be tested, because OnMove leaves Save in place when a level with bought
    // time is won.
    const bool won = levelData_->State == LevelRushLevelState::Pass || levelData_->State == LevelRushLevelState::Save;
    // The stage is the one noted when the game was created, while the streak is the uncapped count
    // at the time of sending.
    Analytics::AnalyticsExtensions::GetEventBuilder(*analytics_, LevelEndedEvent)
        .AddParameter("event_ID", game.Id())
        .AddParameter("level_id", game.Level().LevelId())
        .AddParameter("rush_stage", levelData_->StageId)
        .AddParameter("did_win", won)
        .AddParameter("did_save", levelData_->State == LevelRushLevelState::Save)
        .AddParameter("saves_cnt", levelData_->SaveCount)
        .AddParameter("saves_coins_spent", levelData_->CoinsSpent)
        .AddParameter("rush_streak", campaign_->Streak())
        .AddParameter("rush_reward_type", rewardType)
        .AddParameter("level_trophies", levelData_->TrophiesEarned)
        .AddParameter("rush_reward_amount", levelData_->RewardAmount)
        .Send();
}

} // namespace Corvella::Tillora

namespace Corvella::Tillora {

namespace {

// The result must be held for as long as the context is used. In the calls below the temporary
// lives to the end of the full expression, so the context cannot go away while the plugin is being
// built.
std::shared_ptr<ITilloraPluginContext> Lock(const std::weak_ptr<ITilloraPluginContext>& context) {
    auto locked = context.lock();
    if (!locked) {
        throw ObjectDisposedException("ITilloraPluginContext");
    }
    return locked;
}

} // namespace

WordGameLevelPlugins::Factory LevelRushPluginEntries::Factory(const std::shared_ptr<ITilloraPluginContext>& context) {
    // The factory keeps a weak pointer, so holding on to it does not keep the context alive.
    // Calling it after the context is gone throws.
    std::weak_ptr<ITilloraPluginContext> weak = context;
    return [weak]() -> WordPuzzle::PluginPtr {
        return std::make_shared<WordPuzzleLevelRushPlugin>(Lock(weak)->ServiceProvider(), std::nullopt);
    };
}

TilloraPluginSerializer::Entry
LevelRushPluginEntries::SerializerEntry(const std::shared_ptr<ITilloraPluginContext>& context) {
    using Plugin = WordPuzzleLevelRushPlugin;
    using Entry = WordPuzzleSpecificPluginSerializer<Plugin, Plugin::State>;
    std::weak_ptr<ITilloraPluginContext> weak = context;
    // The getter gives no state for a game without a running rush.
    return std::make_shared<Entry>(Plugin::PluginId,
                                   Entry::PluginStateGetter([](Plugin& plugin) { return plugin.GetState(); }),
                                   [weak](std::optional<Plugin::State> state) -> WordPuzzle::PluginPtr {
                                       // An empty state makes the same plugin as Factory does, and
                                       // OnGameCreated then starts with the stage's full time.
                                       return std::make_shared<Plugin>(Lock(weak)->ServiceProvider(), std::move(state));
                                   });
}

} // namespace Corvella::Tillora
