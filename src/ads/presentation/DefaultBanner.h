#pragma once

// The house banner: when the player may see banners and no network banner is on screen, the bottom strip shows
// our own cross-promotion pictures in turn, each linked to a store page.
//
// DefaultBannerController (a scene component) makes the view once (lazily, as soon as the scene has a place for
// it), then once a second decides whether the house banner shows: no NoAds item, the player in one of
// "default_banner_enabled_segments", the banner UI enabled and no network banner visible. Every change is sent as
// DefaultBannerMessage on the default messenger (the no-ads close button listens). DefaultBannerView shows the
// slot's picture ("Banner · <picture>" in the terminal) and moves to the next one every replace time; until a
// remote picture has loaded it shows the built-in banner of the slot. Pressing it opens the slot's store link.
// Main thread.

#include "ads/presentation/DefaultBannerMessage.h"
#include "ads/rules/HouseBannerEntries.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIBehaviour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella {
class IReadOnlyKeyValueStorage;
}
namespace Corvella::Engine::UI {
class Button;
class Image;
class RectTransform;
class TextLabel;
class UILayoutLoader;
} // namespace Corvella::Engine::UI
namespace Corvella::Tillora::Presentation {
class ImageLoader;
}

namespace Corvella::Tillora::Presentation {

class DefaultBannerView final : public Engine::UI::UIBehaviour {
public:
    static constexpr float DefaultReplaceTime = 5;
    static constexpr float FallbackHeight = 110;

    DefaultBannerView() = default;
    DefaultBannerView(const DefaultBannerView& other);

    // The container's height: the reference's lower offset less 20, or 110 when that is not above 0.
    void RefreshHeight();
    static float HeightFor(float referenceOffset) noexcept;
    void SetImagesQueue(std::vector<std::string> pictures, float replaceTime);
    void SetActive(bool active);
    void ButtonClickHandler();

    std::int32_t Slot() const noexcept { return counter_; }
    bool PictureLoaded() const noexcept { return pictureLoaded_; }
    // What the strip shows now: "Banner · <picture>".
    std::string ShownText() const;

    Engine::ObjectPtr<Engine::UI::Button> Button;
    Engine::ObjectPtr<ImageLoader> Loader;
    Engine::ObjectPtr<Engine::UI::Image> Picture;
    Engine::ObjectPtr<Engine::UI::TextLabel> Label;
    Engine::ObjectPtr<Engine::UI::RectTransform> Reference;
    Engine::ObjectPtr<Engine::UI::RectTransform> Container;
    // Sprites shown per slot until a remote picture has loaded.
    std::vector<std::string> BuiltInBanners;
    // Called with the slot on screen when the banner is pressed.
    std::function<void(std::int32_t slot)> ButtonClickAction;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void ShowSlot();

    std::vector<std::string> pictures_;
    float replaceTime_ = DefaultReplaceTime;
    float shownFor_ = 0;
    std::int32_t counter_ = 0;
    bool pictureLoaded_ = false;
    bool rotating_ = false;
    std::vector<EventSubscription> subscriptions_;
};

class DefaultBannerController : public Engine::Behaviour {
public:
    // What the once-a-second rule reads; each may be left empty.
    struct Services {
        // The remote configuration; none: every key at its default.
        std::function<const IReadOnlyKeyValueStorage*()> GameConfig;
        // The player's inventory holds a NoAds item; none: it does not.
        std::function<bool()> HasNoAds;
        // Whether the player is in the segment; none: no segments (the banner never shows).
        std::function<bool(std::int32_t segmentId)> IsInSegment;
        // The ads feature's banner UI flag and whether its network banner is visible; none: off, and none.
        std::function<bool()> BannerUiEnabled;
        std::function<bool()> IsMediationBannerVisible;
        // Where the view is made (the popups' parent); null: not yet, tried again next frame.
        std::function<Engine::GameObject*()> ViewParent;
        // Opens a store link; none: the system browser.
        std::function<void(const std::string& url)> OpenUrl;
    };

    DefaultBannerController() = default;
    DefaultBannerController(const DefaultBannerController& other) = default;

    // Makes the view (once, when it has a parent); false while it must wait.
    bool Init();
    // Evaluates the rule now: shows or hides the view and sends the message when the result changed.
    void UpdateState();
    void BannerClickAction(std::int32_t slot);
    bool IsEnabledBySegment() const;
    bool IsEnabled() const noexcept { return enabled_; }
    DefaultBannerView* View() const noexcept { return view_.Get(); }

    // The entries every controller shares; an empty text changes nothing.
    static void ParseBannerUrls(const std::string& text);
    static const HouseBannerEntries& BannerUrls() noexcept;

    Engine::ObjectPtr<Engine::GameObject> ViewTemplate;
    Services Inputs;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool Evaluate() const;

    Engine::ObjectPtr<DefaultBannerView> view_;
    float timer_ = 0;
    bool initialized_ = false;
    bool enabled_ = false;
};

// The layouts' component type "DefaultBannerView".
void RegisterDefaultBannerComponents(Engine::UI::UILayoutLoader& loader);

} // namespace Corvella::Tillora::Presentation
