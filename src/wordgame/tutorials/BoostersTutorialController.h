#pragma once

// The first use of an in-level booster taught on the level screen: the booster bar hands the button, the
// tutorial waits for the pre-game boosters started in this level to end, gives one unit when the player holds
// none, lifts the button with its tip; the tip's button uses the booster (the hammer then points a finger at the
// first hidden cell and waits for a cell); the booster's use notice ends it and marks it watched under the SKU's
// name. Dispose (the level screen going) drops every wait and subscription. Main thread only.

#include "wordgame/tutorials/IBoostersTutorialView.h"
#include "wordgame/tutorials/ILevelBoosters.h"
#include "wordgame/tutorials/ILevelTutorialScene.h"

#include "framework/core/Event.h"
#include "framework/logging/ILogger.h"
#include "player/record/IPlayerInventory.h"
#include "story/tutorials/ITutorialSorting.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct BoostersTutorialServices {
    // Each may be null: no view shows nothing (the free unit and the wait for its use still happen), no
    // boosters waits for nothing and uses nothing, no sorting lifts nothing.
    std::shared_ptr<IBoostersTutorialView> View;
    std::shared_ptr<ILevelBoosters> Boosters;
    std::shared_ptr<ILevelTutorialScene> Scene;
    std::shared_ptr<IPlayerInventory> Inventory;
    std::shared_ptr<Story::ITutorialSorting> Sorting;
    // Records a tutorial as watched (name, ran).
    std::function<void(const std::string& name, bool didRun)> SetTutorialWatched;
    std::shared_ptr<Logging::ILogger> Logger;
};

class BoostersTutorialController : public std::enable_shared_from_this<BoostersTutorialController> {
public:
    static constexpr const char* BonusType = "BoostersTutorialController";
    static constexpr const char* FeatureTag = "InGameBoostersFeature";
    static constexpr const char* CellSortingLayer = "Popups";
    static constexpr std::int32_t CellSortingOrder = 2;
    static constexpr const char* NoSortingError = "UISortingChangeble not setted, cannot get it name for tutorial";

    explicit BoostersTutorialController(BoostersTutorialServices services);
    ~BoostersTutorialController();
    BoostersTutorialController(const BoostersTutorialController&) = delete;
    BoostersTutorialController& operator=(const BoostersTutorialController&) = delete;

    // Teaches the button's booster once the pre-game boosters started in this level have ended.
    void ShowBoosterTutorial(const BoosterTutorialButton& hint);
    void OnPregameBoosterUsed(SkuId sku);
    void OnHintUsed(SkuId sku, bool unlockHints);
    // The tip's button was pressed.
    void OnFirstTutorialHide();
    // Lifts every board cell above the dimming (word mode only) and keeps them in the list.
    void FindAllWords();

    // From the show until the taught booster was used.
    bool IsTutorialActive() const noexcept { return isTutorialActive_; }
    // The pre-game boosters still awaited (0 when not waiting).
    std::int32_t ActivePregameBoostersCount() const noexcept { return activePregameBoostersCount_; }
    const std::vector<TutorialTarget>& WordSortingChangableList() const noexcept { return wordSortingChangableList_; }

    // The level has ended: a tip still shown goes (its booster is not recorded as taught, so a later level
    // teaches it again) and the lifted cells come back.
    void OnLevelEnded();

    // The level screen goes: no wait, no subscription, no state outlives it.
    void Dispose();

private:
    void Show();
    void EndTutorial();

    BoostersTutorialServices services_;
    std::optional<BoosterTutorialButton> hint_;
    std::vector<TutorialTarget> wordSortingChangableList_;
    std::int32_t activePregameBoostersCount_ = 0;
    bool isTutorialActive_ = false;
    bool disposed_ = false;
    EventSubscription pregameSubscription_;
    EventSubscription firstStepSubscription_;
    EventSubscription hintUsedSubscription_;
};

} // namespace Corvella::Tillora
