#pragma once

#include "player/record/IPlayer.h"
#include "player/skus/SkuBundle.h"
#include "player/skus/SkuBundleDto.h"
#include "puzzle/plugins/InGameRewardItem.h"
#include "puzzle/plugins/LiveOpsServices.h"
#include "puzzle/plugins/TilloraPuzzlePlugin.h"
#include "puzzle/serialization/WordPuzzleCellPositionDto.h"

#include "backend/config/IAppInfo.h"
#include "framework/app/IMessenger.h"
#include "framework/json/JsonFields.h"
#include "framework/logging/ILogger.h"
#include "framework/states/ServiceProvider.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Corvella::Tillora {

// "InGameRewards": the in-level reward items of the in-game rewards feature. At the board set-up of a new level
// it turns the weekly bonus's letter quota into the feature's custom campaign, draws the level's items and puts
// them on free cells; revealing a cell collects its item into the level's purse (and sends
// InGameRewardItemCollectedMessage); jumping items hop after each played word until their jumps run out, sticky
// items come back elsewhere while their sticky cap lasts. The purse is paid only when the level is won; the
// items and the purse travel in the saved level.
//
// A restored jumping item gets the jumps its group allows in the level again (the saved item form has no place
// for the jumps left), so a save and restore never costs the player an item that was still on the board.
class WordPuzzleInGameRewardsPlugin final : public TilloraPuzzlePlugin {
public:
    static constexpr const char* PluginId = "InGameRewards";
    static constexpr std::int32_t WeeklyBonusCampaignId = 1000000;
    static constexpr std::int32_t WeeklyBonusJumpRulesGroupId = 2;
    static constexpr std::int32_t WeeklyBonusLastDayCapacity = 100;

    struct RewardItemDto {
        InGameRewardItemDto item;
        std::int32_t campaignId = 0;
        std::vector<Corvella::WordPuzzle::Serialization::WordPuzzleCellPositionDto> cells;

        bool operator==(const RewardItemDto&) const = default;
        CORVELLA_JSON_FRIEND_FIELDS(RewardItemDto, item, campaignId, cells)
    };

    struct StateDto {
        std::vector<RewardItemDto> items;
        // The purse: rewards collected so far in the level.
        SkuBundleDto rewards;

        bool operator==(const StateDto&) const = default;
        CORVELLA_JSON_FRIEND_FIELDS(StateDto, items, rewards)
    };

    // IInGameRewardsFeature, IWeeklyBonusFeature, ISagaFeature, IPlayer, IAppInfo and IMessenger are required
    // services.
    WordPuzzleInGameRewardsPlugin(States::IServiceProvider& serviceProvider, std::optional<StateDto> state);

    // Never null.
    StateDto GetState(WordPuzzleGame& game) const;
    // The rewards collected in the level and not paid yet.
    const SkuBundle& CachedRewards() const { return *cachedRewards_; }

    void OnGameCreated(WordPuzzleGame& game) override;
    void OnBoardSetup(WordPuzzleGame& game, IWordBoardGrid* board) override;
    void OnCanCollect(WordPuzzleGame& game, IWordBoardCell* cell, IWordBoardGrid* board) override;
    void OnShuffleItems(WordPuzzleGame& game, IWordBoardGrid* board) override;
    void OnLevelComplete(WordPuzzleGame& game, IWordBoardGrid* board, const FunnelPtr& funnel) override;

private:
    using ItemPtr = std::shared_ptr<InGameRewardItem>;
    using Cell = Corvella::WordPuzzle::WordPuzzleCell;

    void SetupWeeklyBonus();
    void SetupRewardItems(WordPuzzleGame& game, IWordBoardGrid* board);
    void Attach(Cell& cell, const ItemPtr& item);
    void Detach(Cell& cell);
    void Show(IWordBoardGrid* board, const Cell& cell, const InGameRewardItem& item);
    // Hides the item's views and takes it off all its cells.
    void Lift(WordPuzzleGame& game, IWordBoardGrid* board, const InGameRewardItem& item);
    void RemoveAllItems(WordPuzzleGame& game, IWordBoardGrid* board);
    void ShuffleItem(WordPuzzleGame& game, IWordBoardGrid* board, const ItemPtr& item);

    std::shared_ptr<IInGameRewardsFeature> inGameRewardsFeature_;
    std::shared_ptr<IWeeklyBonusFeature> weeklyBonusFeature_;
    std::shared_ptr<ISagaFeature> sagaFeature_;
    std::shared_ptr<IPlayer> player_;
    std::shared_ptr<IAppInfo> appInfo_;
    std::shared_ptr<IMessenger> messenger_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<SkuBundle> cachedRewards_;
    std::optional<StateDto> restoredState_;
};

} // namespace Corvella::Tillora
