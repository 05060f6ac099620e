/*
 * Holds the picks for the next level and turns them into running boosters once its board is ready.
 * Init and SetData may come in either order, and the later one loads the hints.
 * PreGameBoostersPick checks the inventory before it writes a pick; GameStartedHandler reads the
 * picks, checks ownership again and counts each start. A hint reports its end through HintEnded,
 * which lowers the count and raises PregameBoosterUsed. Starting a level leaves the picks in place
 * until they are changed, reset or dropped by a reload.
 */
#include "wordgame/boosters/pregame/PreGameBoosterController.h"

#include "wordgame/boosters/BuyBoostersByCoinsPopup.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/game/WordGameLevelFlow.h"
#include "wordgame/hints/WoodpeckerHint.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/common/Funnel.h"
#include "player/tools/ProductMessages.h"
#include "puzzle/plugins/WordPuzzleGameSavePlugin.h"

namespace Corvella::Lexiweave {

using Tillora::SkuId;

PreGameBoosterController::PreGameBoosterController(PreGameBoosterAssets assets,
                                                   PreGameBoosterControllerServices services)
    : assets_(std::move(assets)), services_(std::move(services)), hasData_(true) {}

PreGameBoosterController::PreGameBoosterController() = default;

PreGameBoosterController::~PreGameBoosterController() {
    // The end handlers capture this, and the hints are shared, so a hint may outlive the
    // controller; its handler must not.
    Unsubscribe();
}

void PreGameBoosterController::Init() {
    if (isInited_) {
        return;
    }
    // Loading comes before the flag, so an exception that escapes Load leaves the controller
    // uninitialised and a later Init tries again.
    Load();
    isInited_ = true;
}

void PreGameBoosterController::Load() {
    // A reload starts from empty lists: otherwise a second load would append another hint of each
    // type, and one pick would start both.
    Unsubscribe();
    strategies_.clear();
    picks_.clear();
    // Before its data the controller has nothing to load: SetData loads them.
    if (hasData_) {
        InitHints();
    }
}

void PreGameBoosterController::SetData(PreGameBoosterAssets assets, PreGameBoosterControllerServices services) {
    assets_ = std::move(assets);
    services_ = std::move(services);
    hasData_ = true;
    // Init then SetData loads here; SetData then Init loads in Init. Either order loads once.
    if (isInited_) {
        Load();
    }
}

void PreGameBoosterController::Reinit() {
    // Lowering the flag gets the call past Init's early return; the picks are lost with the
    // reload.
    isInited_ = false;
    Init();
}

void PreGameBoosterController::InitHints() {
    beetleHandle_ = std::make_shared<BeetleAssetHandle>(assets_.Beetle, assets_.AnimationSpeed, services_.Logger);
    for (const auto& load : assets_.PreGameBoosters) {
        std::shared_ptr<AHint> hint;
        try {
            // An empty loader counts as one returning null. One that throws costs just its own
            // booster: the error is logged, hint stays null and the loop goes on.
            hint = load ? load() : nullptr;
        } catch (...) {
            if (Logger()) {
                Logger()->LogError(std::current_exception(), "A pre-game booster failed to load.");
            }
        }
        if (!hint) {
            continue;
        }
        hint->SetSpeed(assets_.AnimationSpeed);
        // Connected before the hint can be used, so even an end raised inside Use reaches
        // OnHintEnded.
        endedSubscriptions_.push_back(hint->HintEnded().Subscribe([this](SkuId type) { OnHintEnded(type); }));
        strategies_.push_back(std::move(hint));
    }
}

void PreGameBoosterController::Unsubscribe() {
    endedSubscriptions_.clear();
}

// ---------------------------------------------------------------------------------------------------------
// Picks
// ---------------------------------------------------------------------------------------------------------

SkuId PreGameBoosterController::GetUnlimitedHintType(SkuId type) {
    switch (type) {
    case SkuId::Ant:
        return SkuId::AntUnlimited;
    case SkuId::Pecker:
        return SkuId::PeckerUnlimited;
    case SkuId::PreGameMagicWand:
        return SkuId::PreGameMagicWandUnlimited;
    case SkuId::PreGameFireworks:
        return SkuId::PreGameFireworksUnlimited;
    default:
        return SkuId::None;
    }
}

bool PreGameBoosterController::OwnsOrUnlimited(SkuId type) const {
    if (!services_.Player) {
        return false;
    }
    const auto& inventory = services_.Player->UserInventory();
    const SkuId unlimited = GetUnlimitedHintType(type);
    // One owned or time left is enough: 0 owned with a minute on the timer passes, 0 owned with
    // the timer at zero does not. A type without an unlimited SKU rests on its amount alone.
    return inventory.GetSkuAmount(type) >= 1 ||
           (unlimited != SkuId::None && inventory.GetSkuTimer(unlimited) > Tillora::SkuDuration::zero());
}

std::shared_ptr<AHint> PreGameBoosterController::FindLogic(SkuId type) const {
    // The first match in load order wins; null means no hint of this type was loaded.
    for (const auto& hint : strategies_) {
        if (hint->Data().hintType == type) {
            return hint;
        }
    }
    return nullptr;
}

void PreGameBoosterController::Record(SkuId type, bool checked) {
    // An un-pick is stored as false, not erased, so PickedBoosters still lists the type and
    // readers must look at isCheckedForUse.
    picks_[type] = PreGameStartInfo{type, checked};
}

void PreGameBoosterController::PreGameBoostersPick(SkuId type, bool isBoosterChecked, bool& success,
                                                   std::function<void()> callback, bool ignorePopup) {
    // Cleared first, so each early return reports "not picked", un-picks included.
    success = false;
    // During a daily chase un-picks are ignored as well, so earlier entries stay as they were.
    if (services_.IsDailyChaseActive && services_.IsDailyChaseActive()) {
        return;
    }
    // Handled before the ownership check, so a booster can be un-picked after its timer ran out or
    // its last piece was spent.
    if (!isBoosterChecked) {
        Record(type, false);
        return;
    }
    if (OwnsOrUnlimited(type)) {
        success = true;
        Record(type, true);
        return;
    }
    const std::shared_ptr<AHint> logic = FindLogic(type);
    std::optional<Tillora::SkuCostInfo> cost;
    if (services_.CostInfo) {
        cost = services_.CostInfo(type);
    }
    // Checked before ignorePopup, so a call that wants no popup still logs a booster without a
    // hint or a price.
    if (!logic || !cost) {
        if (Logger()) {
            Logger()->LogError(SkuNotPresentedError);
        }
        return;
    }
    if (ignorePopup || !services_.Popups) {
        return;
    }
    const HintTexts texts = services_.Texts ? services_.Texts(logic->Data().hintType)
                                            : HintTexts{logic->Data().hintType, {}, {}, {}, {}, {}};
    std::shared_ptr<const Tillora::BoostersPurchasingCampaign> campaign;
    // A campaign for this type takes precedence, and the return below keeps the coin popup from
    // opening as well.
    if (services_.BoostersPurchasing && services_.BoostersPurchasing->TryGetCampaign(type, campaign)) {
        services_.Popups->Show(Popups::PopupID::boostersPurchasing_popup,
                               std::make_shared<Tillora::BoostersPurchasingPopupData>(campaign, texts.Name(nullptr),
                                                                                      texts.Description(nullptr), true,
                                                                                      Funnel::CreateDefault()),
                               nullptr);
        return;
    }
    ShowBuyBoosterPopup(*services_.Popups, texts, *cost, std::move(callback));
}

// Records no pick itself: whatever should follow the popup has to come in through callback.
void PreGameBoosterController::ShowBuyBoosterPopup(Tillora::IWordGamePopups& popups, const HintTexts& hintData,
                                                   const Tillora::SkuCostInfo& skuCost,
                                                   std::function<void()> callback) {
    auto inData = std::make_shared<BuyBoostersByCoinsPopupInData>(hintData.hintIcon, skuCost, hintData, std::string(),
                                                                  std::move(callback));
    auto eventData = std::make_shared<Popups::PopupEventData>();
    eventData->Name = "booster_buy";
    eventData->IsInapp = false;
    eventData->TriggerPlace = BuyPopupTriggerPlace;
    eventData->Trigger = "icon_clicked";
    popups.Show(Popups::PopupID::booster_buy, inData, eventData);
}

void PreGameBoosterController::ResetPickedBoosters() {
    picks_.clear();
}

void PreGameBoosterController::ActivateUnlimitedBoosters() {
    if (!services_.Player) {
        return;
    }
    for (const SkuId type : ActivationOrder) {
        // Types not contained are passed over, so an earlier pick of theirs stands.
        if (services_.Player->UserInventory().Contains(GetUnlimitedHintType(type))) {
            bool success = false;
            PreGameBoostersPick(type, true, success);
        }
    }
}

void PreGameBoosterController::ActivateUnlimitedPregameBoosters() {
    if (!services_.Player) {
        return;
    }
    for (const SkuId type : ActivationOrder) {
        const auto& inventory = services_.Player->UserInventory();
        const bool available = inventory.Contains(GetUnlimitedHintType(type)) || inventory.Contains(type);
        bool success = false;
        // Called for unavailable types too, which un-picks them: with neither Ant nor AntUnlimited
        // contained, available is false and Ant is recorded as false. The last argument keeps this
        // pass from opening popups.
        PreGameBoostersPick(type, available, success, nullptr, true);
    }
}

bool PreGameBoosterController::IsPreGameBoosterActivated(SkuId sku) const {
    const auto found = picks_.find(sku);
    // A type that was never recorded reads the same as one un-picked.
    return found != picks_.end() && found->second.isCheckedForUse;
}

bool PreGameBoosterController::IsPreGameBoostersReady() const {
    std::string segments;
    // The order of the tests matters: the null checks guard the call, and TryGetValue has to fill
    // segments before empty() looks at it.
    if (!services_.Configuration || !services_.SegmentQueries ||
        !services_.Configuration->TryGetValue(SegmentsKey, segments) || segments.empty()) {
        return false;
    }
    const auto query = services_.SegmentQueries->Query();
    return query && Tillora::IsInAnySegmentOf(*query, segments);
}

// ---------------------------------------------------------------------------------------------------------
// The level
// ---------------------------------------------------------------------------------------------------------

void PreGameBoosterController::GameStartedHandler() {
    if (services_.IsDailyChaseActive && services_.IsDailyChaseActive()) {
        return;
    }
    Tillora::WordGame* screen = services_.GameManager ? services_.GameManager->CurrentLevelScreen() : nullptr;
    const auto* game = screen ? screen->GetWordPuzzleGame().get() : nullptr;
    // A restored game starts no boosters, and runs left over from the previous level are
    // forgotten, so HasActivePregameBoosters turns false.
    if (game && Tillora::WordPuzzleGameSaveExtensions::IsGameRestored(*game)) {
        activePregameBoostersCount_ = 0;
        running_.clear();
        return;
    }
    PreGameBoostersDataHolderComponent* holder = services_.DataHolder ? services_.DataHolder() : nullptr;
    // The links are checked before the loop, so a missing one stops all the boosters instead of
    // failing midway.
    if (!holder || !holder->CheckAllLinks(Logger())) {
        if (Logger()) {
            Logger()->LogError(LinksHolderError);
        }
        return;
    }
    activePregameBoostersCount_ = 0;
    running_.clear();
    // A booster may end inside its Use (nothing to reveal): it is counted before it starts.
    const auto strategies = strategies_;
    // Walks a copy, because Use and the message can run outside code; a reload from there would
    // change strategies_ under the loop. The copied pointers also keep the hints alive.
    for (const auto& hint : strategies) {
        const SkuId type = hint->Data().hintType;
        if (!IsPreGameBoosterActivated(type)) {
            continue;
        }
        // A pick whose booster is gone since (its unlimited timer ran out before the level) is not started: the
        // booster would return without ending, and the bar would stay refused for the whole level.
        if (!OwnsOrUnlimited(type)) {
            if (Logger()) {
                Logger()->LogWarning("Pre-game booster " + Tillora::ToString(type) + " picked but no longer owned");
            }
            continue;
        }
        if (auto* preGame = dynamic_cast<IPreGameBoosterHint*>(hint.get())) {
            preGame->InitBooster(*holder);
        }
        // With two picks, the first ending inside its Use, the count goes 1, 0, 1. Counted after
        // Use, that early end would find no run in OnHintEnded and be ignored, and the count could
        // not get back to zero.
        activePregameBoostersCount_ += 1;
        running_[type] += 1;
        hint->Use(nullptr);
        if (services_.Messenger) {
            // Sent after Use, so for a booster that ends at once PregameBoosterUsed is raised
            // before this message.
            MessengerExtensions::Send(*services_.Messenger, Tillora::BoosterUsedMessage(type));
        }
    }
}

void PreGameBoosterController::OnHintEnded(SkuId type) {
    // Only the runs started here count down: the woodpecker played after bought moves ends the same way.
    if (auto found = running_.find(type); found != running_.end() && found->second > 0) {
        // Both values are raised, lowered and reset together, which keeps
        // activePregameBoostersCount_ equal to the sum of running_.
        found->second -= 1;
        activePregameBoostersCount_ -= 1;
    }
    // Raised after the counts drop, so a listener asking HasActivePregameBoosters sees the new
    // state. Ends of uncounted runs are passed on too.
    pregameBoosterUsed_.Raise(type);
}

std::int32_t PreGameBoosterController::GetActivePregameBoostersCount() const {
    std::int32_t count = 0;
    // Walks the hints instead of the picks, so a pick whose hint did not load adds nothing.
    for (const auto& hint : strategies_) {
        if (IsPreGameBoosterActivated(hint->Data().hintType)) {
            ++count;
        }
    }
    return count;
}

void PreGameBoosterController::WoodpeckerUsedOutOfMoves() {
    const std::shared_ptr<AHint> pecker = FindLogic(SkuId::Pecker);
    if (!pecker) {
        return;
    }
    auto* preGame = dynamic_cast<IPreGameBoosterHint*>(pecker.get());
    // Either type will do; a Pecker hint that is neither is left unused.
    if (!preGame && !dynamic_cast<WoodpeckerHint*>(pecker.get())) {
        return;
    }
    PreGameBoostersDataHolderComponent* holder = services_.DataHolder ? services_.DataHolder() : nullptr;
    // Without a holder just the preparation is skipped; Use still runs.
    if (holder) {
        if (Engine::GameObject* woodpecker = holder->WoodpeckerBoosterGO()) {
            woodpecker->SetActive(true);
        }
        if (preGame) {
            preGame->InitBooster(*holder);
        }
    }
    // Needs no pick and is not entered in running_, so this run alone does not make the booster
    // bar refuse in-level boosters.
    pecker->Use(nullptr);
}

} // namespace Corvella::Lexiweave
