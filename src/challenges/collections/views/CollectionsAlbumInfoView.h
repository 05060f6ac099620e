#pragma once

// The collections' rules inside their info popup (174): its picture (the running event item's) set from a URL or a
// sprite, and CloseView, which plays the view's "out" clip and deactivates the view once the clip's whole frames
// have played (at once without the clip). Showing it again ends a close still under way.

#include "challenges/collections/views/CollectionsViewParts.h"

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/Image.h"
#include "ui/widgets/AnimationTiming.h"

#include <string>

namespace Corvella::Tillora {

class CollectionsAlbumInfoView : public Engine::Behaviour {
public:
    static constexpr const char* OutClip = "out";

    Engine::ObjectPtr<Engine::AnimatorComponent> _animator;
    Engine::ObjectPtr<Engine::UI::Image> _picture;
    // The animator's clips (the stand-in animator does not list them).
    Widgets::AnimationTiming::ControllerClips _clips;

    CollectionsAlbumInfoView() = default;
    CollectionsAlbumInfoView(const CollectionsAlbumInfoView& other)
        : Behaviour(other), _animator(other._animator), _picture(other._picture), _clips(other._clips) {}

    // The view active again, a close under way ended.
    void Open();
    void CloseView();
    bool Closing() const noexcept { return closing_; }
    // The picture at `url` through `images` (none: the layout's picture stays).
    void SetupItemIconByURL(const std::string& url, const std::shared_ptr<Assets::IImageLoader>& images);
    void SetupItemIconSprite(const std::string& sprite);

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    CollectionsDelayedCalls<CollectionsAlbumInfoView> later_;
    bool closing_ = false;
};

} // namespace Corvella::Tillora
