/*
 * Ties the level HUD to the feature dropdown of the level screen. Each HUD call goes to the
 * wrapped HUD first and then to the shared DropdownOfScreen, which looks its dropdown and weekly
 * controller up again on every call and skips whichever is null. The HUD's showing and the
 * attaching of the dropdown may come in either order: hudShown_ remembers an earlier showing, so
 * whichever comes second enables the dropdown.
 */
#include "app/compose/DropdownInstallerHud.h"

#include "app/CodeBuiltUi.h"
#include "platform/ui/RectTransform.h"
#include "wordgame/game/WordGame.h"

#include <cstdint>

namespace Corvella::App {

Engine::UI::RectTransform* AimFoundItemsAtTheDropdown(Tillora::Presentation::WordGameFeatureDropdownView& dropdown,
                                                      Engine::GameObject& host, Tillora::WordGame* level) {
    Engine::UI::RectTransform* target = dropdown.MainFlyTarget();
    if (target == nullptr) {
        target = CodeBuiltUi::Box("MainFlyTarget", &host, {0.5f, 0.5f}, {0, 0}, {0, 0})
                     ->GetComponent<Engine::UI::RectTransform>();
        dropdown.mainFlyTarget.Reset(target);
    }
    // Without a level the target is still made and returned; only the aiming of the found items is
    // left out.
    if (level != nullptr) {
        level->_collectableItemsTarget.Reset(target);
    }
    return target;
}

void DropdownOfScreen::Attach(Tillora::Presentation::WordGameFeatureDropdownView* dropdown,
                              Tillora::Presentation::WeeklyBonusDropdownIconController* weekly) {
    dropdown_.Reset(dropdown);
    weekly_.Reset(weekly);
    if (hudShown_ && dropdown != nullptr) {
        dropdown->EnableDropdown(true);
    }
}

void DropdownOfScreen::HudShown() {
    hudShown_ = true;
    if (auto* dropdown = dropdown_.Get()) {
        dropdown->EnableDropdown(true);
    }
}

void DropdownOfScreen::WeeklyLetterLanded(const Tillora::SkuItem& item) {
    if (auto* weekly = weekly_.Get()) {
        weekly->UpdateCounter(static_cast<std::int32_t>(item.Amount), 1, 1);
    }
}

void DropdownLevelHud::ShowHud() {
    Inner().ShowHud();
    if (screen_) {
        screen_->HudShown();
    }
}

void DropdownLevelHud::AddWeeklyBonusItem(const Tillora::SkuItem& item) {
    Inner().AddWeeklyBonusItem(item);
    if (screen_) {
        screen_->WeeklyLetterLanded(item);
    }
}

} // namespace Corvella::App
