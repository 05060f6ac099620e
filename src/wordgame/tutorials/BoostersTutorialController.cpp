/*
 * Drives one booster lesson from the handed-over button to the booster's use. ShowBoosterTutorial
 * either shows at once or counts down pre-game notices first; Show then stocks the booster,
 * subscribes to the tip and to booster use, and marks the lesson active. The tip's button leads to
 * OnFirstTutorialHide, which uses the booster, and the matching use notice leads to EndTutorial.
 * OnLevelEnded is the other way out, without recording anything. The active flag guards the late
 * handlers, and a disposed controller starts nothing more.
 */
#include "wordgame/tutorials/BoostersTutorialController.h"

#include "framework/common/Funnel.h"
#include "framework/logging/NullLogger.h"
#include "player/skus/SkuItem.h"

namespace Corvella::Tillora {

BoostersTutorialController::BoostersTutorialController(BoostersTutorialServices services)
    : services_(std::move(services)) {
    // Substituting a null logger lets the later logging call go without a check.
    if (!services_.Logger) {
        services_.Logger = Logging::NullLogger::Instance();
    }
}

BoostersTutorialController::~BoostersTutorialController() {
    Dispose();
}

void BoostersTutorialController::Dispose() {
    disposed_ = true;
    pregameSubscription_.Dispose();
    firstStepSubscription_.Dispose();
    hintUsedSubscription_.Dispose();
    activePregameBoostersCount_ = 0;
    isTutorialActive_ = false;
}

void BoostersTutorialController::ShowBoosterTutorial(const BoosterTutorialButton& hint) {
    if (disposed_) {
        return;
    }
    hint_ = hint;
    // Only what this level started is awaited: a level continued from a save starts no pre-game booster, and a
    // picked one that never starts would keep the tutorial waiting forever.
    activePregameBoostersCount_ = services_.Boosters ? services_.Boosters->ActivePregameBoostersCount() : 0;
    if (activePregameBoostersCount_ < 1) {
        activePregameBoostersCount_ = 0;
        Show();
        return;
    }
    // The subscriptions are stored in this object, so their callbacks hold it weakly; a strong
    // reference would form a cycle and keep it alive.
    const std::weak_ptr<BoostersTutorialController> weak = weak_from_this();
    pregameSubscription_ = services_.Boosters->PregameBoosterUsed().Subscribe([weak](SkuId sku) {
        if (const auto self = weak.lock()) {
            self->OnPregameBoosterUsed(sku);
        }
    });
}

void BoostersTutorialController::OnPregameBoosterUsed(SkuId) {
    if (activePregameBoostersCount_ < 1) {
        return;
    }
    // With two boosters started, the first notice leaves 1 and keeps waiting; the second reaches
    // 0, drops the subscription and shows the tip.
    if (--activePregameBoostersCount_ == 0) {
        pregameSubscription_.Dispose();
        Show();
    }
}

void BoostersTutorialController::Show() {
    if (disposed_ || !hint_) {
        return;
    }
    const SkuId sku = hint_->Sku;
    // An empty stock gets one unit, so the lesson has something to use; an existing stock is left
    // untouched.
    if (services_.Inventory && services_.Inventory->GetAmount(sku) == 0) {
        services_.Inventory->Add(
            SkuItem(static_cast<std::uint16_t>(sku), 1),
            SkuTransactionContext(BonusType, FeatureTag, Funnel::Create(BonusType, "Tutorial", FeatureTag)));
    }
    const std::weak_ptr<BoostersTutorialController> weak = weak_from_this();
    if (services_.View) {
        firstStepSubscription_ = services_.View->FirstTutorialStepPassed().Subscribe([weak] {
            if (const auto self = weak.lock()) {
                self->OnFirstTutorialHide();
            }
        });
    }
    if (services_.Boosters) {
        hintUsedSubscription_ = services_.Boosters->HintUsed().Subscribe([weak](SkuId used, bool unlock) {
            if (const auto self = weak.lock()) {
                self->OnHintUsed(used, unlock);
            }
        });
    }
    // A view that is already showing a tutorial is not asked again, yet the subscriptions above
    // and the active flag below still apply.
    if (services_.View && !services_.View->IsTutorialActive()) {
        services_.View->ShowBoosterTutorial(*hint_, 0.0f);
    }
    isTutorialActive_ = true;
}

void BoostersTutorialController::OnFirstTutorialHide() {
    // One press per show: dropping the subscription first keeps a repeated notice from using a
    // second unit.
    firstStepSubscription_.Dispose();
    if (!hint_) {
        return;
    }
    // Copied because UseBooster can run handlers before it returns, and the checks below still
    // need the SKU even if hint_ has been reset by then.
    const SkuId sku = hint_->Sku;
    if (services_.Boosters) {
        services_.Boosters->UseBooster(sku);
    }
    if (!isTutorialActive_) {
        return; // the use notice came at once and ended the tutorial
    }
    // For the other boosters an emptied stock already proves the use, so the lesson ends here;
    // with units left it stays active until OnHintUsed.
    if (sku != SkuId::Hammer) {
        if (services_.Inventory && services_.Inventory->GetAmount(sku) == 0) {
            EndTutorial();
        }
        return;
    }
    // The hammer still needs a target, so the lesson stays active while the cells are lifted and
    // the finger points at the first hidden one.
    FindAllWords();
    TutorialTarget first;
    if (services_.View && services_.Scene && services_.Scene->TryGetFirstHiddenCell(first)) {
        services_.View->EnableSecondStep(first.Position);
    }
}

void BoostersTutorialController::FindAllWords() {
    // Outside word mode the list stays empty, which later tells the ending code that there is no
    // cell sorting to restore.
    wordSortingChangableList_.clear();
    if (!services_.Scene || !services_.Scene->IsWordMode()) {
        return;
    }
    wordSortingChangableList_ = services_.Scene->BoardCells();
    for (const TutorialTarget& cell : wordSortingChangableList_) {
        // An unnamed cell is logged and not lifted, but it remains in the list.
        if (cell.SortingName.empty()) {
            services_.Logger->LogError(NoSortingError);
            continue;
        }
        if (services_.Sorting) {
            services_.Sorting->SetLayer(CellSortingLayer, CellSortingOrder, cell.SortingName);
        }
    }
}

void BoostersTutorialController::OnHintUsed(SkuId sku, bool) {
    // Use of a different booster, or a notice arriving after the lesson has ended, changes
    // nothing.
    if (!hint_ || sku != hint_->Sku || !isTutorialActive_) {
        return;
    }
    EndTutorial();
}

void BoostersTutorialController::OnLevelEnded() {
    if (!isTutorialActive_) {
        return;
    }
    hintUsedSubscription_.Dispose();
    if (services_.View) {
        services_.View->HideNow();
    }
    if (!wordSortingChangableList_.empty() && services_.Sorting) {
        services_.Sorting->Restore();
    }
    wordSortingChangableList_.clear();
    // With the hint cleared, a late press of the tip's button returns early instead of using a
    // booster after the level.
    hint_.reset();
    isTutorialActive_ = false;
}

void BoostersTutorialController::EndTutorial() {
    // Dropped first, so further uses of this booster are no longer reported to the finished
    // lesson.
    hintUsedSubscription_.Dispose();
    if (hint_ && services_.SetTutorialWatched) {
        services_.SetTutorialWatched(ToString(hint_->Sku), true);
    }
    if (services_.View) {
        services_.View->Hide();
    }
    // The list is non-empty only after the hammer step found cells, so other lessons skip the
    // restore.
    if (!wordSortingChangableList_.empty() && services_.Sorting) {
        services_.Sorting->Restore();
    }
    isTutorialActive_ = false;
}

} // namespace Corvella::Tillora
