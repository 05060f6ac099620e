/*
 * Fetches levels for the main line, the saga and the daily chase, and grades their difficulty. The
 * main provider is asked from the feature at each call, while the saga provider is built on first
 * use and kept. Both difficulty lookups are first brought into the form of a task and then share
 * one coroutine, which maps the number to a state through the configured thresholds. The player's
 * level plus one drives the next-level queries and also becomes the id of a daily-chase level.
 */
#include "wordgame/level/WordGameLevelController.h"

#include "puzzle/engine/SaturatingArithmetic.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/globalization/Unicode.h"
#include "framework/logging/NullLogger.h"
#include "framework/platform/JsonObjectSerializer.h"

namespace Corvella::Tillora {

using WordPuzzle::Serialization::WordPuzzleChunkLevelDto;

namespace {

// The level text without its lead character when that is not the opening brace (a byte-order mark, most often).
std::string_view WithoutLeadCharacter(std::string_view text) {
    // The result is a view into the caller's text and must not outlive it. At most one character
    // is dropped: a UTF-8 byte-order mark before the brace takes its three bytes with it.
    if (text.empty() || text.front() == '{') {
        return text;
    }
    std::size_t offset = 0;
    char32_t lead = 0;
    if (!Globalization::Unicode::TryDecodeUtf8(text, offset, lead)) {
        // A lead that does not decode costs exactly one byte, wherever the failed attempt left the
        // offset.
        offset = 1;
    }
    return text.substr(offset);
}

} // namespace

WordGameLevelController::WordGameLevelController(Services services) : services_(std::move(services)) {
    if (!services_.Feature) {
        throw ArgumentNullException("Feature");
    }
    if (!services_.Player) {
        throw ArgumentNullException("Player");
    }
    if (!services_.Config) {
        throw ArgumentNullException("Config");
    }
    // Filled in here so that the later error log needs no null test. SagaFeature and
    // DailyChaseLevelLoader may stay null; they are tested where they are used.
    if (!services_.Logger) {
        services_.Logger = Logging::NullLogger::Instance();
    }
}

std::int32_t WordGameLevelController::NextLevel() const {
    // Level 41 gives 42, while a level at the 32-bit maximum stays there, where a plain signed
    // addition would overflow.
    return WordPuzzle::SaturatingArithmetic::Add(services_.Player->Level(), 1);
}

Task<WordGameLevelData> WordGameLevelController::PickLevelAsync(std::int32_t index) {
    return services_.Feature->GetLevelEntryProvider().GetLevelDataAsync(index);
}

Task<WordGameLevelData> WordGameLevelController::GetSagaLevelAsync(std::int32_t level) {
    // A missing saga feature throws before there is a task; turning that into a failed task lets
    // the caller meet it at the await, like a failed lookup.
    try {
        return SagaLevelEntryProvider().GetLevelDataAsync(level);
    } catch (...) {
        return Task<WordGameLevelData>::FromException(std::current_exception());
    }
}

bool WordGameLevelController::TryGetDailyChaseLevel(const std::string& name, WordPuzzleChunkLevelDto& levelData,
                                                    WordLevelRulesV2& rules) {
    // Cleared up front, so the caller gets empty records, not its earlier contents, both on a
    // false return and when the text fails to deserialize.
    levelData = WordPuzzleChunkLevelDto{};
    rules = WordLevelRulesV2{};
    std::string text;
    // False means only that there is no loader or that the loader gave no text for this name;
    // unreadable text throws instead.
    if (!services_.DailyChaseLevelLoader || !services_.DailyChaseLevelLoader->TryGetDailyChaseLevelJson(name, text)) {
        return false;
    }
    // The level text is downloaded content: a text that does not read fails here, before anything is changed.
    auto record = JsonObjectSerializer::Instance().Deserialize<WordPuzzleChunkLevelDto>(WithoutLeadCharacter(text));
    WordLevelRulesV2 dailyRules;
    dailyRules.d = 0;
    dailyRules.c = 0;
    dailyRules.s = 0;
    // A daily-chase level counts as the player's next main level.
    dailyRules.id = NextLevel();
    levelData = std::move(record);
    rules = std::move(dailyRules);
    return true;
}

Task<WordGameLevelDifficultyStates>
WordGameLevelController::GetNextLevelDifficulty(CancellationToken cancellationToken) {
    return GetLevelDifficultyAsync(NextLevel(), std::move(cancellationToken));
}

Task<WordGameLevelDifficultyStates>
WordGameLevelController::GetLevelDifficultyAsync(std::int32_t level, CancellationToken cancellationToken) {
    Task<std::int32_t> lookup;
    // The call can throw before it returns a task. Wrapped as a failed task, such an error is
    // logged and graded by DifficultyAsync just like one that arrives later.
    try {
        lookup = services_.Feature->GetLevelEntryProvider().GetLevelDifficulty(level, std::move(cancellationToken));
    } catch (...) {
        lookup = Task<std::int32_t>::FromException(std::current_exception());
    }
    return DifficultyAsync(std::move(lookup), level, services_.Config, services_.Logger);
}

Task<WordGameLevelDifficultyStates>
WordGameLevelController::GetSagaLevelDifficultyAsync(std::int32_t level, CancellationToken cancellationToken) {
    Task<std::int32_t> lookup;
    // This also covers a missing saga feature: the level is then graded as difficulty 0 and the
    // error is logged.
    try {
        lookup = SagaLevelEntryProvider().GetLevelDifficulty(level, std::move(cancellationToken));
    } catch (...) {
        lookup = Task<std::int32_t>::FromException(std::current_exception());
    }
    return DifficultyAsync(std::move(lookup), level, services_.Config, services_.Logger);
}

Task<WordGameLevelDifficultyStates>
WordGameLevelController::DifficultyAsync(Task<std::int32_t> lookup, std::int32_t level,
                                         std::shared_ptr<const IWordGameLevelConfig> config,
                                         std::shared_ptr<Logging::ILogger> logger) {
    // Holds what it needs by value: a badge may drop the task and the controller may go first.
    std::int32_t intDiff = 0;
    // Cancellation passes on to whoever awaits, without a log line. Any other failure becomes
    // difficulty 0, which is Normal as long as the hard threshold is above 0.
    try {
        intDiff = co_await lookup;
    } catch (const OperationCanceledException&) {
        throw;
    } catch (...) {
        logger->LogError(std::current_exception(), "Unable to get the difficulty of level {Level}.", level);
        intDiff = 0;
    }
    co_return ToDifficulty(*config, intDiff);
}

WordGameLevelDifficultyStates WordGameLevelController::IntToLevelDifficulty(std::int32_t intDifficulty) const {
    return ToDifficulty(*services_.Config, intDifficulty);
}

// With thresholds 1 and 2, difficulty 0 is Normal, 1 is Hard and 2 or more is Extreme. The hard
// threshold is tested first, so an extreme threshold at or below it leaves no Hard band: with 3
// and 2, difficulty 2 is Normal and 3 is Extreme.
WordGameLevelDifficultyStates WordGameLevelController::ToDifficulty(const IWordGameLevelConfig& config,
                                                                    std::int32_t intDifficulty) {
    if (intDifficulty < config.GetHardDifficulty()) {
        return WordGameLevelDifficultyStates::Normal;
    }
    return intDifficulty < config.GetExtremeDifficulty() ? WordGameLevelDifficultyStates::Hard
                                                         : WordGameLevelDifficultyStates::Extreme;
}

bool WordGameLevelController::IsNextLevelLoaded() {
    return services_.Feature->GetLevelEntryProvider().HaveLevelChunk(NextLevel());
}

void WordGameLevelController::RetryNextLevelDownloading() {
    // A download already under way is left to finish. Otherwise the update is started and not
    // awaited, so the caller goes on at once and a later IsNextLevelLoaded shows the outcome.
    if (!services_.Feature->IsLevelDownloading()) {
        Forget(services_.Feature->UpdateLevels(CancellationToken()));
    }
}

LevelEntryProvider& WordGameLevelController::SagaLevelEntryProvider() {
    // The cache is assigned only after everything has been built, so a call that throws leaves it
    // empty and the next call tries again.
    if (!sagaLevelEntryProviderCache_) {
        if (!services_.SagaFeature) {
            throw InvalidOperationException("There is no saga feature.");
        }
        // The player's group is read at each lookup, so a later change of group is seen without a new provider.
        auto diffConfig = std::make_shared<LevelBank::DiffConfig::LevelDiffConfig>(
            [player = services_.Player] { return std::optional<std::string>(player->DiffGroup()); },
            services_.ConfigurationValue, LevelBank::DiffConfig::LevelDiffConfig::SagaLevelsPrefix);
        // The level bank is taken from the saga feature once, here; later lookups reuse this
        // provider, and the returned reference is valid only while the controller lives.
        sagaLevelEntryProviderCache_ = std::make_unique<LevelEntryProvider>(services_.SagaFeature->LevelBank(),
                                                                            std::move(diffConfig), services_.Player);
    }
    return *sagaLevelEntryProviderCache_;
}

} // namespace Corvella::Tillora
