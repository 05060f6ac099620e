#pragma once

// What the collections' popups do to the parts of their layouts, by path below a root: texts, sliders, shown or
// hidden, scales, buttons; a missing part or component is skipped. `CollectionsDelayedCalls` keeps a popup's
// delayed calls so that they end with its showing (killed at hiding), and never call into a destroyed popup.
// `CollectionsAlbumItemView` binds one collection's tile: the album's tiles and the collection popup's icon.
//
// A picture named by an address (a collection's icon and background, the event's item, the duplicate currency) is
// loaded through the image loader into its image; an address is not a sprite's name. Without a loader, or while the
// picture is missing, the image keeps the look its layout gives it.

#include "challenges/collections/CollectionsFeature.h"

#include "backend/images/IImageLoader.h"
#include "framework/core/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora {

struct CollectionsViewParts {
    static Engine::GameObject* Find(Engine::GameObject* root, const std::string& path);
    template <typename T> static T* Get(Engine::GameObject* root, const std::string& path) {
        Engine::GameObject* part = Find(root, path);
        return part != nullptr ? part->GetComponent<T>() : nullptr;
    }
    // The label's text, or "<none>" without a label.
    static std::string Text(Engine::GameObject* root, const std::string& path);
    static void SetText(Engine::GameObject* root, const std::string& path, const std::string& text);
    // The slider at `normalized` (clamped to 0 … 1) of its range.
    static void SetSlider(Engine::GameObject* root, const std::string& path, float normalized);
    static void SetShown(Engine::GameObject* root, const std::string& path, bool shown);
    static bool IsShown(Engine::GameObject* root, const std::string& path);
    static void SetScale(Engine::GameObject* part, float scale);
    // Subscribes `handler` to the button's click; an empty subscription without a button.
    static EventSubscription OnClick(Engine::GameObject* root, const std::string& path, std::function<void()> handler);
    // The picture at `url` into the image (its image component, added once, shows it and releases it); nothing
    // without an image, an address or a loader.
    static void LoadPicture(Engine::UI::Image* image, const std::string& url,
                            const std::shared_ptr<Assets::IImageLoader>& images);
    static void LoadPicture(Engine::GameObject* root, const std::string& path, const std::string& url,
                            const std::shared_ptr<Assets::IImageLoader>& images);
};

// The look of the "use wild card" mode on a popup (Window/ModeBackground, Window/ModeTitle, Window/Cancel): turned
// on, the parts show, the background fades in and the title and the cancel button grow through their steps
// (scale, seconds); turned off, they fade and shrink and are hidden once gone, unless `stillCurrent` says a later
// turn came meanwhile. Without tweens the parts take their ends at once.
struct CollectionsModeLook {
    float BackgroundAlpha = 0.9f;
    float BackgroundInSeconds = 0.44f;
    float BackgroundOutSeconds = 0.4f;
    std::vector<std::pair<float, float>> TitleIn;
    std::vector<std::pair<float, float>> TitleOut;
    float CancelSeconds = 0.33f;

    void Play(Engine::GameObject* root, bool visible, const std::function<bool()>& stillCurrent) const;

    // The image's alpha to `alpha` over `seconds` (its running fade replaced), then `done`.
    static void FadeTo(Engine::GameObject* part, float alpha, float seconds, std::function<void()> done);
    // The part's scale through `steps` one after another (its running tweens replaced), then `done`.
    static void ScaleThrough(Engine::GameObject* part, const std::vector<std::pair<float, float>>& steps,
                             std::function<void()> done);
};

// Delayed calls for one component T, each given the component while it lives.
template <typename T> class CollectionsDelayedCalls {
public:
    void Later(T& owner, float seconds, std::function<void(T&)> action);
    void StopAll() {
        for (auto& timer : timers_) {
            timer.Kill();
        }
        timers_.clear();
    }

private:
    std::vector<Engine::Tween> timers_;
};

// One collection's tile. Parts: Picture (image); Unlocked with Name, Percent (labels), Fill (slider), Completed and
// Check (the completed look); Locked with LockedName; the tile's own Button and Canvas.
struct CollectionsAlbumItemView {
    // `images`: the loader of the collection's picture (none: the tile keeps its template's picture).
    static void Bind(Engine::GameObject& tile, const CollectionsCampaign& collection,
                     const std::shared_ptr<Assets::IImageLoader>& images);
    // Completed: the check mark and the completed object at scale 1, the bar at 0; else the reverse.
    static void SetStateView(Engine::GameObject& tile, bool completed);
    static void UpdateProgressInstantly(Engine::GameObject& tile, float fraction);

    // The completion: the percentage counts from 0 to 100 while the bar fills (1 s); the bar shrinks away (0.4 s);
    // the tile squashes (0.66 s) while the completed object pops in (0.4 s); the check mark pops in (0.4 s); then
    // `completed`. Without a bar nothing plays (and `completed` never comes). `prefix` is the parts' path below the
    // tile ("Unlocked/" on the album's tiles). Killing the returned sequence stops the steps to come.
    static constexpr float CompletionFillSeconds = 1.0f;
    static constexpr float CompletionBarHideSeconds = 0.4f;
    static constexpr float CompletionReactionSeconds = 0.66f;
    static constexpr float CompletionPopSeconds = 0.4f;
    static constexpr float CompletionSeconds =
        CompletionFillSeconds + CompletionBarHideSeconds + CompletionReactionSeconds + CompletionPopSeconds;
    static Engine::Sequence PlayCompleted(Engine::GameObject& tile, const std::string& prefix,
                                          std::function<void()> completed);
};

} // namespace Corvella::Tillora

#include "platform/tween/engine/EngineTweens.h"

namespace Corvella::Tillora {

template <typename T> void CollectionsDelayedCalls<T>::Later(T& owner, float seconds, std::function<void(T&)> action) {
    if (!Engine::EngineTweens::IsInstalled()) {
        return;
    }
    Engine::ObjectPtr<T> self(&owner);
    timers_.push_back(Engine::EngineTweens::Manager().DelayedCall(seconds, [self, action = std::move(action)] {
        if (T* held = self.Get()) {
            action(*held);
        }
    }));
}

} // namespace Corvella::Tillora
