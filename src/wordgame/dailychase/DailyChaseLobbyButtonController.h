#pragma once

// The daily chase's lobby button, refreshed when its view is set and about once a second: shown while the
// running campaign's level has arrived and the player is not in a seasonal room, and the campaign is neither
// completed nor expired; a completed or expired campaign asks the feature for a new one and keeps the button only
// when its record says so (`lbv`). The "play" face shows while the chase is open, the countdown face once it is
// completed; the countdown label shows the campaign's time left on every refresh. A press starts the chase level,
// or opens the completed popup once the chase is done. The campaign's pictures (the button's icon as its
// background, the item's picture on "Item") are loaded once per controller, one after the other, the first time
// the button could show, and released with it; a picture that does not come leaves the built-in look.
//
// The controller sits on an object that stays active; the button's object is its view ("Play" and "Countdown"
// faces, "Countdown/Timer" label, "Glow", and its Canvas, whose sorting the tutorial state lifts). While it has a
// view it is the popups' lobby icon. Main thread only.

#include "wordgame/dailychase/DailyChaseLobbyServices.h"

#include "backend/images/HeldSprite.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

#include "framework/core/Event.h"

#include <memory>
#include <string>

namespace Corvella::Tillora::Presentation {

class DailyChaseLobbyButtonController final : public Engine::Behaviour, public IDailyChaseLobbyIcon {
public:
    static constexpr float UpdateInterval = 1.0f;

    static constexpr const char* Caption = "Daily Chase";
    // The image ids of the button's pictures: its icon (the button's background) and the item ("Item").
    static constexpr const char* ButtonImageId = "daily_chase_lobby_image";
    static constexpr const char* ItemImageId = "daily_chase_item_image";

    // The button's view under `parent`, made in code (hidden until a state update shows it): a bee-yellow button
    // with the caption on the "play" face and the caption over the timer on the countdown face.
    static Engine::GameObject* BuildView(Engine::GameObject& parent);

    void SetServices(std::shared_ptr<const DailyChaseLobbyServices> services);
    void SetView(Engine::GameObject* view);
    Engine::GameObject* View() const { return view_.Get(); }

    void UpdateState();
    void OnPressed();

    // --- IDailyChaseLobbyIcon
    void SetTutorialState(bool lifted) override;
    Engine::Transform* IconTransform() override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void SetEnabled(bool enabled);
    void SetPlayEnabled(bool enabled);
    // Once per controller, with the first campaign whose level has arrived.
    void PreloadButtonImage();
    // The item's picture, asked for once the icon's load has ended.
    void LoadItemImage(const std::string& url);
    void SetImage(const char* path, const std::shared_ptr<Engine::Sprite>& sprite);

    std::shared_ptr<const DailyChaseLobbyServices> services_ = std::make_shared<const DailyChaseLobbyServices>();
    Engine::ObjectPtr<Engine::GameObject> view_;
    EventSubscription click_;
    float untilRefresh_ = 0;
    bool preloadStarted_ = false;
    Assets::HeldSprite buttonSprite_;
    Assets::HeldSprite itemSprite_;
};

} // namespace Corvella::Tillora::Presentation
