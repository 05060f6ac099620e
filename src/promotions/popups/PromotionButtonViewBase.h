#pragma once

// What the promotions' lobby buttons share as components: the button's root (hidden while the promotion's button
// does not show), its button and its timer's label, the press handed to the button's rules, and the rules enabled
// at the start, on each enable and when new rules are set, then refreshed once a second of real time while the
// component is enabled. The component sits on an object that stays active (the screen's), so that it can show its
// hidden button; it listens to its button only while enabled. Main thread only.
//
// PromotionButtonWidgets is the rules' view over the root and the timer (held by engine pointers: the widgets may
// go first); each call touches only the parts that exist.

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

#include <string>
#include <utility>

namespace Corvella::Tillora {

class PromotionButtonViewBase : public Engine::Behaviour {
public:
    Engine::ObjectPtr<Engine::GameObject> _root;
    Engine::ObjectPtr<Engine::UI::Button> _button;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;

protected:
    PromotionButtonViewBase() = default;
    PromotionButtonViewBase(const PromotionButtonViewBase& other);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Listens to the button and enables the rules (also at the engine's first frame); the next refresh is a second
    // away.
    void Start() override;

    // The rules' steps; Press runs only while there are rules.
    virtual bool HasRules() const = 0;
    virtual void EnableRules() = 0;
    virtual void RefreshRules() = 0;
    virtual void Press() = 0;

private:
    void Update() override;

    EventSubscription click_;
    float nextRefreshIn_ = 0;
};

template <typename View> class PromotionButtonWidgets : public View {
public:
    PromotionButtonWidgets(Engine::ObjectPtr<Engine::GameObject> root, Engine::ObjectPtr<Engine::UI::TextLabel> timer)
        : root_(std::move(root)), timer_(std::move(timer)) {}

    void SetEnabled(bool enabled) override {
        if (Engine::GameObject* root = root_.Get()) {
            root->SetActive(enabled);
        }
    }
    void SetTimerEnabled(bool enabled) override {
        if (Engine::UI::TextLabel* timer = timer_.Get()) {
            timer->GetGameObject()->SetActive(enabled);
        }
    }
    void SetTimerText(const std::string& text) override {
        if (Engine::UI::TextLabel* timer = timer_.Get()) {
            timer->SetText(text);
        }
    }

private:
    Engine::ObjectPtr<Engine::GameObject> root_;
    Engine::ObjectPtr<Engine::UI::TextLabel> timer_;
};

} // namespace Corvella::Tillora
