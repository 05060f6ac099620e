#pragma once

// The challenge-button tutorial ("challenge_center_tutorial_popup", 195, no in-data): it points the player at the
// challenge center's button, with the lobby's view in the farm and the level's view anywhere else. Its button
// hides it, not cancelled; whoever queued it (ChallengeButtonTutorialAction) then opens the challenge center in
// tutorial mode. The popup neither writes the tutorial's mark nor pays anything.
//
// Layout component "ChallengeTutorialPopup" (besides the shared popup members): paths _lobbyView, _levelView
// (objects), _lobbyButton, _levelButton (buttons inside them).
//
// Main thread only.

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/popups/framework/GenericPopup.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora {

struct ChallengeTutorialPopupServices {
    // The player is in the farm (its lobby); empty: the lobby's view.
    std::function<bool()> IsInFarm;
};

class ChallengeTutorialPopup : public Popups::GenericPopup<Popups::DummyPopupData, Popups::DummyPopupData> {
public:
    ChallengeTutorialPopup() = default;
    ChallengeTutorialPopup(const ChallengeTutorialPopup& other);

    Engine::ObjectPtr<Engine::GameObject> _lobbyView;
    Engine::ObjectPtr<Engine::GameObject> _levelView;
    Engine::ObjectPtr<Engine::UI::Button> _lobbyButton;
    Engine::ObjectPtr<Engine::UI::Button> _levelButton;

    void SetServices(std::shared_ptr<const ChallengeTutorialPopupServices> services) {
        services_ = std::move(services);
    }

    // Hides the popup, not cancelled.
    void ButtonClick();

    static void Register(Engine::UI::UILayoutLoader& loader,
                         std::shared_ptr<const ChallengeTutorialPopupServices> services);

protected:
    void Awake() override;
    void OnHiding() override;
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::shared_ptr<const ChallengeTutorialPopupServices> services_;
};

} // namespace Corvella::Tillora
