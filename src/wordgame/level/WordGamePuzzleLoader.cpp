/*
 * Ends a request for a level either with the saved game of its type or with a fresh game built
 * from a level record, its rules and a set of plugins. GetLevelData runs TryRestore and LoadLevel
 * in an order set by one config switch, and finishes in Resume or CreatePuzzleGame. Either way the
 * game handed out and the application's game funnel share one id, set by Resume or by
 * CreateGameId. The coroutines work on the loader's single services bundle and keep the loader
 * alive through a shared pointer, so it has to be made by Create.
 */
#include "wordgame/level/WordGamePuzzleLoader.h"

#include "puzzle/plugins/WordGameAnalyticsPlugin.h"
#include "puzzle/plugins/WordPuzzleBonusWordsPlugin.h"
#include "puzzle/plugins/WordPuzzleGameSavePlugin.h"
#include "puzzle/plugins/WordPuzzleLetterWheelPlugin.h"
#include "puzzle/plugins/WordPuzzleLevelConfigPlugin.h"
#include "puzzle/plugins/WordPuzzleTournamentsPlugin.h"
#include "puzzle/serialization/CrossWordLevelDataExtensions.h"
#include "wordgame/level/OldModelSynchronizationSystemPlugin.h"

#include "framework/common/HashUtility.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/NullLogger.h"

#include <unordered_map>
#include <vector>

