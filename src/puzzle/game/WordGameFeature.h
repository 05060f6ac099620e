#pragma once

#include "player/record/IPlayer.h"
#include "puzzle/game/BeetleBoosterCampaign.h"
#include "puzzle/game/LevelEntryProvider.h"
#include "puzzle/game/WordGameConfig.h"
#include "puzzle/game/WordGameFeatureState.h"
#include "puzzle/game/WordGameSaveStore.h"
#include "puzzle/levelbank/ILevelBank.h"
#include "puzzle/plugins/IWordGameSaves.h"
#include "puzzle/plugins/LevelType.h"
#include "puzzle/plugins/WordGameLevelPlugins.h"

#include "platform/engine/Color.h"

#include "framework/app/IAsyncAction.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// The player's segments as the feature framework knows them.
class IPlayerSegments {
public:
    virtual ~IPlayerSegments() = default;
    virtual bool IsPlayerSegment(std::int32_t segmentId) const = 0;
    // False for a segment the collection does not know.
    virtual bool TryGetSegmentPriority(std::int32_t segmentId, std::int32_t& priority) const = 0;
};

// Downloads images into the image cache ahead of use; never fails (failures are logged by the loader).
class IImageLoader {
public:
    virtual ~IImageLoader() = default;
    // Starts the download without waiting for it, on the shared download queue of that priority.
    virtual void StartImagePrewarming(const std::string& imageId, const std::string& url,
                                      AsyncActionPriority priority) = 0;
};

class IUrlResolver {
public:
    virtual ~IUrlResolver() = default;
    // The full content address of a relative path.
    virtual std::string Resolve(const std::string& path) const = 0;
};

// One settings row, as chosen for the player.
class WordGameSettings {
public:
    explicit WordGameSettings(const WordGameDto& dto)
        : id_(dto.id), segment_(dto.segment), useLives_(dto.useLives), minSaveLevel_(dto.msl),
          coinsRewardEnabled_(dto.ce), backToLobbyAfterXLevels_(dto.ei), backToLobbyWhenOutOfTasks_(dto.nte) {}

    std::int32_t Id() const { return id_; }
    std::int32_t Segment() const { return segment_; }
    bool UseLives() const { return useLives_; }
    std::int32_t MinSaveLevel() const { return minSaveLevel_; }
    bool LevelCoinsRewardEnabled() const { return coinsRewardEnabled_; }
    std::int32_t BackToLobbyAfterXLevels() const { return backToLobbyAfterXLevels_; }
    bool BackToLobbyWhenOutOfTasks() const { return backToLobbyWhenOutOfTasks_; }

private:
    std::int32_t id_;
    std::int32_t segment_;
    bool useLives_;
    std::int32_t minSaveLevel_;
    bool coinsRewardEnabled_;
    std::int32_t backToLobbyAfterXLevels_;
    bool backToLobbyWhenOutOfTasks_;
};

// One level background with its level range.
class WordGameBackgrounds {
public:
    // id is the row's 1-based position; a colour text that does not parse gives opaque grey.
    WordGameBackgrounds(const WordGameBackgroundDto& dto, std::int32_t id,
                        std::shared_ptr<const IUrlResolver> urlResolver);

    std::int32_t Id() const { return id_; }
    std::int32_t MinLevel() const { return minLevel_; }
    std::int32_t MaxLevel() const { return maxLevel_; }
    // Resolved at each read.
    std::string ImageUrl() const;
    Engine::Color TransitionColor() const { return transitionColor_; }
    // Level <= 1 with a minimum below 2, or the level inside the range.
    bool HoldsLevel(std::int32_t level) const;

    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a basic colour name, ignoring case.
    static bool TryParseHtmlColor(const std::string& text, Engine::Color& color);

private:
    std::int32_t minLevel_;
    std::int32_t maxLevel_;
    std::string backgroundUrl_;
    std::shared_ptr<const IUrlResolver> urlResolver_;
    std::int32_t id_;
    Engine::Color transitionColor_;
};

// The word game's product feature "WordGame": the settings chosen by segment (saves, coins, back-to-lobby
// rules), the level backgrounds, the beetle booster campaigns, the pre-revealed letters, the saved in-progress
// game per level type, the main level entry provider and keeping the chunk of the player's next level current.
// The feature framework calls Initialize with the configuration, then Fetch with the stored state, and stores
// GetFeatureState whenever StoreState is asked for.
class WordGameFeature final : public IWordGameSaves {
public:
    struct Services {
        std::shared_ptr<IPlayer> Player;
        std::shared_ptr<const IPlayerSegments> Segments;
        std::shared_ptr<IImageLoader> ImageLoader;
        std::shared_ptr<const IUrlResolver> UrlResolver;
        std::shared_ptr<LevelBank::ILevelBank> LevelBank;
        std::shared_ptr<const LevelBank::DiffConfig::ILevelDiffConfig> LevelDiffConfig;
        std::shared_ptr<WordPuzzle::Serialization::IPluginSerializer> PluginSerializer;
        std::shared_ptr<Logging::ILogger> Logger;
        // Stores GetFeatureState in the player's features store.
        std::function<void()> StoreState;
        // Whether the feature is enabled for the player (the framework's switch and segment); on when missing.
        std::function<bool()> IsEnabled;
        // Given to restored games.
        std::shared_ptr<IRandom> Random;
        // Given to restored games; the beetle campaigns' windows are tested against it (the system clock when
        // missing).
        std::shared_ptr<const IClock> Clock;
    };

