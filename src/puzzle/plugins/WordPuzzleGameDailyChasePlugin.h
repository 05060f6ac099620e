#pragma once

#include "puzzle/plugins/LiveOpsServices.h"
#include "puzzle/plugins/TilloraPuzzlePlugin.h"
#include "puzzle/serialization/WordPuzzleCellPositionDto.h"

#include "framework/app/IMessenger.h"
#include "framework/json/JsonFields.h"
#include "framework/logging/ILogger.h"
#include "framework/logging/ILoggerFactory.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// "DailyChase": the bees of a daily-chase level. One chasing bee sits on a cell of a word; revealing that cell
// collects it into the campaign, and it hops to a cell of a word it has not used yet. Free bees, unlocked
// after a video, sit on any cells and hop to any free cell. The bee layout travels in the saved level.
class WordPuzzleGameDailyChasePlugin final : public TilloraPuzzlePlugin,
                                             public IDailyChaseLevelProgress,
                                             public IDailyChaseLevelPlugin {
public:
    static constexpr const char* PluginId = "DailyChase";
    static constexpr const char* CoinsCounterSender = "Level";

    struct State {
        using CellPosition = Corvella::WordPuzzle::Serialization::WordPuzzleCellPositionDto;
        // The chasing bee's cell.
        std::optional<CellPosition> ip;
        // The free bees' cells.
        std::vector<CellPosition> fip;
        // The campaign's collected items.
        std::int32_t ic = 0;
        // The words the chasing bee has used, in the game's word order.
        std::vector<std::string> uw;
        // The campaign's level file; null in saves that have none.
        std::optional<std::string> fn;

        bool operator==(const State&) const = default;
        CORVELLA_JSON_FRIEND_FIELDS(State, ip, fip, ic, uw, fn)
    };

    // The controller may be null (headless play). A missing campaign, messenger or logger factory fails with an
    // ArgumentNullException.
    WordPuzzleGameDailyChasePlugin(std::shared_ptr<IDailyChaseController> controller,
                                   std::shared_ptr<IDailyChaseCampaign> campaign, std::shared_ptr<IMessenger> messenger,
                                   const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory,
                                   std::optional<State> state);

    std::int32_t CollectedItemsCount() const override { return campaign_->CollectedItemsCount(); }
    // No restored state, or one without a level file, or one of the campaign's level file.
    bool IsRestoredCampaignActive() const;
    // The level flow keeps a saved daily-chase level only while this holds.
    bool IsCampaignActive() const override { return IsRestoredCampaignActive(); }

    // The player plays on after the bees-for-video offer: up to the campaign's free bees land on free cells.
    void UnlockAdditionalBees(WordPuzzleGame& game, IWordBoardGrid* board);
    // Never null.
    State GetState(WordPuzzleGame& game) const;

    void OnGameCreated(WordPuzzleGame& game) override;
    void OnGameCompleted(WordPuzzleGame& game) override;
    void OnBoardSetup(WordPuzzleGame& game, IWordBoardGrid* board) override;
    void OnCanCollect(WordPuzzleGame& game, IWordBoardCell* cell, IWordBoardGrid* board) override;

private:
    std::shared_ptr<IDailyChaseController> controller_;
    std::shared_ptr<IDailyChaseCampaign> campaign_;
    std::shared_ptr<IMessenger> messenger_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::optional<State> state_;
};

} // namespace Corvella::Tillora