namespace Corvella::Tillora {

using WordPuzzle::WordPuzzleGame;
using WordPuzzle::Serialization::CrossWordLevelDataExtensions;
using WordPuzzle::Serialization::WordPuzzleChunkLevelDto;

namespace {

// Has to equal the id the daily-chase plugin carries in the saved game. With another text the
// lookup finds no such plugin, and TryRestore deletes the save as one of a past campaign.
constexpr const char* DailyChasePluginId = "DailyChase";

// The saved game's "DailyChase" plugin says its campaign is the running one.
bool IsCurrentDailyChaseCampaign(const WordPuzzleGame& game) {
    // A null from Find and a plugin of another type both end as null here, and null counts as not
    // current.
    const auto* plugin = dynamic_cast<const IDailyChaseLevelPlugin*>(game.Plugins().Find(DailyChasePluginId));
    return plugin != nullptr && plugin->IsCampaignActive();
}

// Names the absent service in the exception, so a wiring mistake shows at construction and not in
// the middle of a level load.
template <class T> void Require(const std::shared_ptr<T>& service, const char* name) {
    if (!service) {
        throw ArgumentNullException(name);
    }
}

} // namespace

// The constructor is private, which rules out std::make_shared. Shared ownership from the start is
// what lets GetLevelData and LoadLevel call shared_from_this, which throws std::bad_weak_ptr on an
// object without a shared owner.
std::shared_ptr<WordGamePuzzleLoader> WordGamePuzzleLoader::Create(Services services) {
    return std::shared_ptr<WordGamePuzzleLoader>(new WordGamePuzzleLoader(std::move(services)));
}

WordGamePuzzleLoader::WordGamePuzzleLoader(Services services) : services_(std::move(services)) {
    // The checks read the member because the parameter has already been moved from.
    // LevelController is not among them: its absence shows only when a level has to be loaded.
    Require(services_.Feature, "Feature");
    Require(services_.PluginSerializer, "PluginSerializer");
    Require(services_.Config, "Config");
    Require(services_.Application, "Application");
    Require(services_.ServiceProvider, "ServiceProvider");
    Require(services_.PlayerInventory, "PlayerInventory");
    // CreateGameId calls this without a test, and calling an empty std::function throws
    // std::bad_function_call.
    if (!services_.GenerateHash) {
        services_.GenerateHash = [] { return HashUtility::GenerateHash32(); };
    }
    // RejectSave and CreatePuzzleGame use the logger without a null check, so it has to be set
    // here.
    if (!services_.Logger) {
        services_.Logger = Logging::NullLogger::Instance();
    }
}

// The names go into the error event and log line of RejectSave, so a changed text changes what is
// reported. A value outside the enum, such as 7, leaves the switch and becomes "7".
std::string WordGamePuzzleLoader::ToString(SaveAndRealLevelDifference difference) {
    switch (difference) {
    case SaveAndRealLevelDifference::NoDifference:
        return "NoDifference";
    case SaveAndRealLevelDifference::LevelHashIsDifferent:
        return "LevelHashIsDifferent";
    case SaveAndRealLevelDifference::LanguageIsDifferent:
        return "LanguageIsDifferent";
    case SaveAndRealLevelDifference::LanguageAndHashIdIsDifferent:
        return "LanguageAndHashIdIsDifferent";
    }
    return std::to_string(static_cast<std::int32_t>(difference));
}

Task<std::shared_ptr<WordPuzzleGame>> WordGamePuzzleLoader::GetLevelData(LevelType levelType, std::int32_t levelIndex) {
    // The level screen may drop the load: the coroutine holds the loader itself, never a bare pointer to it.
    return GetLevelDataAsync(shared_from_this(), levelType, levelIndex);
}

// With the switch off, a usable save ends the task before the level controller is touched, so it
// resumes even without a controller. With the switch on, a failing level read faults the task
// before the save is looked at: the save is then neither resumed nor deleted.
Task<std::shared_ptr<WordPuzzleGame>>
WordGamePuzzleLoader::GetLevelDataAsync(std::shared_ptr<WordGamePuzzleLoader> self, LevelType levelType,
                                        std::int32_t levelIndex) {
    if (!self->services_.Config->GetRejectLevelSaveOnChange()) {
        // The save is looked up by type alone; levelIndex counts only when there is none to
        // resume.
        if (auto save = self->TryRestore(levelType)) {
            self->Resume(*save);
            co_return save;
        }
        Task<LoadedLevel> load = self->LoadLevel(levelType, levelIndex);
        const LoadedLevel level = co_await load;
        co_return self->CreatePuzzleGame(level.LevelData, level.LevelConfig, level.Type);
    }
    // The level has to be read before the restore here, since GetLevelDifference compares the save
    // with it.
    Task<LoadedLevel> load = self->LoadLevel(levelType, levelIndex);
    const LoadedLevel level = co_await load;
    if (auto save = self->TryRestore(levelType)) {
        const auto difference = self->GetLevelDifference(*save, level);
        if (difference == SaveAndRealLevelDifference::NoDifference) {
            self->Resume(*save);
            co_return save;
        }
        // After this the code falls through to the same new game that is built when no save
        // exists, using the level already read.
        self->RejectSave(*save, difference, levelType);
    }
    co_return self->CreatePuzzleGame(level.LevelData, level.LevelConfig, level.Type);
}

// Gives null when the feature reports no save, when it reports one but leaves the pointer null,
// and for a stale daily-chase save. The null test comes first because the campaign check
// dereferences the game.
std::shared_ptr<WordPuzzleGame> WordGamePuzzleLoader::TryRestore(LevelType levelType) {
    std::shared_ptr<WordPuzzleGame> game;
    if (!services_.Feature->TryRestoreLevel(levelType, *services_.PluginSerializer, game) || !game) {
        return nullptr;
    }
    // Applies whichever way the reject switch is set, and drops the save without the error event
    // that RejectSave sends.
    if (levelType == LevelType::DailyChase && !IsCurrentDailyChaseCampaign(*game)) {
        services_.Feature->DeleteSave(levelType);
        return nullptr;
    }
    return game;
}

void WordGamePuzzleLoader::Resume(const WordPuzzleGame& save) {
    // A resumed game keeps the id it was saved with: the application's game funnel follows it, so that the end
    // of its level knows that no other level was started meanwhile.
    services_.Application->SetGameFunnelId(save.Id());
}

void WordGamePuzzleLoader::RejectSave(const WordPuzzleGame& save, SaveAndRealLevelDifference difference,
                                      LevelType levelType) {
    const std::string name = ToString(difference);
    // Both texts describe the save, not the loaded level. The language is the two-letter code
    // while GetLevelDifference compares full culture names, so a save in "en-US" rejected under
    // "en-GB" is reported with "en".
    const std::string& language = save.Culture()->TwoLetterISOLanguageName();
    const std::string& levelId = save.Level().LevelId();
    services_.Application->LogErrorEvent(RejectedSaveErrorCode,
                                         "Diff: " + name + ". Lang: " + language + ". Id: " + levelId);
    services_.Logger->LogInformation("Reject level save {0}. Level culture: {1}, Save config id: {2}", name, language,
                                     levelId);
    services_.Feature->DeleteSave(levelType);
}

WordGamePuzzleLoader::SaveAndRealLevelDifference
WordGamePuzzleLoader::GetLevelDifference(const WordPuzzleGame& save, const LoadedLevel& level) const {
    // A record without an id counts as different, so with the reject switch on it cannot resume a
    // save.
    const bool idDiffers = !level.LevelData.id || *level.LevelData.id != save.Level().LevelId();
    // Names are compared, not pointers, so two culture objects of the same language match.
    const bool languageDiffers = save.Culture()->Name() != CurrentCulture()->Name();
    // The two tests combine into one value: equal ids with "en-US" against "de-DE" give
    // LanguageIsDifferent, and differing ids as well give LanguageAndHashIdIsDifferent.
    if (languageDiffers) {
        return idDiffers ? SaveAndRealLevelDifference::LanguageAndHashIdIsDifferent
                         : SaveAndRealLevelDifference::LanguageIsDifferent;
    }
    return idDiffers ? SaveAndRealLevelDifference::LevelHashIsDifferent : SaveAndRealLevelDifference::NoDifference;
}

Task<WordGamePuzzleLoader::LoadedLevel> WordGamePuzzleLoader::LoadLevel(LevelType levelType, std::int32_t levelIndex) {
    return LoadLevelAsync(shared_from_this(), levelType, levelIndex);
}

Task<WordGamePuzzleLoader::LoadedLevel> WordGamePuzzleLoader::LoadLevelAsync(std::shared_ptr<WordGamePuzzleLoader> self,
                                                                             LevelType levelType,
                                                                             std::int32_t levelIndex) {
    // A copy of the shared pointer, which keeps the controller alive while the coroutine is
    // suspended in the pick below.
    const auto controller = self->services_.LevelController;
    if (!controller) {
        throw InvalidOperationException("WordGameLevelController is null.");
    }
    LoadedLevel level;
    level.Type = levelType;
    switch (levelType) {
    case LevelType::Main:
    case LevelType::Saga: {
        // Both sources deliver the same data type through a task, so they share one path; the
        // daily chase below fills its outputs directly and awaits nothing.
        Task<WordGameLevelData> pick = levelType == LevelType::Main ? controller->PickLevelAsync(levelIndex)
                                                                    : controller->GetSagaLevelAsync(levelIndex);
        WordGameLevelData data = co_await pick;
        level.LevelData = std::move(data.levelDto);
        level.LevelConfig = std::move(data.levelConfig);
        co_return level;
    }
    // levelIndex plays no part here: the running campaign names the level file. The three checks
    // go from campaign to loaded data to file, each with its own text, so the failure tells which
    // step was missing.
    case LevelType::DailyChase: {
        std::shared_ptr<IDailyChaseCampaign> campaign;
        if (!self->TryGetDailyChaseCampaign(campaign)) {
            throw InvalidOperationException("There is no daily chase campaign!");
        }
        if (!campaign->IsLevelDataLoaded()) {
            throw InvalidOperationException("There daily chase campaign level data is not loaded.");
        }
        if (!controller->TryGetDailyChaseLevel(campaign->LevelFileName(), level.LevelData, level.LevelConfig)) {
            throw InvalidOperationException("Unable to get level data for a daily chase!");
        }
        co_return level;
    }
    }
    // Each case above returns or throws, so only other values get here; 9 would give "Received 9
    // value is unrecognized."
    throw ArgumentOutOfRangeException("levelType", "Received " + std::to_string(static_cast<std::int32_t>(levelType)) +
                                                       " value is unrecognized.");
}

// The reset keeps a pointer the caller already held from surviving when there is no feature. The
// last test turns a success with a null campaign into false, so after true the caller may
// dereference it unchecked.
bool WordGamePuzzleLoader::TryGetDailyChaseCampaign(std::shared_ptr<IDailyChaseCampaign>& campaign) const {
    campaign.reset();
    return services_.DailyChaseFeature && services_.DailyChaseFeature->TryGetCampaign(campaign) && campaign;
}

// A missing provider and a provider without a culture both lead to the invariant culture; callers
// dereference the result without a test.
Globalization::CulturePtr WordGamePuzzleLoader::CurrentCulture() const {
    if (services_.Localization && services_.Localization->Culture()) {
        return services_.Localization->Culture();
    }
    return Globalization::Culture::Invariant();
}

// Each call settles a game id through CreateGameId and so changes the application's funnel state.
// Call it only for a game that is really going to be handed out.
std::shared_ptr<WordPuzzleGame> WordGamePuzzleLoader::CreatePuzzleGame(const WordPuzzleChunkLevelDto& chunkLevelDto,
                                                                       const WordLevelRulesV2& levelConfig,
                                                                       LevelType levelType) {
    const auto culture = CurrentCulture();
    std::unordered_map<std::string, std::vector<std::int32_t>> revealedLetters;
    // The test of the optional word list also guards the loop below, which dereferences it.
    const bool preReveal = levelType == LevelType::Main && chunkLevelDto.ws && !culture->IsRightToLeft();
    if (preReveal) {
        // With entries "sun", "sea", "sun" and letters for "sun" only, the first is asked and
        // stored, "sea" is asked and gets no entry, and the second "sun" is skipped, leaving one
        // entry in the map. An entry without text is treated as an empty string.
        for (const auto& word : *chunkLevelDto.ws) {
            const std::string text = word.w.value_or(std::string());
            // Every entry of a text asks the same rule, so the first one stands for all.
            if (revealedLetters.contains(text)) {
                continue;
            }
            if (auto letters = services_.Feature->GetRevealedLetters(text, levelConfig.id)) {
                revealedLetters.emplace(text, std::move(*letters));
            }
        }
    }
    auto level =
        CrossWordLevelDataExtensions::BuildLevel(chunkLevelDto, culture, preReveal ? &revealedLetters : nullptr);
    // The text forms are long: they are made only for a logger that writes them.
    const bool debug = services_.Logger->IsEnabled(Logging::LogLevel::Debug);
    // Has to stay ahead of WordPuzzleGame::Create, since the level is moved into that call.
    if (debug) {
        services_.Logger->LogDebug("[WordGame] Level: {0}", level->ToString());
    }

    std::shared_ptr<IDailyChaseCampaign> campaign;
    const bool dailyChaseActive = services_.GameManager && services_.GameManager->IsDailyChaseActive();
    // Only the yes or no is used; the campaign pointer is there because the call needs an output.
    const bool hasCampaign = TryGetDailyChaseCampaign(campaign);
    auto plugins = services_.Feature->CreateNewLevelPlugins(dailyChaseActive, hasCampaign,
                                                            PluginFactories(chunkLevelDto, levelConfig, levelType));
    // The id is taken after the level and plugins exist, so an exception while making them leaves
    // the funnel id and its external flag untouched by CreateGameId.
    auto game =
        WordPuzzleGame::Create(std::move(level), std::move(plugins), CreateGameId(), services_.Random, services_.Clock);
    if (debug) {
        services_.Logger->LogDebug("[WordGame] Game: {0}", game->ToString());
    }
    return game;
}

// Starts from a copy of the feature factories and then assigns the fixed ones by id, so a feature
// factory registered under one of these ids is replaced. Nothing is made here: a plugin comes into
// being when its factory is called.
WordGameLevelPlugins::Factories WordGamePuzzleLoader::PluginFactories(const WordPuzzleChunkLevelDto& record,
                                                                      const WordLevelRulesV2& rules,
                                                                      LevelType levelType) {
    // Called while the plugins are made, within CreatePuzzleGame: the references stay valid.
    WordGameLevelPlugins::Factories factories = services_.FeaturePlugins;
    // Captured by reference, this stands for the member and not for a local, so the lambdas may
    // run after this method has returned. gameMode is a local and therefore has to be captured by
    // copy, as does levelType.
    const Services& services = services_;
    const GameMode gameMode = services.GameManager ? services.GameManager->CurrentGameMode() : GameMode::None;
    factories[WordGameAnalyticsPlugin::PluginId] = [&services, gameMode] {
        return std::make_shared<WordGameAnalyticsPlugin>(*services.ServiceProvider, services.PreGameBoosterController,
                                                         services.SwitchController, services.Logger, gameMode);
    };
    factories[WordPuzzleLevelConfigPlugin::PluginId] = [&services, &rules, levelType] {
        return std::make_shared<WordPuzzleLevelConfigPlugin>(
            services.PlayerInventory, WordPuzzleLevelConfigPluginExtensions::ToConfigPluginState(rules, levelType));
    };
    factories[WordPuzzleLetterWheelPlugin::PluginId] = [&record] {
        return std::make_shared<WordPuzzleLetterWheelPlugin>(
            WordPuzzleLetterWheelPluginExtensions::ToLetterWheelPluginState(record));
    };
    factories[WordPuzzleBonusWordsPlugin::PluginId] = [&services] {
        return std::make_shared<WordPuzzleBonusWordsPlugin>(*services.ServiceProvider);
    };
    factories[WordPuzzleTournamentsPlugin::PluginId] = [&services] {
        return std::make_shared<WordPuzzleTournamentsPlugin>(*services.ServiceProvider, std::nullopt);
    };
    // The plugin gets the same feature through which TryRestore reads saves and RejectSave deletes
    // them.
    factories[WordPuzzleGameSavePlugin::PluginId] = [&services] {
        return std::make_shared<WordPuzzleGameSavePlugin>(services.Feature, std::nullopt);
    };
    factories[OldModelSynchronizationSystemPlugin::PluginId] = [&services] {
        return std::make_shared<OldModelSynchronizationSystemPlugin>(services.Messenger);
    };
    return factories;
}

// The external flag works once: with id "a1" and the flag set, the first call clears the flag and
// returns "a1", and the next one stores and returns a new hash. Reading the id back from the
// application keeps the game and the funnel on the same value in both branches.
std::string WordGamePuzzleLoader::CreateGameId() {
    auto& application = *services_.Application;
    if (application.ExternalGameFunnelId()) {
        application.SetExternalGameFunnelId(false);
    } else {
        application.SetGameFunnelId(services_.GenerateHash());
    }
    return application.GameFunnelId();
}

} // namespace Corvella::Tillora
