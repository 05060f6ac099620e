#pragma once

#include "puzzle/plugins/LiveOpsServices.h"
#include "puzzle/plugins/SeasonalQuestCollectableComponent.h"
#include "puzzle/plugins/TilloraPuzzlePlugin.h"
#include "puzzle/serialization/WordPuzzleCellPositionDto.h"

#include "framework/json/JsonFields.h"
#include "framework/logging/ILogger.h"
#include "framework/states/ServiceProvider.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Corvella::Tillora {

// "SeasonalQuest": the seasonal quest's item of a level. A new level carries it with the required item's
// chance; it may move to another free cell after each played word as often as the collectables' spawn rule
// for the level's word count allows, and is lost (with the lose effect) at the shuffle after that. Finding its
// word collects it into the quest's cached collectables, which the level screen keeps when the level is won.
//
// A lost item leaves the board model too, and the saved state then names the item without a cell, so a
// restored level neither shows it again nor draws a new one. An item whose word was found but whose cell has
// not shown its letter yet is saved as collected.
class WordPuzzleSeasonalQuestPlugin final : public TilloraPuzzlePlugin {
public:
    static constexpr const char* PluginId = "SeasonalQuest";
    // The spawn-rule group of the quest's item.
    static constexpr std::int32_t SpawnRulesGroup = 0;

    struct State {
        // The item's cell.
        std::optional<Corvella::WordPuzzle::Serialization::WordPuzzleCellPositionDto> ip;
        // The collectable item's id.
        std::int32_t id = 0;
        // Collected in the level.
        bool ic = false;
        // Moves the item has made.
        std::int32_t sc = 0;

        bool operator==(const State&) const = default;
        CORVELLA_JSON_FRIEND_FIELDS(State, ip, id, ic, sc)
    };

    // IInGameCollectableItemsFeature and ISeasonalQuestFeature are required services.
    WordPuzzleSeasonalQuestPlugin(States::IServiceProvider& serviceProvider, std::optional<State> state);

    // None while the level has had no item.
    std::optional<State> GetState(WordPuzzleGame& game) const;
    bool IsCollected() const { return isCollected_; }
    std::int32_t CollectedId() const { return collectedId_; }

    void OnGameCreated(WordPuzzleGame& game) override;
    void OnMove(WordPuzzleGame& game, const WordPuzzleMove& move, WordPuzzlePlayer& player) override;
    void OnBoardSetup(WordPuzzleGame& game, IWordBoardGrid* board) override;
    void OnCanCollect(WordPuzzleGame& game, IWordBoardCell* cell, IWordBoardGrid* board) override;
    void OnShuffleItems(WordPuzzleGame& game, IWordBoardGrid* board) override;

private:
    // The quest's required item and its collectable, while both features run an active, unpaused quest.
    bool TryGetRequiredItem(SeasonalQuestRequiredItemDto& required, std::shared_ptr<const CollectableItem>& item) const;
    void Collect(std::int32_t id);

    std::shared_ptr<IInGameCollectableItemsFeature> collectablesFeature_;
    std::shared_ptr<ISeasonalQuestFeature> questFeature_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::optional<State> state_;
    bool isCollected_ = false;
    std::int32_t collectedId_ = 0;
    // The item was lost (or came back from a save without a cell): its id and moves.
    std::optional<State> lost_;
};

struct WordPuzzleGameSeasonalQuestExtensions {
    using Cell = Corvella::WordPuzzle::WordPuzzleCell;
    // The first cell, in grid order, with the quest item, and its component.
    static bool TryGetSeasonalQuestCell(WordPuzzleGame& game, Cell*& cell,
                                        std::shared_ptr<SeasonalQuestCollectableComponent>& component);
};

} // namespace Corvella::Tillora