    // Player, Segments, LevelBank, LevelDiffConfig, PluginSerializer and StoreState are required
    // (ArgumentNullException).
    explicit WordGameFeature(Services services);
    WordGameFeature(const WordGameFeature&) = delete;
    WordGameFeature& operator=(const WordGameFeature&) = delete;

    void Initialize(const std::optional<WordGameConfig>& config);
    void Fetch(const std::optional<WordGameFeatureState>& state);
    WordGameFeatureState GetFeatureState() const;
    bool IsInitializedAndEnabled() const;

    bool IsUsingLives() const { return false; }
    bool IsUsingSaves() const;
    std::int32_t MinSaveLevel() const;
    bool LevelCoinsRewardEnabled();
    void ChooseLevelSettings();

    bool HasSave(LevelType levelType) const;
    bool TryRestoreLevel(LevelType levelType, WordPuzzle::Serialization::IPluginSerializer& pluginSerializer,
                         std::shared_ptr<WordPuzzle::WordPuzzleGame>& game);
    void SaveState(LevelType levelType, WordPuzzle::WordPuzzleGame& game,
                   WordPuzzle::Serialization::IPluginSerializer& pluginSerializer);
    // With the feature's plugin serializer (the save plugin's way in).
    void SaveState(LevelType levelType, WordPuzzle::WordPuzzleGame& game) override;
    void DeleteSave(LevelType levelType) override;

    void EndLevel();
    bool TrySkipLevelCompletePopup();
    bool ShouldGoBackToLobbyWhenOutOfTasks() const;

    // Backgrounds are handed out as shared handles: one stays valid after a new configuration replaced the
    // feature's list.
    bool TryGetCurrentBackground(std::shared_ptr<const WordGameBackgrounds>& background) const;
    void SetNewBackground(std::shared_ptr<const WordGameBackgrounds> background);
    const std::shared_ptr<const WordGameBackgrounds>& PreviousBackground() const { return previousBackground_; }

    // The letter indexes to pre-reveal in the word on that level, or none.
    std::optional<std::vector<std::int32_t>> GetRevealedLetters(const std::string& word,
                                                                std::int32_t levelNumber) const;

    // The running beetle booster campaign: of the campaigns inside their window now and matching the player's
    // segments, the one matched through the highest-ranked segment (priority, then segment id; a match without a
    // segment ranks last), the lower campaign id on a tie. False and none when there is none.
    bool TryGetBeetleBoosterCampaign(std::shared_ptr<const BeetleBoosterCampaign>& campaign) const;
    // A campaign is given and the feature is initialized and enabled.
    bool IsCampaignEnabled(const BeetleBoosterCampaign* campaign) const;

    // Makes sure the level after the player's level is current; a cancellation ends quietly, other failures
    // are logged as a warning "Unable to update levels.". The task holds the bank and the logger, never the
    // feature, so it may outlive the feature.
    Task<> UpdateLevels(CancellationToken cancellationToken);
    bool IsLevelDownloading() const { return services_.LevelBank->ChunksDownloadInProgress(); }

    // The messenger's language-changed and player-level-changed messages: each starts UpdateLevels without
    // waiting for it.
    void OnLanguageChanged();
    void OnPlayerLevelChanged();

    // The plugins of a new level in their fixed order, made by the factories given by id; "Save" is part of
    // the set only while saves are in use.
    std::vector<WordPuzzle::PluginPtr> CreateNewLevelPlugins(bool dailyChaseActive, bool hasDailyChaseCampaign,
                                                             const WordGameLevelPlugins::Factories& factories) const;

    LevelEntryProvider& GetLevelEntryProvider() { return levelEntryProvider_; }
    // Levels started in this run; the level screen adds one per start.
    std::int32_t LevelStartCount() const { return levelStartCount_; }
    void SetLevelStartCount(std::int32_t value) { levelStartCount_ = value; }

private:
    static Task<> UpdateLevelsAsync(std::shared_ptr<LevelBank::ILevelBank> levelBank, std::string language,
                                    std::int32_t level, std::shared_ptr<Logging::ILogger> logger,
                                    CancellationToken cancellationToken);
    std::shared_ptr<const WordGameBackgrounds> FindBackground(std::int32_t level) const;
    void Prewarm();

    Services services_;
    LevelEntryProvider levelEntryProvider_;
    std::shared_ptr<WordGameSaveStore> saves_;
    bool initialized_ = false;
    std::vector<WordGameSettings> settings_;
    std::optional<WordGameSettings> currentSettings_;
    std::vector<std::shared_ptr<const WordGameBackgrounds>> backgrounds_;
    std::shared_ptr<const WordGameBackgrounds> previousBackground_;
    // In the order added; kept across Initialize calls, so a row whose id is already there is dropped.
    std::vector<std::shared_ptr<const BeetleBoosterCampaign>> beetleBoosterCampaigns_;
    std::vector<WordGameWordRevealedLettersDto> revealedLetterWords_;
    std::int32_t levelCompletedImpressions_ = 0;
    std::int32_t levelStartCount_ = 0;
};

} // namespace Corvella::Tillora
