#pragma once

// The pre-game boosters: ants (Ant), the woodpecker (Pecker), the pre-game magic wand (PreGameMagicWand) and
// the pre-game fireworks (PreGameFireworks), each free while its unlimited SKU's timer runs. One controller
// serves the application: it loads the boosters' logic objects and the beetle once (Init), records which
// boosters are picked for the next level (the picks live in memory only), opens the buy popup (or the
// boosters-purchasing offer) when a picked booster is neither owned nor unlimited, and when the board of a new
// level is ready (GameStartedHandler) starts every picked booster in load order, counting those still running;
// the booster bar refuses in-level boosters while any runs.
//
// The logic objects come from the loader handed to the controller (PreGameBoosterAssets): the game creates the
// pre-game hints there, tests hand fakes. The controller is a scene object that exists before its data: made
// without them, its Init (at the start-up) only marks it initialised, and SetData loads them once they come. A logic
// object that also is an IPreGameBoosterHint is prepared for the level screen (InitBooster with the screen's data
// holder) before it is used; any other is used as it is. Main thread only.

#include "wordgame/boosters/BoosterBarServices.h"
#include "wordgame/boosters/HintTexts.h"
#include "wordgame/boosters/pregame/BeetleAssetHandle.h"
#include "wordgame/boosters/pregame/PreGameBoostersDataHolderComponent.h"
#include "wordgame/hints/AHint.h"
#include "wordgame/moves/MovesSeams.h"

#include "features/segments/ISegmentQuery.h"
#include "framework/app/IMessenger.h"
#include "framework/app/IReadOnlyKeyValueStorage.h"
#include "framework/core/Event.h"
#include "framework/logging/ILogger.h"
#include "player/profile/Player.h"
#include "player/skus/SkuCostInfo.h"
#include "player/skus/SkuId.h"
#include "puzzle/plugins/LiveOpsServices.h"
#include "store/boosters/BoostersPurchasingFeature.h"
#include "wordgame/game/IWordGamePopups.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Corvella::Lexiweave {

// A pre-game booster's logic that must be set up for the level screen before each use (the ants' parent and
// spawn lines, the woodpecker's object, the wand's effects).
class IPreGameBoosterHint {
public:
    virtual ~IPreGameBoosterHint() = default;
    virtual void InitBooster(const PreGameBoostersDataHolderComponent& holder) = 0;
};

// One booster kind picked or un-picked for the next level.
struct PreGameStartInfo {
    Tillora::SkuId preGameBoosterType = Tillora::SkuId::None;
    bool isCheckedForUse = false;
};

// What the controller loads. The boosters' loaders run one after another in this order, which is the start
// order; a loader returning null (its asset failed to load, or is no booster) is skipped.
struct PreGameBoosterAssets {
    std::vector<std::function<std::shared_ptr<AHint>()>> PreGameBoosters;
    // Empty: no beetle reference (logged; the beetle stays unavailable).
    BeetleAssetReference Beetle;
    // Given to every loaded logic object and the beetle.
    float AnimationSpeed = 1.0f;
};

struct PreGameBoosterControllerServices {
    // Required for picking and the unlimited activations: the inventory (amounts and timers).
    std::shared_ptr<Tillora::Player> Player;
    // The level screen now loaded (whether its game was restored from a save). May be null: no level.
    std::shared_ptr<IHintGameManager> GameManager;
    // A daily-chase level runs. May be empty: never.
    std::function<bool()> IsDailyChaseActive;
    // The level screen's data holder. May be empty: none (no pre-game booster starts).
    PreGameBoostersDataHolderSource DataHolder;
    // The buy popup (16) and the boosters-purchasing offer (89). May be null: no popup opens.
    std::shared_ptr<Tillora::IWordGamePopups> Popups;
    // May be null: no offer.
    std::shared_ptr<Tillora::IBoostersPurchasingFeature> BoostersPurchasing;
    // The coin bundle of a booster; may be empty: none has one.
    std::function<std::optional<Tillora::SkuCostInfo>(Tillora::SkuId)> CostInfo;
    // The shown texts of a booster for its popups; may be empty: the SKU alone.
    std::function<HintTexts(Tillora::SkuId)> Texts;
    // "pre_game_boosters_segments" and the player's segments. Either may be null: not ready.
    std::shared_ptr<const IReadOnlyKeyValueStorage> Configuration;
    std::shared_ptr<Segments::ISegmentQueryable> SegmentQueries;
    // Gets BoosterUsedMessage per started booster. May be null.
    std::shared_ptr<IMessenger> Messenger;
    std::shared_ptr<Logging::ILogger> Logger;
};

