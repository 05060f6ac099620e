#pragma once

#include "analytics/IAnalyticsProvider.h"
#include "player/record/IPlayerInventory.h"
#include "player/skus/SkuBundleDto.h"
#include "puzzle/plugins/BeetleBoosterPlayMessage.h"
#include "puzzle/plugins/IWordGameFeature.h"
#include "puzzle/plugins/TilloraPuzzlePlugin.h"
#include "puzzle/plugins/WordGameServices.h"
#include "puzzle/serialization/WordPuzzleCellPositionDto.h"

#include "framework/app/IMessenger.h"
#include "framework/core/Event.h"
#include "framework/json/JsonFields.h"
#include "framework/logging/ILogger.h"
#include "framework/logging/ILoggerFactory.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Corvella::Tillora {

// "Beetle": beetles from the player's stock open the first letter of different words when a fresh level's
// board is set up, while the word-game feature runs a beetle campaign, and leave the campaign's reward on the
// other unrevealed cells of their words; revealing such a cell pays its reward. Beetles won as a bonus-words
// reward arrive as a BeetleBoosterPlayMessage while the board is set up.
//
// A bonus-words play that finds no room on the board (or fails otherwise) calls the message's reward action,
// so that the reward popup gives the player the beetles that could not be played.
class WordPuzzleGameBeetlePlugin final : public TilloraPuzzlePlugin, public IRecipient<BeetleBoosterPlayMessage> {
public:
    static constexpr const char* PluginId = "Beetle";
    static constexpr std::int32_t NoBeetleUiErrorCode = 21;
    static constexpr const char* NoBeetleUiErrorText = "Beetle UI is null";
    // The wait between the last beetle's landing and the end of a level the beetles completed.
    static constexpr std::chrono::duration<float> CompleteLevelDelay{3.0f};

    struct State {
        // Board cells revealed by beetle moves.
        std::int32_t bu = 0;
        // Cells holding a beetle reward.
        std::vector<Corvella::WordPuzzle::Serialization::WordPuzzleCellPositionDto> cc;
        // The reward those cells carry.
        SkuBundleDto r;

        bool operator==(const State&) const = default;
        CORVELLA_JSON_FRIEND_FIELDS(State, bu, cc, r)
    };

    // The asset handle and the screen may be null (the screen is held weakly). A missing inventory, word-game
    // feature, logger factory, messenger or analytics provider fails with an ArgumentNullException.
    WordPuzzleGameBeetlePlugin(std::shared_ptr<IBeetleAssetHandle> assetHandle,
                               std::shared_ptr<IPlayerInventory> inventory,
                               std::shared_ptr<IWordGameFeature> wordGameFeature, std::shared_ptr<IWordGame> wordGame,
                               const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory,
                               std::shared_ptr<IMessenger> messenger,
                               std::shared_ptr<Analytics::IAnalyticsProvider> analytics, std::optional<State> state);
    ~WordPuzzleGameBeetlePlugin() override;

    // None while no beetle has opened a cell.
    std::optional<State> GetState(WordPuzzleGame& game) const;

    // Plays beetles now: at most the campaign's count, the balance and (when above 0) awardInLevelAmount.
    void PlayBeetle(WordPuzzleGame& game, IWordBoardGrid* board, std::int64_t awardInLevelAmount, bool isBonusWord);
    // Keeps the message's reward action and plays the message's beetles on the kept board as bonus-words ones.
    void Receive(BeetleBoosterPlayMessage& message) override;

    void OnGameCreated(WordPuzzleGame& game) override;
    void OnBoardSetup(WordPuzzleGame& game, IWordBoardGrid* board) override;
    void OnCanCollect(WordPuzzleGame& game, IWordBoardCell* cell, IWordBoardGrid* board) override;
    void OnLevelQuit(WordPuzzleGame& game, IWordBoardGrid* board, const FunnelPtr& funnel) override;
    void OnLevelComplete(WordPuzzleGame& game, IWordBoardGrid* board, const FunnelPtr& funnel) override;

private:
    void Unregister();
    // The reward action of a bonus-words play that placed nothing.
    void GiveBackReward(bool isBonusWord);

    std::shared_ptr<IBeetleAssetHandle> assetHandle_;
    std::shared_ptr<IPlayerInventory> inventory_;
    std::shared_ptr<IWordGameFeature> wordGameFeature_;
    std::weak_ptr<IWordGame> wordGame_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<IMessenger> messenger_;
    std::shared_ptr<Analytics::IAnalyticsProvider> analytics_;
    State state_;
    bool assetLoaded_ = false;
    EventSubscription assetSubscription_;
    bool registered_ = false;
    WordPuzzleGame* game_ = nullptr;
    IWordBoardGrid* board_ = nullptr;
    BeetleBoosterPlayMessage::Action rewardAction_;
};

} // namespace Corvella::Tillora
