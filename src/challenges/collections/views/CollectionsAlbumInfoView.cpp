/*
 * Opens and closes the rules view around one delayed call: CloseView starts the out clip and books
 * the deactivation in later_, and Open or a second CloseView drops that booking before doing its
 * own work.
 */
#include "challenges/collections/views/CollectionsAlbumInfoView.h"

#include "challenges/collections/views/CollectionsViewParts.h"

#include "platform/engine/GameObject.h"

namespace Corvella::Tillora {

void CollectionsAlbumInfoView::Open() {
    later_.StopAll();
    closing_ = false;
    GetGameObject()->SetActive(true);
}

void CollectionsAlbumInfoView::CloseView() {
    // A repeated close restarts the clip's wait from zero, so no earlier booking can switch the
    // view off before the new one is due.
    later_.StopAll();
    const float length = Widgets::AnimationTiming::GetClipAnimationTime(&_clips, OutClip);
    if (Engine::AnimatorComponent* animator = _animator.Get()) {
        Engine::Animator& playing = animator->GetAnimator();
        if (!playing.HasState(OutClip)) {
            if (const auto clip = Widgets::AnimationTiming::GetClipByName(&_clips, OutClip)) {
                playing.AddState(*clip);
            }
        }
        playing.Play(OutClip);
    }
    if (length <= 0.0f || !Engine::EngineTweens::IsInstalled()) {
        GetGameObject()->SetActive(false);
        return;
    }
    closing_ = true;
    later_.Later(*this, length, [](CollectionsAlbumInfoView& view) {
        view.closing_ = false;
        view.GetGameObject()->SetActive(false);
    });
}

void CollectionsAlbumInfoView::SetupItemIconByURL(const std::string& url,
                                                  const std::shared_ptr<Assets::IImageLoader>& images) {
    CollectionsViewParts::LoadPicture(_picture.Get(), url, images);
}

void CollectionsAlbumInfoView::SetupItemIconSprite(const std::string& sprite) {
    if (Engine::UI::Image* picture = _picture.Get()) {
        picture->SetSprite(sprite);
    }
}

void CollectionsAlbumInfoView::OnCloned(const Engine::CloneMap& map) {
    // The copy constructor took over the source's pointers, so they are turned to the clone's own
    // parts here. It copies neither later_ nor closing_: a clone made during a close starts with
    // none pending.
    _animator.Reset(map.Remap(_animator.Get()));
    _picture.Reset(map.Remap(_picture.Get()));
}

} // namespace Corvella::Tillora
