#pragma once

// The rolling puzzle's lobby button on the screen: the view over a button object of the lobby's layout (its
// "Timer" label, its "Attention" mark and its "Offline" cover, each optional; the object itself is the container)
// and the controller that runs RollingPuzzleLobbyButton's rules over it once a second and whenever the feature
// changes, with the button's clicks as presses. The controller sits on an object that stays active (the lobby), so
// that it can show the hidden button. The campaign's icon loads into the button's "Icon" image (optional) through
// the promotions' picture source; its address is kept either way. Main thread only.

#include "promotions/popups/RollingPuzzleLobbyButton.h"

#include "backend/images/presentation/ImageLoader.h"
#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/TextLabel.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

class RollingPuzzleLobbyButtonSceneView final : public IRollingPuzzleLobbyButtonView {
public:
    explicit RollingPuzzleLobbyButtonSceneView(Engine::GameObject& button);

    void SetContainerActive(bool active) override;
    void SetOffline(bool offline) override;
    void SetAttentionActive(bool active) override;
    void SetIconUrl(const std::string& url) override;
    void SetTimerText(const std::string& text) override;

    const std::string& IconUrl() const noexcept { return iconUrl_; }

    // The icon's picture (null without an "Icon" image).
    Engine::ObjectPtr<Presentation::ImageLoader> _iconImageLoader;

private:
    Engine::ObjectPtr<Engine::GameObject> container_;
    Engine::ObjectPtr<Engine::UI::TextLabel> timer_;
    Engine::ObjectPtr<Engine::GameObject> attention_;
    Engine::ObjectPtr<Engine::GameObject> offline_;
    std::string iconUrl_;
    EventSubscription iconArrived_;
};

class RollingPuzzleLobbyButtonController final : public Engine::Behaviour {
public:
    RollingPuzzleLobbyButtonController() = default;
    // A copy binds nothing: it is bound again.
    RollingPuzzleLobbyButtonController(const RollingPuzzleLobbyButtonController& other) : Engine::Behaviour(other) {}

    // The rules over the button object's view; the button's clicks press it. The state is shown at once.
    void Bind(Engine::GameObject& button, RollingPuzzleLobbyButtonServices services);
    const RollingPuzzleLobbyButton* Rules() const noexcept { return rules_.get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();

    std::shared_ptr<RollingPuzzleLobbyButton> rules_;
    std::function<std::shared_ptr<Rolling::RollingPuzzleFeature>()> feature_;
    // The feature whose changes are followed (none yet: the game composes it later).
    std::weak_ptr<Rolling::RollingPuzzleFeature> followed_;
    EventSubscription clicked_;
    EventSubscription changed_;
    float nextIn_ = 0;
};

} // namespace Corvella::Tillora
