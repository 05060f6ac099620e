/*
 * Reports the course of a level to analytics: started, resumed, words found, paused or quit, and
 * ended. The game's and the level screen's hooks gather values from the game, its plugins and the
 * features, fill an event builder and send it inside Guarded, so that a failing report is logged
 * and play goes on. A stopwatch on the game's clock measures play time, stands still while the
 * application has no focus, and is added to the time carried over from a saved level. SetEarnings
 * has to come before OnLevelComplete, because the end event reads the stored numbers.
 */
#include "puzzle/plugins/WordGameAnalyticsPlugin.h"

#include "puzzle/engine/WordPuzzleTilloraTriggers.h"
#include "puzzle/plugins/WordPuzzleGameQueries.h"
#include "puzzle/plugins/WordPuzzleGameSavePlugin.h"

#include "framework/common/StringBuilderPool.h"
#include "framework/logging/LoggerExtensions.h"
#include "framework/logging/NullLogger.h"

#include <algorithm>
#include <exception>

namespace Corvella::Tillora {

using Corvella::WordPuzzle::WordPuzzleGameWord;
using Corvella::WordPuzzle::WordPuzzleMoveResultStatus;
using Corvella::WordPuzzle::WordPuzzlePlayAntTrigger;
using Corvella::WordPuzzle::WordPuzzlePlayBombTrigger;
using Corvella::WordPuzzle::WordPuzzlePlayHammerTrigger;
using States::ServiceProviderExtensions;

namespace {

// The word form for the packed strings of VipInfo and ExtraParams; std::to_string would write 1
// and 0 there.
const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// Looks the plugin up by id and asks it through the progress interface. A level without the plugin
// and a plugin without that interface both count as 0, so hasPlugin tells the caller which levels
// have a chase at all.
std::int32_t DailyChaseItems(const WordPuzzleGame& game, bool& hasPlugin) {
    const auto* plugin = game.Plugins().Find("DailyChase");
    hasPlugin = plugin != nullptr;
    // A dynamic_cast of a null pointer gives null, so a missing plugin needs no test of its own.
    const auto* progress = dynamic_cast<const IDailyChaseLevelProgress*>(plugin);
    return progress != nullptr ? progress->CollectedItemsCount() : 0;
}

std::int32_t DailyChaseItems(const WordPuzzleGame& game) {
    bool hasPlugin = false;
    return DailyChaseItems(game, hasPlugin);
}

// The player's inventory, keeping the player alive with it.
std::shared_ptr<IPlayerInventory> InventoryOf(std::shared_ptr<IPlayer> player) {
    // The reference has to be taken before player is moved from in the next statement. The result
    // points at the inventory but shares ownership of the player.
    IPlayerInventory& inventory = player->Inventory();
    return std::shared_ptr<IPlayerInventory>(std::move(player), &inventory);
}

} // namespace

// --- stopwatch ---

WordGameAnalyticsPlugin::Stopwatch::Stopwatch(std::shared_ptr<const IClock> clock) : clock_(std::move(clock)) {}

// A second Start while running changes nothing; a new start time would lose the span measured so
// far.
void WordGameAnalyticsPlugin::Stopwatch::Start() {
    if (!startedAt_) {
        startedAt_ = clock_->Monotonic();
    }
}

// Closes the running span and adds it to the total. Clearing the start time makes a second Stop
// harmless, where it would otherwise count the same span twice.
void WordGameAnalyticsPlugin::Stopwatch::Stop() {
    if (startedAt_) {
        accumulated_ += clock_->Monotonic() - *startedAt_;
        startedAt_.reset();
    }
}

// Can be read while running: with 10 s accumulated and a span begun 5 s ago it gives 15 s; after
// Stop it stays at the total.
std::chrono::nanoseconds WordGameAnalyticsPlugin::Stopwatch::Elapsed() const {
    return startedAt_ ? accumulated_ + (clock_->Monotonic() - *startedAt_) : accumulated_;
}

// --- construction and state ---

WordGameAnalyticsPlugin::WordGameAnalyticsPlugin(States::IServiceProvider& serviceProvider,
                                                 std::shared_ptr<IPreGameBoosterController> preGameBoosterController,
                                                 std::shared_ptr<IVistaraSwitchController> switchController,
                                                 std::shared_ptr<Logging::ILogger> logger, GameMode gameMode)
    : WordGameAnalyticsPlugin(serviceProvider, std::move(preGameBoosterController), std::move(switchController),
                              std::move(logger), gameMode, std::chrono::nanoseconds{0}) {}

// For a restored level: the saved mode and whole seconds become the starting point. Without a
// state it is the Vistara mode with no earlier play time.
WordGameAnalyticsPlugin::WordGameAnalyticsPlugin(States::IServiceProvider& serviceProvider,
                                                 std::shared_ptr<IPreGameBoosterController> preGameBoosterController,
                                                 std::shared_ptr<IVistaraSwitchController> switchController,
                                                 std::shared_ptr<Logging::ILogger> logger, std::optional<State> state)
    : WordGameAnalyticsPlugin(serviceProvider, std::move(preGameBoosterController), std::move(switchController),
                              std::move(logger), state ? state->cgm : GameMode::Vistara,
                              std::chrono::seconds{state ? state->ssp : 0}) {}

// The other two constructors end here. A null logger is replaced by the null logger, so Guarded
// can use logger_ without a test, while the booster and switch controllers may stay null and are
// tested where they are used.
WordGameAnalyticsPlugin::WordGameAnalyticsPlugin(States::IServiceProvider& serviceProvider,
                                                 std::shared_ptr<IPreGameBoosterController> preGameBoosterController,
                                                 std::shared_ptr<IVistaraSwitchController> switchController,
                                                 std::shared_ptr<Logging::ILogger> logger, GameMode gameMode,
                                                 std::chrono::nanoseconds earlierPlayTime)
    : TilloraPuzzlePlugin(PluginId),
      analyticsProvider_(ServiceProviderExtensions::GetRequiredService<Analytics::IAnalyticsProvider>(serviceProvider)),
      playerInventory_(InventoryOf(ServiceProviderExtensions::GetRequiredService<IPlayer>(serviceProvider))),
      vipBenefitsFeature_(ServiceProviderExtensions::GetRequiredService<IVipBenefitsFeature>(serviceProvider)),
      tournamentsFeature_(ServiceProviderExtensions::GetRequiredService<ITournamentsFeature>(serviceProvider)),
      teamsTournamentsFeature_(
          ServiceProviderExtensions::GetRequiredService<ITeamsTournamentsFeature>(serviceProvider)),
      seasonalQuestFeature_(ServiceProviderExtensions::GetRequiredService<ISeasonalQuestFeature>(serviceProvider)),
      tileFeature_(ServiceProviderExtensions::GetRequiredService<ITileFeature>(serviceProvider)),
      logger_(logger ? std::move(logger) : Logging::NullLogger::Instance()),
      preGameBoosterController_(std::move(preGameBoosterController)), switchController_(std::move(switchController)),
      gameMode_(gameMode), earlierPlayTime_(earlierPlayTime) {
    if (!playerInventory_) {
        throw InvalidOperationException("The player has no inventory.");
    }
}

// The cast cuts off the fraction: 40 s from earlier sessions and 25.7 s on the stopwatch are saved
// as 65. The restoring constructor takes this number back as the earlier play time, so the sum
// grows from session to session.
WordGameAnalyticsPlugin::State WordGameAnalyticsPlugin::GetState() const {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(TotalElapsedTime()).count();
    return State{gameMode_, static_cast<std::int32_t>(seconds)};
}

// Before the game has started there is no stopwatch, and the earlier time alone counts.
std::chrono::nanoseconds WordGameAnalyticsPlugin::TotalElapsedTime() const {
    return earlierPlayTime_ + (stopwatch_ ? stopwatch_->Elapsed() : std::chrono::nanoseconds{0});
}

// Both numbers are replaced, not added to, and wait here until level_ended_a is sent.
void WordGameAnalyticsPlugin::SetEarnings(std::int32_t coinsEarned, std::int32_t shovelsEarned) {
    coinsEarned_ = coinsEarned;
    shovelsEarned_ = shovelsEarned;
}

// Time without focus does not count as play time. Before the game has started there is no
// stopwatch, so a focus change has nothing to act on; repeated notices of the same kind are
// absorbed by Start and Stop.
void WordGameAnalyticsPlugin::OnApplicationFocus(bool hasFocus) {
    if (!stopwatch_) {
        return;
    }
    if (hasFocus) {
        stopwatch_->Start();
    } else {
        stopwatch_->Stop();
    }
}

void WordGameAnalyticsPlugin::StartStopwatch(const WordPuzzleGame& game) {
    // Replaces an earlier stopwatch together with the time it had measured, so counting begins at
    // zero; earlierPlayTime_ is not touched.
    stopwatch_.emplace(game.Clock());
    stopwatch_->Start();
}

void WordGameAnalyticsPlugin::StopStopwatch() {
    if (stopwatch_) {
        stopwatch_->Stop();
    }
}

Analytics::AnalyticsEventBuilder WordGameAnalyticsPlugin::Event(std::string name) {
    return Analytics::AnalyticsExtensions::GetEventBuilder(*analyticsProvider_, std::move(name));
}

// Takes exceptions of any type, including those not derived from std::exception. After a throw the
// rest of the callback is skipped, so events sent in one Guarded call share a failure, while
// separate calls are independent.
template <class Send> void WordGameAnalyticsPlugin::Guarded(Send&& send) {
    try {
        send();
    } catch (...) {
        LoggerExtensions::LogException(*logger_, std::current_exception());
    }
}

// --- common values ---

std::string WordGameAnalyticsPlugin::VipInfo(const WordPuzzleGame& game) const {
    // The text is a row of key:value pairs, each closed by a semicolon. The level flag comes from
    // the level's type and the subscription flag from the player's benefits, so one can be True
    // while the other is False.
    const bool isVipLevel = WordPuzzleGameConfigExtensions::GetLevelType(game) == LevelType::Saga;
    const bool isActiveVip = vipBenefitsFeature_->HasActiveVipSubscription();
    std::string text;
    text += "is_vip_level:";
    text += BoolText(isVipLevel);
    text += ";is_active_vip:";
    text += BoolText(isActiveVip);
    text += ";is_vip_level:";
    text += BoolText(isVipLevel);
    text += ";vip_level:";
    text += std::to_string(WordPuzzleGameConfigExtensions::GetConfigId(game));
    text += ';';
    return text;
}

std::optional<std::string> WordGameAnalyticsPlugin::SeasonalName() const {
    // No value and an empty value differ for the callers: outside the season room the parameter is
    // left out altogether.
    if (gameMode_ != GameMode::SeasonRoom) {
        return std::nullopt;
    }
    // In the season room the parameter is still sent, with empty text, when there is no controller
    // or the controller knows no farm type.
    if (!switchController_) {
        return std::string();
    }
    return switchController_->SeasonalRoomFarmType().value_or(std::string());
}

std::string WordGameAnalyticsPlugin::ExtraParams(const WordPuzzleGame& game) const {
    auto builder = StringBuilderPool::GetScoped(1024);
    auto& text = builder.Value();
    // Appends one pair in the same form as VipInfo: the key "mistakes" with the value "2" adds
    // mistakes:2; to the text.
    const auto piece = [&text](std::string_view key, const std::string& value) {
        text += key;
        text += ':';
        text += value;
        text += ';';
    };
    piece("mistakes", std::to_string(WordPuzzleGameExtensions::GetCountOfWrongWords(game)));
    // The selected tile is asked for only when the feature is ready and switched on; otherwise the
    // id is reported as 0.
    piece("tile_id", std::to_string(tileFeature_->IsInitializedAndEnabled() ? tileFeature_->SelectedTileId() : 0));
    piece("is_daily_challenge", BoolText(WordPuzzleGameConfigExtensions::GetLevelType(game) == LevelType::DailyChase));
    piece("challenge_rating", std::to_string(DailyChaseItems(game)));
    piece("beetles_used", std::to_string(WordPuzzleGameBeetleExtensions::GetBeetlesUsedCount(game)));
    std::int32_t items = 0;
    // Without a count from the feature the pair is missing instead of showing 0, so a reader of
    // the text must not rely on fixed positions.
    if (seasonalQuestFeature_->TryGetCollectedItemsCount(items)) {
        piece("items_amount", std::to_string(items));
    }
    if (auto seasonalName = SeasonalName()) {
        piece("seasonal_name", *seasonalName);
    }
    // The return value is made before the scoped builder is given up, so the caller does not
    // depend on the pooled text.
    return text;
}

// --- moments ---

void WordGameAnalyticsPlugin::OnGameStarted(WordPuzzleGame& game) {
    // Started outside Guarded and before the event, so the play time is measured even when sending
    // fails.
    StartStopwatch(game);
    Guarded([&] { SendLevelStarted(game); });
}

void WordGameAnalyticsPlugin::SendLevelStarted(WordPuzzleGame& game) {
    const auto levelType = WordPuzzleGameConfigExtensions::GetLevelType(game);
    // An unlimited booster counts as active while its timer in the inventory has time left.
    const auto timerActive = [&](SkuId sku) { return playerInventory_->GetTimer(sku) > std::chrono::nanoseconds{0}; };
    const bool antUnlimited = timerActive(SkuId::AntUnlimited);
    const bool peckerUnlimited = timerActive(SkuId::PeckerUnlimited);
    const bool wandUnlimited = timerActive(SkuId::PreGameMagicWandUnlimited);
    const bool fireworksUnlimited = timerActive(SkuId::PreGameFireworksUnlimited);
    // A running unlimited timer takes precedence over the single booster. With time left on
    // AntUnlimited, ant_activated is 0 and AntUnlimited_activated is 1, even if the ant was chosen
    // too. Without a booster controller the single boosters are reported as 0.
    const auto chosen = [&](bool unlimited, SkuId sku) -> std::int32_t {
        if (unlimited) {
            return 0;
        }
        return preGameBoosterController_ && preGameBoosterController_->IsPreGameBoosterActivated(sku) ? 1 : 0;
    };

    // The builder is kept in a variable because the parameters further down depend on the level;
    // nothing is sent before the final Send.
    auto event = Event("level_started");
    event.AddParameter("level_config_id", WordPuzzleGameConfigExtensions::GetConfigId(game))
        .AddParameter("level_id", game.Level().LevelId())
        .AddParameter("level_df", WordPuzzleGameConfigExtensions::GetConfigDifficulty(game))
        .AddParameter("ant_activated", chosen(antUnlimited, SkuId::Ant))
        .AddParameter("pecker_activated", chosen(peckerUnlimited, SkuId::Pecker))
        .AddParameter("PreGameMagicWand_activated", chosen(wandUnlimited, SkuId::PreGameMagicWand))
        .AddParameter("PreGameFireworks_activated", chosen(fireworksUnlimited, SkuId::PreGameFireworks))
        .AddParameter("AntUnlimited_activated", antUnlimited ? 1 : 0)
        .AddParameter("PeckerUnlimited_activated", peckerUnlimited ? 1 : 0)
        .AddParameter("PreGameMagicWandUnlimited_activated", wandUnlimited ? 1 : 0)
        .AddParameter("PreGameFireworksUnlimited_activated", fireworksUnlimited ? 1 : 0)
        .AddParameter("game_funnel_id", game.Id())
        .AddParameter("is_daily_challenge", levelType == LevelType::DailyChase)
        .AddParameter("vip_info", VipInfo(game));
    bool hasDailyChase = false;
    const auto dailyChaseItems = DailyChaseItems(game, hasDailyChase);
    // Sent only for a level that has the daily-chase plugin, so a 0 here means a chase without
    // collected items.
    if (hasDailyChase) {
        event.AddParameter("challenge_rating", dailyChaseItems);
    }
    if (auto seasonalName = SeasonalName()) {
        event.AddParameter("seasonal_name", *seasonalName);
    }
    std::shared_ptr<ITournament> tournament;
    // The team tournaments are asked only when there is no solo one. Either is enough for the
    // flag, which is left out, not sent as false, when both are missing.
    if (tournamentsFeature_->TryGetTournament(tournament) || teamsTournamentsFeature_->TryGetTournament(tournament)) {
        event.AddParameter("is_tournament", true);
    }
    event.Send();
}

void WordGameAnalyticsPlugin::OnBoardSetup(WordPuzzleGame& game, IWordBoardGrid*) {
    // Begins again from zero, so the time between the game's start and the finished board does not
    // count as play time.
    StartStopwatch(game);
    const auto generation = WordPuzzleGameSaveExtensions::GetSaveGeneration(game);
    // A generation of 0 or less means that the level does not come from a save, so there is
    // nothing to resume.
    if (generation <= 0) {
        return;
    }
    Guarded([&] {
        Event("level_resumed")
            .AddParameter("game_funnel_id", game.Id())
            .AddParameter("pause_num", generation)
            .AddParameter("total_time", TotalElapsedTime())
            .Send();
    });
}

void WordGameAnalyticsPlugin::OnMove(WordPuzzleGame& game, const WordPuzzleMove& move, WordPuzzlePlayer&) {
    const auto& result = move.Result();
    // The words of one move share a Guarded call: if one report fails, the remaining words of that
    // move are skipped, but the extra word below still gets its turn.
    Guarded([&] {
        for (const auto* word : result.WordsRevealed()) {
            SendWordFound(game, *word);
        }
    });
    // The status alone is not enough, because the word is dereferenced for the event; a result
    // without one is passed over.
    if (result.Status() == WordPuzzleMoveResultStatus::ExtraWordFound && result.ExtraWord() != nullptr) {
        Guarded([&] { SendExtraWordFound(game, result.ExtraWord()->WordStr()); });
    }
}

void WordGameAnalyticsPlugin::SendWordFound(WordPuzzleGame& game, const WordPuzzleGameWord& word) {
    std::int32_t hammer = 0;
    std::int32_t fireworks = 0;
    std::int32_t magicWand = 0;
    std::int32_t cross = 0;
    std::string visibleLetters;
    // For each cell of the word, finds out which move opened it and counts the letters that a
    // booster had opened. A word with two letters opened by the hammer, one of them on a crossing,
    // gives 2 for the hammer and 1 for the crossings.
    for (const auto* cell : word.Cells()) {
        if (cell->IsRevealed()) {
            visibleLetters += cell->LetterStr();
        }
        const Corvella::WordPuzzle::WordPuzzleInputTrigger* trigger = nullptr;
        // The history is searched from its beginning and the first move that revealed the cell
        // decides; a later move that lists the same cell is not looked at.
        for (const auto& earlier : game.History()) {
            const auto& cells = earlier->Result().CellsRevealed();
            // Compares cell pointers, so the same letter in another cell does not match.
            if (std::find(cells.begin(), cells.end(), cell) != cells.end()) {
                trigger = earlier->Input().Trigger().get();
                break;
            }
        }
        bool byBooster = true;
        // A cell found in no move, or opened by a move without a trigger, leaves the pointer null;
        // all three casts then fail and no booster is counted. The casts also accept types derived
        // from the named trigger.
        if (dynamic_cast<const WordPuzzlePlayHammerTrigger*>(trigger) != nullptr) {
            ++hammer;
        } else if (dynamic_cast<const WordPuzzlePlayFireworksTrigger*>(trigger) != nullptr) {
            ++fireworks;
        } else if (dynamic_cast<const WordPuzzlePlayMagicWandTrigger*>(trigger) != nullptr) {
            ++magicWand;
        } else {
            byBooster = false;
        }
        // Crossings are counted in addition to the booster's own number, and only for letters that
        // one of the three boosters opened.
        if (byBooster && WordPuzzleGameCellExtensions::IsCross(*cell)) {
            ++cross;
        }
    }

    auto event = Event("word_found");
    event.AddParameter("game_type", "word")
        .AddParameter("level_config_id", WordPuzzleGameConfigExtensions::GetConfigId(game))
        .AddParameter("level_id", game.Level().LevelId())
        .AddParameter("remaining_moves", game.TurnsLeft())
        .AddParameter("remaining_words", WordPuzzleGameExtensions::GetRemainingWordsAsString(game))
        .AddParameter("word", word.WordStr())
        .AddParameter("visible_letters", visibleLetters)
        .AddParameter("wrong_moves", WordPuzzleGameExtensions::GetCountOfWrongWords(game))
        .AddParameter("visible_chars_by_hammer", hammer)
        .AddParameter("visible_chars_by_fireworks", fireworks)
        .AddParameter("visible_chars_by_magic_wands", magicWand)
        .AddParameter("visible_cross_chars_by_hint", cross)
        .AddParameter("game_funnel_id", game.Id());
    std::int32_t items = 0;
    // As in ExtraParams, the amount is left out when the feature gives no count.
    if (seasonalQuestFeature_->TryGetCollectedItemsCount(items)) {
        event.AddParameter("items_amount", items);
    }
    event.Send();
}

void WordGameAnalyticsPlugin::SendExtraWordFound(WordPuzzleGame& game, const std::string& word) {
    Event("extra_word_found")
        .AddParameter("level_config_id", WordPuzzleGameConfigExtensions::GetConfigId(game))
        .AddParameter("level_id", game.Level().LevelId())
        .AddParameter("remaining_moves", game.TurnsLeft())
        .AddParameter("remaining_words", WordPuzzleGameExtensions::GetRemainingWordsAsString(game))
        .AddParameter("word", word)
        .AddParameter("game_funnel_id", game.Id())
        .Send();
}

void WordGameAnalyticsPlugin::OnLevelQuit(WordPuzzleGame& game, IWordBoardGrid*, const FunnelPtr&) {
    // Stopped first, so that the time spent on building and sending the event is not part of
    // total_time.
    StopStopwatch();
    Guarded([&] {
        // A level that can be saved is only paused and may come back as level_resumed; without
        // saving, leaving it is final and is reported as a quit.
        if (WordPuzzleGameSaveExtensions::IsSavingEnabled(game)) {
            Event("level_paused")
                .AddParameter("game_funnel_id", game.Id())
                .AddParameter("pause_num", WordPuzzleGameSaveExtensions::GetSaveGeneration(game) + 1)
                .AddParameter("total_time", TotalElapsedTime())
                .Send();
        } else {
            Event("level_quit").Send();
        }
    });
}

void WordGameAnalyticsPlugin::OnLevelComplete(WordPuzzleGame& game, IWordBoardGrid*, const FunnelPtr&) {
    // Freezes the play time before the events are built.
    StopStopwatch();
    Guarded([&] {
        const auto configId = WordPuzzleGameConfigExtensions::GetConfigId(game);
        const auto& levelId = game.Level().LevelId();
        const bool isDailyChallenge = WordPuzzleGameConfigExtensions::GetLevelType(game) == LevelType::DailyChase;
        const auto dailyChaseItems = DailyChaseItems(game);

        std::shared_ptr<IFeatureCampaign> campaign;
        // Depends on a solo campaign alone, unlike the is_tournament flag of level_started, which
        // also looks at the team tournaments.
        if (tournamentsFeature_->TryGetCampaign(campaign)) {
            Event("level_ended_tournament")
                .AddParameter("event_ID", game.Id())
                .AddParameter("level_id", levelId)
                .AddParameter("is_tournament", true)
                .Send();
        }

        // Carries the result of the level: moves, earnings, pauses and play time. challenge_rating
        // is sent for any level here, as 0 when there is no daily chase.
        Event("level_ended_a")
            .AddParameter("event_ID", game.Id())
            .AddParameter("level_config_id", configId)
            .AddParameter("level_id", levelId)
            .AddParameter("moves_used", game.TurnId())
            .AddParameter("coins_earned", coinsEarned_)
            .AddParameter("shovels_earned", shovelsEarned_)
            .AddParameter("game_funnel_id", game.Id())
            .AddParameter("is_daily_challenge", isDailyChallenge)
            .AddParameter("challenge_rating", dailyChaseItems)
            .AddParameter("pause_num", WordPuzzleGameSaveExtensions::GetSaveGeneration(game))
            .AddParameter("total_time", TotalElapsedTime())
            .Send();

        using Queries = WordPuzzleGameExtensions;
        // Carries the boosters used, counted by the trigger type of the moves, and the packed
        // texts. It has the same event_ID as level_ended_a, the game's id, by which the two halves
        // can be joined. Both stand in one Guarded call, so a failure in the first also drops this
        // one.
        Event("level_ended_b")
            .AddParameter("event_ID", game.Id())
            .AddParameter("hammers_used", Queries::GetCountOfMovesWith<WordPuzzlePlayHammerTrigger>(game))
            .AddParameter("fireworks_used", Queries::GetCountOfMovesWith<WordPuzzleInGameFireworksTrigger>(game))
            .AddParameter("bomb_used", Queries::GetCountOfMovesWith<WordPuzzlePlayBombTrigger>(game))
            .AddParameter("ingame_pecker_used", Queries::GetCountOfMovesWith<WordPuzzleInGameWoodpeckerTrigger>(game))
            .AddParameter("ants_used", Queries::GetCountOfMovesWith<WordPuzzlePlayAntTrigger>(game))
            .AddParameter("woodpeckers_used", Queries::GetCountOfMovesWith<WordPuzzlePreGameWoodpeckerTrigger>(game))
            .AddParameter("pregame_fireworks_used",
                          Queries::GetCountOfMovesWith<WordPuzzlePreGameFireworksTrigger>(game))
            .AddParameter("pregame_magic_wand_used",
                          Queries::GetCountOfMovesWith<WordPuzzlePreGameMagicWandTrigger>(game))
            .AddParameter("magic_wands_used", Queries::GetCountOfMovesWith<WordPuzzleInGameMagicWandTrigger>(game))
            .AddParameter("level_start_ts", game.StartTime())
            .AddParameter("level_end_ts", game.EndTime())
            .AddParameter("game_funnel_id", game.Id())
            .AddParameter("vip_info", VipInfo(game))
            .AddParameter("extra_params", ExtraParams(game))
            .Send();
    });
}

} // namespace Corvella::Tillora
