#pragma once

// The game's light view controllers, without service lookup or timed refresh.
//
// Tillora::ViewController<> is the plain component underneath: CallAfter runs an action once after some
// seconds of scaled game time, on a routine that stops with the component.
//
// Tillora::ViewController<TView> finds its view on waking: set in the scene or on its own object; otherwise on
// the instance of an addressable template loader on its object, now or whenever the loader makes one. It
// calls OnViewLoaded each time it takes a view, and stays silent when it finds none. IsViewLoaded is false
// once the engine destroyed the view. Main thread only.

#include "framework/views/ViewControllerSupport.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

#include <functional>
#include <optional>

namespace Corvella::Tillora {

template <typename TView = void> class ViewController;

template <> class ViewController<void> : public Engine::Behaviour {
public:
    // For seconds above 0 and an action: starts the routine and returns its handle. Otherwise none, and the
    // action is never called.
    std::optional<Engine::Coroutine> CallAfter(float seconds, std::function<void()> action) {
        if (!(seconds > 0.0f) || !action) {
            return std::nullopt;
        }
        return StartCoroutine([seconds, action = std::move(action)]() -> Engine::Routine {
            Engine::WaitForSeconds wait{seconds};
            co_await wait;
            action();
        });
    }

protected:
    ViewController() = default;
    ViewController(const ViewController& other) = default;
};

template <typename TView> class ViewController : public ViewController<void> {
public:
    TView* View() const noexcept { return view_.Get(); }
    bool IsViewLoaded() const noexcept { return static_cast<bool>(view_); }
    // Presets the view, as the scene does before the object wakes.
    void SetView(TView* view) { view_.Reset(view); }

protected:
    ViewController() = default;
    ViewController(const ViewController& other) : ViewController<void>(other), view_(other.view_) {}

    void Awake() override {
        if (!view_) {
            view_.Reset(GetComponent<TView>());
        }
        if (view_) {
            OnViewLoaded();
            return;
        }
        auto* loader = Mvc::ViewControllerSupport::FindLoader(*this, true);
        if (!loader) {
            return;
        }
        if (auto* instance = loader->Go()) {
            TakeView(instance);
            return;
        }
        // Ends with this controller; until then it answers every instance the loader makes.
        instantiated_ = loader->SubscribeInstantiated([this, loader] {
            if (!IsAlive()) {
                return;
            }
            if (auto* instance = loader->Go()) {
                TakeView(instance);
            }
        });
    }

    // The view is there.
    virtual void OnViewLoaded() {}

    void OnCloned(const Engine::CloneMap& map) override { view_.Reset(map.Remap(view_.Get())); }

private:
    void TakeView(Engine::GameObject* instance) {
        if (auto* view = instance->template GetComponent<TView>()) {
            view_.Reset(view);
            OnViewLoaded();
        }
    }

    Engine::ObjectPtr<TView> view_;
    EventSubscription instantiated_;
};

} // namespace Corvella::Tillora
