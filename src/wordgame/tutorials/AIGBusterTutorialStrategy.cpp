/*
 * Runs the shared opening of a booster tutorial and supplies the building blocks for the later
 * steps. StartTutorial stocks the booster, locates its button and enters step 0, which requests
 * the popup; the popup's callbacks then lay it out and lift the button. Each action-done notice
 * advances the counter and hands the new step to the subclass's NextBoosterStep. FinishTutorial
 * undoes the lifting and closes the popup before ending.
 */
#include "wordgame/tutorials/AIGBusterTutorialStrategy.h"

#include "wordgame/tutorials/DelayedTutorialEnd.h"

#include "framework/common/Funnel.h"
#include "player/skus/SkuItem.h"

namespace Corvella::Tillora {

AIGBusterTutorialStrategy::AIGBusterTutorialStrategy(Story::TutorialNamesEnum name, SkuId hintType,
                                                     BusterTutorialServices services)
    : busterServices_(std::move(services)), hintType_(hintType) {
    inGameTutorialName = name;
}

void AIGBusterTutorialStrategy::StartTutorial() {
    // Only a balance of exactly zero is topped up, so starting again with units in hand adds
    // nothing.
    if (IPlayerInventory* inventory = busterServices_.Inventory.get();
        inventory && inventory->GetAmount(hintType_) == 0) {
        std::int64_t amount = 0;
        if (const auto welcome = busterServices_.WelcomeBonus ? busterServices_.WelcomeBonus->BonusBundle() : nullptr) {
            amount = welcome->GetSkuAmount(static_cast<std::uint16_t>(hintType_));
        }
        // A bundle holding 5 of this SKU gives 5; no bundle, or an amount of 0, gives
        // DefaultWelcomeAmount.
        inventory->Add(SkuItem(static_cast<std::uint16_t>(hintType_), amount > 0 ? amount : DefaultWelcomeAmount),
                       SkuTransactionContext(WelcomeBonusType, WelcomeBonusType, Funnel::CreateDefault()));
    }
    // Must come before NextStep(0): the popup's arrow reads the position found here, and the
    // lifting reads the sorting name.
    UpdateBoosterPosition();
    AInGameTutorialStrategy::StartTutorial();
    NextStep(0);
}

void AIGBusterTutorialStrategy::UpdateBoosterPosition() {
    BoosterTutorialButton button;
    hasButton_ = busterServices_.Scene && busterServices_.Scene->TryGetBoosterButton(hintType_, button);
    // A failed lookup clears the name, so ShowTheBuster logs an error instead of lifting under an
    // old one; the position is left as it was.
    buttonSortingName_ = hasButton_ ? button.Target.SortingName : std::string();
    if (hasButton_) {
        busterPosition_ = button.Target.Position;
    }
}

void AIGBusterTutorialStrategy::TutorialActionDoneHandler() {
    // Incremented before use: from 0, the first notice runs step 1, so notices lead to the
    // subclass's steps.
    ++tutorialStep_;
    NextStep(tutorialStep_);
}

void AIGBusterTutorialStrategy::NextStep(std::int32_t newStep) {
    Log().LogInformation("{0} goint to step {1}", StrategyTypeName(), newStep);
    if (newStep != 0) {
        NextBoosterStep(newStep);
        return;
    }
    // The callback holds only a weak reference, so a popup that appears after the strategy is gone
    // lifts nothing.
    const std::weak_ptr<AInGameTutorialStrategy> weak = weak_from_this();
    ShowTutorialPopup(
        [weak](Story::ITutorialOverlay*) {
            if (const auto self = std::static_pointer_cast<AIGBusterTutorialStrategy>(weak.lock())) {
                self->ShowTheBuster(true);
            }
        },
        false);
}

void AIGBusterTutorialStrategy::OnTutorialPopupShowing() {
    Story::ITutorialOverlay* popup = tutorialPopup_;
    if (popup == nullptr) {
        return;
    }
    popup->TurnOnActionBlocker(true);
    // The arrow takes x and z from the button but its height from the popup's own booster row.
    popup->ShowArrow(busterPosition_.x, popup->BoosterPosY().y, busterPosition_.z, Story::Direction::Down, 0.0f);
    popup->SetTutorialInfo(false, false, false);
    popup->SetTutorialTextInfo(Text(0), FirstStepTextOffset(), Story::TutorialTextAnchor::None);
    popup->ShowHand(false, {});
    popup->TurnOnScreenTriggerButton(false);
}

void AIGBusterTutorialStrategy::ShowTheBuster(bool show) {
    if (!show) {
        RestoreSorting();
        return;
    }
    // The button must carry a sorting override; it is lifted under the configured name, else its own.
    if (buttonSortingName_.empty()) {
        Log().LogError(NoBusterSortingError);
        return;
    }
    LiftObject(busterName.empty() ? buttonSortingName_ : busterName);
}

void AIGBusterTutorialStrategy::ShowSecondText() {
    if (Story::ITutorialOverlay* popup = tutorialPopup_) {
        popup->HideArrow();
        popup->SetTutorialInfo(false, false, false);
        popup->SetTutorialTextInfo(Text(1), parrotTextYOffset, Story::TutorialTextAnchor::None);
    }
}

void AIGBusterTutorialStrategy::LiftBoardCells() {
    if (!busterServices_.Scene) {
        return;
    }
    for (const TutorialTarget& cell : busterServices_.Scene->BoardCells()) {
        if (cell.SortingName.empty()) {
            Log().LogError(NoCellSortingError);
            // A cell without a name is skipped, and the remaining cells are still lifted.
            continue;
        }
        LiftObject(cell.SortingName);
    }
}

void AIGBusterTutorialStrategy::FinishTutorial() {
    ShowTheBuster(false);
    if (tutorialPopup_) {
        tutorialPopup_->HideArrow();
    }
    HideTutorialPopup();
    EndTutorial();
}

void AIGBusterTutorialStrategy::EndTutorial() {
    AInGameTutorialStrategy::EndTutorial();
    HideTutorialElements();
    DelayedTutorialEnd::RaiseEndAgainLater(*this);
}

std::string AIGBusterTutorialStrategy::Text(std::size_t index) const {
    // An index past the list yields an empty string, so with a single text configured
    // ShowSecondText sets a blank one.
    return index < tutorialsTextList_.size() ? Localized(tutorialsTextList_[index], tutorialsTextList_[index])
                                             : std::string();
}

} // namespace Corvella::Tillora