class PreGameBoosterController final : public Tillora::IPreGameBoosterController,
                                       public IPreGameBoostersRun,
                                       public Tillora::IWoodpeckerBooster,
                                       public std::enable_shared_from_this<PreGameBoosterController> {
public:
    static constexpr const char* SkuNotPresentedError = "SKU not presented in dictionary";
    static constexpr const char* LinksHolderError = "Pre-game booster links holder is null or have missed links";
    static constexpr const char* SegmentsKey = "pre_game_boosters_segments";
    static constexpr const char* BuyPopupTriggerPlace = "PreGameBoostersPick";

    // The four pre-game boosters in the order the unlimited activations go through them.
    static constexpr Tillora::SkuId ActivationOrder[] = {Tillora::SkuId::Pecker, Tillora::SkuId::Ant,
                                                         Tillora::SkuId::PreGameFireworks,
                                                         Tillora::SkuId::PreGameMagicWand};

    PreGameBoosterController(PreGameBoosterAssets assets, PreGameBoosterControllerServices services);
    // Without its data yet (SetData brings them).
    PreGameBoosterController();
    ~PreGameBoosterController() override;
    PreGameBoosterController(const PreGameBoosterController&) = delete;
    PreGameBoosterController& operator=(const PreGameBoosterController&) = delete;

    // Raised when a started pre-game booster has ended.
    Event<Tillora::SkuId>& PregameBoosterUsed() noexcept { return pregameBoosterUsed_; }

    // Once: drops the logic objects and the picks, loads the logic objects and the beetle.
    void Init();
    // Init again.
    void Reinit();
    // The boosters and what the controller works with, when they come after the controller: an initialised
    // controller drops its logic objects and picks and loads these now; one not yet initialised at its Init.
    void SetData(PreGameBoosterAssets assets, PreGameBoosterControllerServices services);
    bool HasData() const noexcept { return hasData_; }
    bool IsInited() const noexcept { return isInited_; }
    const std::shared_ptr<BeetleAssetHandle>& BeetleHandle() const noexcept { return beetleHandle_; }
    // The loaded logic objects in load order.
    const std::vector<std::shared_ptr<AHint>>& PreGameBoostersStrategyList() const noexcept { return strategies_; }
    // The picks for the next level.
    const std::map<Tillora::SkuId, PreGameStartInfo>& PickedBoosters() const noexcept { return picks_; }

    // IPreGameBoosterController
    bool IsPreGameBoosterActivated(Tillora::SkuId sku) const override;
    std::shared_ptr<Tillora::IBeetleAssetHandle> BeetleAsset() const override { return beetleHandle_; }
    bool IsPreGameBoostersReady() const override;
    void ActivateUnlimitedPregameBoosters() override;

    // Records a pick or un-pick of `type`; `success` tells whether it is picked. A pick of a booster neither
    // owned nor unlimited opens the buy popup (or the offer) with `callback` unless `ignorePopup`, and records
    // nothing.
    void PreGameBoostersPick(Tillora::SkuId type, bool isBoosterChecked, bool& success,
                             std::function<void()> callback = nullptr, bool ignorePopup = false);
    void ResetPickedBoosters();
    // Picks every pre-game booster whose unlimited timer runs.
    void ActivateUnlimitedBoosters();

    // The board of a new level is ready: starts the picked boosters.
    void GameStartedHandler();
    // IPreGameBoostersRun
    bool HasActivePregameBoosters() const override { return activePregameBoostersCount_ > 0; }
    // Loaded logic objects whose type is picked, started or not.
    std::int32_t GetActivePregameBoostersCount() const;
    // Started boosters that have not ended.
    std::int32_t ActivePregameBoostersCount() const noexcept { return activePregameBoostersCount_; }

    // IWoodpeckerBooster: the woodpecker once after moves were bought.
    void WoodpeckerUsedOutOfMoves() override;

    // The buy popup for a pre-game booster; `callback` runs when the popup goes inactive.
    static void ShowBuyBoosterPopup(Tillora::IWordGamePopups& popups, const HintTexts& hintData,
                                    const Tillora::SkuCostInfo& skuCost, std::function<void()> callback);
    // The unlimited SKU of a pre-game booster; None for any other.
    static Tillora::SkuId GetUnlimitedHintType(Tillora::SkuId type);

    void OnGameManagerDestroy() {}

private:
    void InitHints();
    void Load();
    void OnHintEnded(Tillora::SkuId type);
    void Record(Tillora::SkuId type, bool checked);
    bool OwnsOrUnlimited(Tillora::SkuId type) const;
    std::shared_ptr<AHint> FindLogic(Tillora::SkuId type) const;
    void Unsubscribe();
    Logging::ILogger* Logger() const { return services_.Logger.get(); }

    PreGameBoosterAssets assets_;
    PreGameBoosterControllerServices services_;
    Event<Tillora::SkuId> pregameBoosterUsed_;
    std::vector<std::shared_ptr<AHint>> strategies_;
    std::vector<EventSubscription> endedSubscriptions_;
    std::map<Tillora::SkuId, PreGameStartInfo> picks_;
    // Runs started by GameStartedHandler and not ended, per type.
    std::map<Tillora::SkuId, std::int32_t> running_;
    std::shared_ptr<BeetleAssetHandle> beetleHandle_;
    std::int32_t activePregameBoostersCount_ = 0;
    bool hasData_ = false;
    bool isInited_ = false;
};

} // namespace Corvella::Lexiweave
