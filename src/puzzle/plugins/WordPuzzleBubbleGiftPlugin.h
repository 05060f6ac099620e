#pragma once

#include "analytics/IAnalyticsProvider.h"
#include "player/record/IPlayer.h"
#include "puzzle/plugins/BubbleGiftComponent.h"
#include "puzzle/plugins/LiveOpsServices.h"
#include "puzzle/plugins/TilloraPuzzlePlugin.h"
#include "puzzle/serialization/WordPuzzleCellPositionDto.h"

#include "framework/json/JsonFields.h"
#include "framework/logging/ILogger.h"
#include "framework/states/ServiceProvider.h"

#include <memory>
#include <optional>

namespace Corvella::Tillora {

// "BubbleGift": the butterfly of the bubble-gift feature. At most one sits on the board; a jumping one hops to
// a free cell after each played word; revealing its cell catches it, which starts the gift's offer.
class WordPuzzleBubbleGiftPlugin final : public TilloraPuzzlePlugin {
public:
    static constexpr const char* PluginId = "BubbleGift";

    struct State {
        // The gift's cell.
        std::optional<Corvella::WordPuzzle::Serialization::WordPuzzleCellPositionDto> ip;

        bool operator==(const State&) const = default;
        CORVELLA_JSON_FRIEND_FIELDS(State, ip)
    };

    // IBubbleGiftFeature, IPlayer and Analytics::IAnalyticsProvider are required services; the button may be
    // null (headless play).
    WordPuzzleBubbleGiftPlugin(States::IServiceProvider& serviceProvider,
                               std::shared_ptr<IBubbleGiftButtonController> buttonController,
                               std::optional<State> state);

    // None while no cell holds the gift.
    std::optional<State> GetState(WordPuzzleGame& game) const;

    void OnBoardSetup(WordPuzzleGame& game, IWordBoardGrid* board) override;
    void OnCanCollect(WordPuzzleGame& game, IWordBoardCell* cell, IWordBoardGrid* board) override;
    void OnShuffleItems(WordPuzzleGame& game, IWordBoardGrid* board) override;

private:
    std::shared_ptr<IBubbleGiftFeature> feature_;
    std::shared_ptr<IBubbleGiftButtonController> buttonController_;
    std::shared_ptr<IPlayer> player_;
    std::shared_ptr<Analytics::IAnalyticsProvider> analytics_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::optional<State> state_;
};

struct WordPuzzleGameBubbleGiftExtensions {
    using Cell = Corvella::WordPuzzle::WordPuzzleCell;
    // The first cell, in grid order, with the gift, and its component.
    static bool TryGetCellWithBubbleGift(WordPuzzleGame& game, Cell*& cell,
                                         std::shared_ptr<BubbleGiftComponent>& component);
    // The latest move that revealed the cell was a booster's; false when no move revealed it.
    static bool IsCellWasPlayedWithBooster(const WordPuzzleGame& game, const Cell& cell);
};

} // namespace Corvella::Tillora
