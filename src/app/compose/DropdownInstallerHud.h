#pragma once

// The level HUD's part of the feature dropdown (built by DropdownInstaller): the HUD's showing scales the standing
// level screen's dropdown in, and a collected weekly bonus letter, once it has flown, counts on the weekly bonus
// element one second later; the dropdown's main fly target, where the level's found items fly. Main thread only.

#include "events/dropdown/WeeklyBonusDropdownIconController.h"
#include "events/dropdown/WordGameFeatureDropdownView.h"
#include "platform/engine/Object.h"
#include "wordgame/game/ForwardingWordGameHud.h"

#include <memory>

namespace Corvella::Engine {
class GameObject;
}
namespace Corvella::Engine::UI {
class RectTransform;
}
namespace Corvella::Tillora {
class WordGame;
}

namespace Corvella::App {

// The dropdown's main fly target: a point at the centre of its header, a child of `host` (the dropdown's node) that
// stays when the header hides; the level screen's found items (the quest's item, a weekly bonus letter) are aimed at
// it. A dropdown that has one keeps it.
Engine::UI::RectTransform* AimFoundItemsAtTheDropdown(Tillora::Presentation::WordGameFeatureDropdownView& dropdown,
                                                      Engine::GameObject& host, Tillora::WordGame* level);

// What the level HUD reaches of the level screen's dropdown; the screen attaches after the HUD is made.
class DropdownOfScreen {
public:
    // The screen's dropdown and weekly bonus controller (either may be null); a HUD that already showed scales the
    // dropdown in at once.
    void Attach(Tillora::Presentation::WordGameFeatureDropdownView* dropdown,
                Tillora::Presentation::WeeklyBonusDropdownIconController* weekly);
    void HudShown();
    // The item's amount is its letter id.
    void WeeklyLetterLanded(const Tillora::SkuItem& item);

private:
    Engine::ObjectPtr<Tillora::Presentation::WordGameFeatureDropdownView> dropdown_;
    Engine::ObjectPtr<Tillora::Presentation::WeeklyBonusDropdownIconController> weekly_;
    bool hudShown_ = false;
};

class DropdownLevelHud final : public Tillora::ForwardingWordGameHud {
public:
    DropdownLevelHud(std::shared_ptr<Tillora::IWordGameHud> inner, std::shared_ptr<DropdownOfScreen> screen)
        : ForwardingWordGameHud(std::move(inner)), screen_(std::move(screen)) {}

    void ShowHud() override;
    void AddWeeklyBonusItem(const Tillora::SkuItem& item) override;

private:
    std::shared_ptr<DropdownOfScreen> screen_;
};

} // namespace Corvella::App
