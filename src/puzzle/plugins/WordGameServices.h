#pragma once

// What the level plugins use of the level screen: the board view and its cell views with their item views,
// the beetle booster's animation asset, and the screen's own operations. The level screen's board
// (WordBoardGrid), its cells (WordBoardCell) and their reward and bubble-gift item views implement the board,
// cell and item view interfaces; the screen operations (IWordGame) and the beetle asset are given to the
// plugins by whoever composes the game. Headless play has none of them (null board, null cells, null screen).

#include "player/skus/SkuId.h"
#include "player/skus/SkuItem.h"
#include "puzzle/plugins/CollectableItem.h"

#include "framework/core/Event.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::WordPuzzle {
class WordPuzzleCell;
}

namespace Corvella::Tillora {

class IDailyChaseController;
class IBubbleGiftButtonController;

// The looks of a board cell view.
enum class WordBoardCellState : std::int32_t {
    Blank = 0,
    Hint = 1,
    HintWordTarget = 2,
    HintLetterTarget = 3,
    Showed = 4,
    Found = 5,
    Exposed = 6,
};

// The in-level reward item view of a board cell.
class IInGameRewardItemController {
public:
    virtual ~IInGameRewardItemController() = default;
    // Shows the SKU item, with a custom picture when an icon URL is given.
    virtual void SetCollectableSkuItem(SkuItem skuItem, const std::optional<std::string>& iconUrl) = 0;
    // Collects the shown item; a weekly-bonus letter flies to the collectables target.
    virtual void CollectSkuItem(SkuItem skuItem, bool isWeeklyBonusLetter) = 0;
    virtual void HideCollectableSku() = 0;
    virtual void UpdateJumps(std::int32_t jumpsLeft) = 0;
    virtual void RunCollectSkuAnimation() = 0;
    // Hides the item and resets its scale.
    virtual void HideRewardItem() = 0;
    virtual void PlayLoseItemAnimation() = 0;
    // The SKU item the view shows (a null item when it shows none).
    virtual SkuItem ShownSkuItem() const = 0;
};

// The bubble-gift (butterfly) view of a board cell.
class IBubbleGiftItemView {
public:
    virtual ~IBubbleGiftItemView() = default;
    virtual void EnableView() = 0;
    virtual void DisableView() = 0;
};

// One board cell view, at the column and row of its model cell.
class IWordBoardCell {
public:
    virtual ~IWordBoardCell() = default;
    virtual std::int32_t Row() const = 0;
    virtual std::int32_t Col() const = 0;
    virtual WordBoardCellState CurrentState() const = 0;
    // Sets the state without its look.
    virtual void SetCurrentState(WordBoardCellState state) = 0;
    // Sets the look of the state, animated or not, after the delay.
    virtual void SetState(WordBoardCellState state, bool animate, std::chrono::duration<float> delay) = 0;
    // Shows a seasonal-quest item; none clears the view (with the lose effect when asked) unless the item view
    // was already collected.
    virtual void SetCollectableItem(const std::shared_ptr<const CollectableItem>& item, bool lose) = 0;
    // Whether the seasonal-quest item view is shown.
    virtual bool IsCollectableItemShown() const = 0;
    // The seasonal-quest item flies to the collectables target and goes to the quest.
    virtual void CollectItem() = 0;
    // The cell's item views; null when the cell has none.
    virtual IInGameRewardItemController* RewardItemView() = 0;
    virtual IBubbleGiftItemView* BubbleGiftItemView() = 0;
};

// The board view.
class IWordBoardGrid {
public:
    virtual ~IWordBoardGrid() = default;
    // The view of a model cell; null when the board has none at its position.
    virtual IWordBoardCell* GetWordBoardCell(const Corvella::WordPuzzle::WordPuzzleCell& cell) = 0;
};

// The board cells one beetle flies over.
struct BeetleTargetWordData {
    std::vector<IWordBoardCell*> Cells;
};

// The beetle booster's animation.
class IBeetleHint {
public:
    virtual ~IBeetleHint() = default;
    // Flies one beetle along each target; `finished` runs once when the last one has landed.
    virtual void PlayBeetleAnimation(const std::vector<BeetleTargetWordData>& targets, std::int64_t beetlesBefore,
                                     std::function<void()> finished, bool isBonusWord) = 0;
};

// The loadable beetle booster asset of the pre-level booster controller.
class IBeetleAssetHandle {
public:
    virtual ~IBeetleAssetHandle() = default;
    // Null while it is not loaded.
    virtual IBeetleHint* Asset() = 0;
    // Raised once, when the asset has been loaded.
    virtual Event<>& Initialized() = 0;
};

// The level screen.
class IWordGame {
public:
    virtual ~IWordGame() = default;
    // Charges one use of the booster (the Beetle sends no booster-used message).
    virtual void ChargePlayerUnsafe(SkuId sku) = 0;
    // Ends the level, won or failed, after the delay.
    virtual void CompleteLevel(bool forceFail, std::chrono::duration<float> delay, bool cheatWin) = 0;
    // Runs the action once after that much game time, on the screen's own frame-driven routine; nothing when
    // the screen goes first.
    virtual void CallAfter(std::chrono::duration<float> delay, std::function<void()> action) = 0;
    // May be null.
    virtual std::shared_ptr<IDailyChaseController> DailyChaseController() = 0;
    virtual std::shared_ptr<IBubbleGiftButtonController> BubbleGiftButtonController() = 0;
};

} // namespace Corvella::Tillora
