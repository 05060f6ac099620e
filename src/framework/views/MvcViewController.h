#pragma once

// Mvc::ViewController<TView>: a scene component that drives one view component and refreshes it on the frame
// clock. The view is set in the scene, or found on the controller's own object, or on the instance a template
// loader on that object creates (now or later). On waking the controller asks its subclass to take its
// services (OnInitialize, with GetServiceProvider's provider, else the nearest service-provider component
// among its object and the parents, else the provider without services) and, with a view, tells it the view
// is there (OnViewLoaded). A controller without view and without loader warns once on the console.
//
// Refresh (OnUpdateState), while the component is enabled and has a view:
// - on enabling (and when a view arrives late), at once; the timer then starts at a random value between 0.1
//   and the interval (engine random), or at 0 for an interval of 0.1 or less, so that many controllers spread
//   their refreshes over different frames;
// - each frame with an interval of 0 or more: the frame's scaled time is added, and when the sum exceeds the
//   interval the timer goes back to 0 and the state is refreshed. An interval of 0 refreshes every frame; a
//   negative one (the default -1) only on enabling and on a late view.
//
// A view destroyed by the engine counts as absent from then on. Main thread only.

#include "framework/app/IServiceProvider.h"
#include "framework/app/ServiceRegistry.h"
#include "framework/views/ViewControllerSupport.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

#include <typeindex>

namespace Corvella::Mvc {

template <typename TView> class ViewController : public Engine::Behaviour {
public:
    TView* View() const noexcept { return view_.Get(); }
    bool IsViewLoaded() const noexcept { return static_cast<bool>(view_); }
    // Presets the view, as the scene does before the object wakes.
    void SetView(TView* view) { view_.Reset(view); }

    // Seconds between refreshes; -1 (no timed refresh) unless set.
    float UpdateInterval() const noexcept { return updateInterval_; }
    void SetUpdateInterval(float seconds) noexcept { updateInterval_ = seconds; }

protected:
    ViewController() = default;
    // A copy keeps the scene's settings (the view, the interval); the loader subscription is the original's.
    ViewController(const ViewController& other)
        : Engine::Behaviour(other), view_(other.view_), updateInterval_(other.updateInterval_) {}

    // The provider for OnInitialize; none in the base.
    virtual IServiceProvider* GetServiceProvider() { return nullptr; }
    // Takes the services the subclass needs.
    virtual void OnInitialize(IServiceProvider& serviceProvider) = 0;
    // The view is there.
    virtual void OnViewLoaded() {}
    // Refreshes the view from the model.
    virtual void OnUpdateState() = 0;

    void Awake() override {
        if (!view_) {
            if (auto* own = GetComponent<TView>()) {
                view_.Reset(own);
            } else {
                FindViewOnLoader();
            }
        }
        IServiceProvider* provider = GetServiceProvider();
        if (!provider) {
            provider = GetComponentInParent<IServiceProvider>();
        }
        if (!provider) {
            provider = &NullServiceProvider::Instance();
        }
        OnInitialize(*provider);
        if (view_) {
            OnViewLoaded();
        }
    }

    void OnEnable() override {
        if (!view_) {
            return;
        }
        ResetTimer();
        OnUpdateState();
    }

    void Update() override {
        if (!view_ || updateInterval_ < 0.0f) {
            return;
        }
        updateTimer_ += Engine::Time::DeltaTime();
        if (updateTimer_ > updateInterval_) {
            updateTimer_ = 0.0f;
            OnUpdateState();
        }
    }

    void OnDisable() override {}
    void OnDestroy() override {}

    void OnCloned(const Engine::CloneMap& map) override { view_.Reset(map.Remap(view_.Get())); }

private:
    void FindViewOnLoader() {
        auto* loader = ViewControllerSupport::FindLoader(*this, false);
        if (!loader) {
            ViewControllerSupport::WarnNoView(*this, std::type_index(typeid(TView)));
            return;
        }
        if (auto* instance = loader->Go()) {
            if (auto* view = instance->template GetComponent<TView>()) {
                view_.Reset(view);
            } else {
                ViewControllerSupport::WarnNoView(*this, std::type_index(typeid(TView)));
            }
            return;
        }
        Engine::ObjectPtr<Engine::Component> loaderObject(ViewControllerSupport::AsComponent(loader));
        // Ends with this controller; until then it answers every instance the loader makes.
        instantiated_ = loader->SubscribeInstantiated([this, loader, loaderObject] {
            if (!IsAlive() || !loaderObject) {
                return;
            }
            auto* instance = loader->Go();
            auto* view = instance ? instance->template GetComponent<TView>() : nullptr;
            if (!view) {
                return;
            }
            view_.Reset(view);
            ResetTimer();
            OnViewLoaded();
            OnUpdateState();
        });
    }

    void ResetTimer() { updateTimer_ = updateInterval_ > 0.1f ? Engine::Random::Range(0.1f, updateInterval_) : 0.0f; }

    Engine::ObjectPtr<TView> view_;
    float updateInterval_ = -1.0f;
    float updateTimer_ = 0.0f;
    EventSubscription instantiated_;
};

} // namespace Corvella::Mvc
