/*
 * Keeps a picture in step with the quest feature. Enabling the controller, binding a feature and
 * the feature's three events all lead to UpdateState, which reads the feature afresh and passes
 * the icon and the visibility to the view. The controller holds the subscriptions and drops them
 * when it is disabled; the view only applies what it is given.
 */
#include "events/seasonalquest/views/SeasonalQuestItemPictures.h"

#include "events/seasonalquest/views/SeasonalQuestRewardItem.h"

#include "ui/effects/EffectLayoutMembers.h"

#include "platform/engine/GameObject.h"

namespace Corvella::Tillora::Presentation {

void SeasonalQuestItemPictureView::SetIcon(const std::string& icon) {
    if (_icon) {
        _icon->SetSprite(icon);
    }
}

void SeasonalQuestItemPictureView::SetEnabled(bool enabled) {
    if (GetGameObject() != nullptr) {
        GetGameObject()->SetActive(enabled);
    }
}

// Subscribe lets go of the previous feature before it follows the new one, and UpdateState then
// shows the new one without waiting for an event. Binding null goes back to the services' feature.
void SeasonalQuestItemPictureController::Bind(std::shared_ptr<SeasonalQuestFeature> feature) {
    bound_ = std::move(feature);
    Subscribe();
    UpdateState();
}

std::shared_ptr<SeasonalQuestFeature> SeasonalQuestItemPictureController::Feature() const {
    return bound_ ? bound_ : SeasonalQuestPopupServices::Current().Feature;
}

// Disposing first keeps a Bind followed by OnEnable from leaving two sets of handlers. Without a
// feature nothing is followed until the next Bind or OnEnable tries again.
void SeasonalQuestItemPictureController::Subscribe() {
    changed_.Dispose();
    started_.Dispose();
    expired_.Dispose();
    const auto feature = Feature();
    if (!feature) {
        return;
    }
    Engine::ObjectPtr<SeasonalQuestItemPictureController> self(this);
    const auto refresh = [self] {
        if (self) {
            self->UpdateState();
        }
    };
    changed_ = feature->Changed().Subscribe(refresh);
    started_ = feature->SeasonalQuestStarted().Subscribe(refresh);
    expired_ = feature->SeasonalQuestExpired().Subscribe(refresh);
}

// The icon is set before the view is switched on, so an old picture is not shown first. A feature
// without a collectable icon leaves the present sprite in place.
void SeasonalQuestItemPictureController::UpdateState() {
    SeasonalQuestItemPictureView* shown = view.Get();
    if (shown == nullptr) {
        return;
    }
    const auto feature = Feature();
    if (!feature || !feature->IsInitializedAndEnabled()) {
        shown->SetEnabled(false);
        return;
    }
    if (shown->_icon && feature->CollectableIcon()) {
        shown->SetIcon(*feature->CollectableIcon());
    }
    shown->SetEnabled(true);
}

// Events raised while the controller was disabled were not heard, so the state is read again here.
void SeasonalQuestItemPictureController::OnEnable() {
    Subscribe();
    UpdateState();
}

void SeasonalQuestItemPictureController::OnDisable() {
    changed_.Dispose();
    started_.Dispose();
    expired_.Dispose();
}

bool SeasonalQuestImageController::Enabled() const {
    return view && view->GetGameObject() != nullptr && view->GetGameObject()->ActiveSelf();
}

void SeasonalQuestImageController::SetEnabled(bool enabled) {
    if (view) {
        view->SetEnabled(enabled);
    }
}

namespace {

// The lambda keeps only the pointer to the type name, so callers must pass a string that outlives
// the loader, such as a literal.
template <typename TView> void RegisterQuestPictureView(Engine::UI::UILayoutLoader& loader, const char* type) {
    loader.RegisterComponent(
        type, [type](Engine::GameObject& go, const nlohmann::json& c, const Engine::UI::LayoutReaders::Later& later) {
            auto* view = go.AddComponent<TView>();
            const Effects::LayoutMembers::Members m{go, c, go.Name() + "." + type, later};
            m.Reference("_icon", view->_icon);
        });
}

template <typename TController>
void RegisterQuestPictureController(Engine::UI::UILayoutLoader& loader, const char* type) {
    loader.RegisterComponent(
        type, [type](Engine::GameObject& go, const nlohmann::json& c, const Engine::UI::LayoutReaders::Later& later) {
            auto* controller = go.AddComponent<TController>();
            const Effects::LayoutMembers::Members m{go, c, go.Name() + "." + type, later};
            m.Reference("view", controller->view);
        });
}

} // namespace

void RegisterSeasonalQuestItemPictureLayouts(Engine::UI::UILayoutLoader& loader) {
    RegisterQuestPictureView<SeasonalQuestIconView>(loader, "SeasonalQuestIconView");
    RegisterQuestPictureView<SeasonalQuestImageView>(loader, "SeasonalQuestImageView");
    RegisterQuestPictureController<SeasonalQuestIconController>(loader, "SeasonalQuestIconController");
    RegisterQuestPictureController<SeasonalQuestImageController>(loader, "SeasonalQuestImageController");
}

} // namespace Corvella::Tillora::Presentation
