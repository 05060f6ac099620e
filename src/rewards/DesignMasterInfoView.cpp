/*
 * Wires the back button when the panel wakes and hides the panel on Close, at once or from a
 * coroutine that waits out the closing clip.
 */
#include "rewards/DesignMasterInfoView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace Corvella::Tillora {

void DesignMasterInfoView::Awake() {
    if (!_mainAnimator) {
        _mainAnimator.Reset(GetComponent<Engine::AnimatorComponent>());
    }
    if (Engine::UI::Button* back = _backButton.Get()) {
        // The listener keeps an ObjectPtr and checks it at each click, rather than relying on a
        // bare this that may no longer be valid.
        Engine::ObjectPtr<DesignMasterInfoView> self(this);
        back->OnClick().AddListener([self] {
            if (DesignMasterInfoView* view = self.Get()) {
                view->Close();
            }
        });
    }
}

void DesignMasterInfoView::Close() {
    Engine::GameObject* go = GetGameObject();
    if (go == nullptr || !go->ActiveInHierarchy()) {
        return;
    }
    float length = 0.0f;
    if (Engine::AnimatorComponent* animator = _mainAnimator.Get(); animator != nullptr) {
        if (animator->GetAnimator().Play(OutState)) {
            length = animator->GetAnimator().CurrentClipLength();
        }
    }
    if (length <= 0.0f) {
        go->SetActive(false);
        return;
    }
    Engine::ObjectPtr<Engine::GameObject> panel(go);
    StartCoroutine([panel, length]() -> Engine::Routine {
        Engine::WaitForSeconds wait{length};
        co_await wait;
        if (Engine::GameObject* object = panel.Get()) {
            object->SetActive(false);
        }
    });
}

// The copied fields still refer to the source's button and animator, so both are passed through
// the clone map; otherwise closing the clone would play the source's animation.
void DesignMasterInfoView::OnCloned(const Engine::CloneMap& map) {
    _backButton.Reset(map.Remap(_backButton.Get()));
    _mainAnimator.Reset(map.Remap(_mainAnimator.Get()));
}

} // namespace Corvella::Tillora
