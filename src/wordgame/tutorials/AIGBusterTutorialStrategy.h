#pragma once

// The base of the booster tutorials run through the tutorial popup ("Fireworks", "Hammer", "MagicWand"): the
// start gives the welcome amount of the booster when the player holds none (the welcome bonus's amount of that
// SKU, else 2), finds the booster's button, and step 0 shows the popup with an arrow down at the button on the
// popup's booster row and the first text while the button is lifted above the dimming. The subclasses lay out
// their later steps; each action-done notice moves one step on.

#include "wordgame/tutorials/ILevelTutorialScene.h"

#include "player/record/IPlayerInventory.h"
#include "rewards/IWelcomeBonusFeature.h"
#include "story/tutorials/AInGameTutorialStrategy.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

struct BusterTutorialServices {
    // Each may be null: no button found (the arrow stays at the origin), no welcome amount given, 2 given.
    std::shared_ptr<ILevelTutorialScene> Scene;
    std::shared_ptr<IPlayerInventory> Inventory;
    std::shared_ptr<IWelcomeBonusFeature> WelcomeBonus;
};

class AIGBusterTutorialStrategy : public Story::AInGameTutorialStrategy {
public:
    static constexpr std::int64_t DefaultWelcomeAmount = 2;
    static constexpr const char* WelcomeBonusType = "WelcomeBonus";
    static constexpr const char* NoBusterSortingError = "UISortingChangeble not setted on buster object";
    static constexpr const char* NoCellSortingError = "UISortingChangeble not setted, cannot get it name for tutorial";

    // Scene settings: the sorting name of the booster button and the vertical offset of the character's text.
    std::string busterName;
    float parrotTextYOffset = 0.0f;

    void StartTutorial() override;
    void EndTutorial() override;
    void OnTutorialPopupShowing() override;
    void TutorialActionDoneHandler() override;
    void NextStep(std::int32_t newStep) override;

    SkuId HintType() const noexcept { return hintType_; }
    // The booster button's position (found at the start).
    const Engine::Vector3& BusterPosition() const noexcept { return busterPosition_; }

protected:
    AIGBusterTutorialStrategy(Story::TutorialNamesEnum name, SkuId hintType, BusterTutorialServices services);

    // The steps after 0.
    virtual void NextBoosterStep(std::int32_t newStep) = 0;
    // The text box offset of step 0.
    virtual float FirstStepTextOffset() const { return 0.0f; }

    // Lifts the booster button (show) or restores every lifted object.
    void ShowTheBuster(bool show);
    void UpdateBoosterPosition();
    virtual void HideTutorialElements() {}
    // The popup's later state: no arrow, full dimming, the second text.
    void ShowSecondText();
    // Lifts every board cell to the first sorting constant (the ones without a sorting name are logged).
    void LiftBoardCells();
    // Restores the sorting, hides the arrow and the popup, ends.
    void FinishTutorial();
    std::string Text(std::size_t index) const;

    BusterTutorialServices busterServices_;

private:
    SkuId hintType_;
    Engine::Vector3 busterPosition_;
    bool hasButton_ = false;
    std::string buttonSortingName_;
};

} // namespace Corvella::Tillora
