/*
 * Turns a task object's animation request into a call on the published list and sets up the
 * instance when the load delivers it. The caller receives a small handle through the ready
 * callback, and that handle can only stop the animation. If no list is published or the load
 * brings no animation, the ready callback is not called.
 */
#include "farm/scene/animations/PublishedTaskAnimations.h"

#include "farm/scene/animations/BaseAnimation.h"
#include "farm/scene/animations/VistaraAnimationLoader.h"
#include "farm/scene/animations/VistaraAnimationsListHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Corvella::Tillora {

namespace {

// A playing animation as the task object holds it: stopping it after its instance is gone does nothing.
class PlayingAnimation final : public IGenericTaskAnimation {
public:
    explicit PlayingAnimation(BaseAnimation* animation) : animation_(animation) {}
    void Stop() override {
        if (animation_) {
            animation_->Stop();
        }
    }

private:
    Engine::ObjectPtr<BaseAnimation> animation_;
};

} // namespace

void PublishedTaskAnimations::LoadAndPlay(const GenericAnimationRequest& request,
                                          std::function<void(std::shared_ptr<IGenericTaskAnimation>)> ready) {
    VistaraAnimationsListHolder* list = VistaraAnimationLoader::Animations();
    if (list == nullptr) {
        return;
    }
    // The request is captured by value because the load may finish after the caller's reference
    // has gone.
    list->LoadAndPlayAnimation(
        static_cast<VistaraAnimation>(request.kind), [request, ready = std::move(ready)](BaseAnimation* animation) {
            if (animation == nullptr) {
                return;
            }
            auto playing = std::make_shared<PlayingAnimation>(animation);
            // The object is switched on before it is set up and played. The duration and points
            // must be in place before Play, which starts the effects that use them.
            animation->GetGameObject()->SetActive(true);
            animation->GetTransform()->SetPosition({request.position.x, request.position.y, 0});
            animation->SetDuration(request.duration);
            animation->SetPoints(request.start, request.end);
            animation->GetTransform()->SetLocalScale({request.scale, request.scale, request.scale});
            animation->Play(request.flipped);
            if (ready) {
                // The caller gets its handle only after Play has been called.
                ready(std::move(playing));
            }
        });
}

} // namespace Corvella::Tillora
