/*
 * Ties the lobby button's rules to a scene object and keeps them current. Binding builds the view
 * from the button's named children, hands it to the rules object and refreshes at once. Afterwards
 * the frame countdown triggers refreshes, while clicks and the feature's change event call the
 * rules directly. The controller holds the rules by shared pointer and the event handlers hold
 * them weakly, so a handler does nothing once the rules are gone.
 */
#include "promotions/popups/RollingPuzzleLobbyButtonView.h"

#include "promotions/popups/ThreePartedPromotionPanelView.h"

#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Corvella::Tillora {

namespace {

// Touches the object only when its own active flag differs, so the repeated updates cause no
// needless activation; a missing part is skipped.
void ShowRollingButtonPart(const Engine::ObjectPtr<Engine::GameObject>& part, bool shown) {
    if (Engine::GameObject* go = part.Get(); go != nullptr && go->ActiveSelf() != shown) {
        go->SetActive(shown);
    }
}

} // namespace

RollingPuzzleLobbyButtonSceneView::RollingPuzzleLobbyButtonSceneView(Engine::GameObject& button)
    : container_(&button), attention_(button.FindChild("Attention")), offline_(button.FindChild("Offline")) {
    if (Engine::GameObject* timer = button.FindChild("Timer")) {
        timer_.Reset(timer->GetComponent<Engine::UI::TextLabel>());
    }
    if (Engine::GameObject* icon = button.FindChild("Icon")) {
        if (auto* image = icon->GetComponent<Engine::UI::Image>()) {
            // A loader already on the icon is reused; one is attached only when there is none.
            Presentation::ImageLoader* loader = icon->GetComponent<Presentation::ImageLoader>();
            _iconImageLoader.Reset(loader != nullptr ? loader : &Presentation::ImageLoader::AttachTo(*image));
        }
    }
}

void RollingPuzzleLobbyButtonSceneView::SetContainerActive(bool active) {
    ShowRollingButtonPart(container_, active);
}

void RollingPuzzleLobbyButtonSceneView::SetOffline(bool offline) {
    ShowRollingButtonPart(offline_, offline);
}

void RollingPuzzleLobbyButtonSceneView::SetAttentionActive(bool active) {
    ShowRollingButtonPart(attention_, active);
}

void RollingPuzzleLobbyButtonSceneView::SetIconUrl(const std::string& url) {
    iconUrl_ = url;
    ThreePartedPromotionPanelView::ShowPicture(_iconImageLoader.Get(), url, iconArrived_);
}

void RollingPuzzleLobbyButtonSceneView::SetTimerText(const std::string& text) {
    if (Engine::UI::TextLabel* timer = timer_.Get(); timer != nullptr && timer->Text() != text) {
        timer->SetText(text);
    }
}

void RollingPuzzleLobbyButtonController::Bind(Engine::GameObject& button, RollingPuzzleLobbyButtonServices services) {
    // Copied before `services` is moved into the rules below, since the moved-from function could
    // be empty.
    feature_ = services.Feature;
    rules_ = std::make_shared<RollingPuzzleLobbyButton>(std::make_shared<RollingPuzzleLobbyButtonSceneView>(button),
                                                        std::move(services));
    clicked_.Dispose();
    if (auto* click = button.GetComponent<Engine::UI::Button>()) {
        std::weak_ptr<RollingPuzzleLobbyButton> rules = rules_;
        clicked_ = click->OnClick().Subscribe([rules] {
            if (const auto held = rules.lock()) {
                held->OnPressed();
            }
        });
    }
    Refresh();
}

void RollingPuzzleLobbyButtonController::Refresh() {
    // Restarted before the early return, so an unbound controller also waits a second between
    // attempts.
    nextIn_ = 1.0f;
    if (!rules_) {
        return;
    }
    // The feature's changes (a step taken, a campaign started or ended) show at once.
    const auto feature = feature_ ? feature_() : nullptr;
    // Subscribes again only when the feature object differs; the weak pointer allows the
    // comparison without keeping the old feature alive.
    if (feature != followed_.lock()) {
        followed_ = feature;
        changed_.Dispose();
        if (feature) {
            std::weak_ptr<RollingPuzzleLobbyButton> rules = rules_;
            changed_ = feature->Changed().Subscribe([rules] {
                if (const auto held = rules.lock()) {
                    held->UpdateState();
                }
            });
        }
    }
    rules_->UpdateState();
}

void RollingPuzzleLobbyButtonController::Update() {
    nextIn_ -= Engine::Time::DeltaTime();
    // With frames of 0.4 s the countdown runs 0.6, 0.2, -0.2 and refreshes on the third; the
    // overshoot is dropped, as Refresh starts again from 1.
    if (nextIn_ <= 0) {
        Refresh();
    }
}

void RollingPuzzleLobbyButtonController::OnDestroy() {
    clicked_.Dispose();
    changed_.Dispose();
    rules_.reset();
    Engine::Behaviour::OnDestroy();
}

} // namespace Corvella::Tillora
