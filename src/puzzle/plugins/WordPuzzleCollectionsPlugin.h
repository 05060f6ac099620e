#pragma once

#include "puzzle/plugins/FeatureServices.h"
#include "puzzle/plugins/LiveOpsServices.h"
#include "puzzle/plugins/TilloraPuzzlePlugin.h"
#include "puzzle/serialization/WordPuzzleCellPositionDto.h"

#include "framework/json/JsonFields.h"
#include "framework/logging/ILogger.h"
#include "framework/states/ServiceProvider.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// "Collections": the collection event's items of a level, spread over different words. Found items go into
// the level's "Level" transaction of the campaign, which the level's end commits (won or failed) and a quit
// rolls back; a restored level puts its items back and adds the saved count to a new transaction.
class WordPuzzleCollectionsPlugin final : public TilloraPuzzlePlugin {
public:
    static constexpr const char* PluginId = "Collections";
    static constexpr const char* TransactionTag = "Level";
    static constexpr const char* CampaignTrigger = "collection_challenge_trigger";
    static constexpr const char* FunnelSource = "WordPuzzleCollectionsPlugin";

    struct State {
        // Items collected in the level.
        std::int32_t cc = 0;
        // Cells still holding an item.
        std::vector<Corvella::WordPuzzle::Serialization::WordPuzzleCellPositionDto> cs;
        // The icon of the event's current campaign.
        std::optional<std::string> iu;

        bool operator==(const State&) const = default;
        CORVELLA_JSON_FRIEND_FIELDS(State, cc, cs, iu)
    };

    // ITilloraCollectionEventsFeature is a required service.
    WordPuzzleCollectionsPlugin(States::IServiceProvider& serviceProvider, std::optional<State> state);

    // None while no cell holds an item and nothing was collected.
    std::optional<State> GetState(WordPuzzleGame& game) const;
    std::int32_t CollectedItems() const { return collectedItems_; }

    void OnGameCreated(WordPuzzleGame& game) override;
    void OnGameStarted(WordPuzzleGame& game) override;
    void OnMove(WordPuzzleGame& game, const WordPuzzleMove& move, WordPuzzlePlayer& player) override;
    void OnBoardSetup(WordPuzzleGame& game, IWordBoardGrid* board) override;
    void OnCanCollect(WordPuzzleGame& game, IWordBoardCell* cell, IWordBoardGrid* board) override;
    void OnLevelQuit(WordPuzzleGame& game, IWordBoardGrid* board, const FunnelPtr& funnel) override;
    void OnLevelComplete(WordPuzzleGame& game, IWordBoardGrid* board, const FunnelPtr& funnel) override;

private:
    void PutItem(Corvella::WordPuzzle::WordPuzzleCell& cell, const std::optional<std::string>& iconUrl);
    void OpenTransaction(ICollectionEventsCampaign& campaign);
    void AddItems(std::int32_t count);

    std::shared_ptr<ITilloraCollectionEventsFeature> feature_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::optional<State> state_;
    std::int32_t collectedItems_ = 0;
    std::shared_ptr<IFeatureTransaction> transaction_;
};

struct WordPuzzleGameCollectionsExtensions {
    // The cells with a collection item, in grid order.
    static std::vector<Corvella::WordPuzzle::WordPuzzleCell*> GetCellsWithCollectionItems(WordPuzzleGame& game);
};

} // namespace Corvella::Tillora
