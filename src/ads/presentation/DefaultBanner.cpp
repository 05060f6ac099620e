/*
 * Drives the house banner with two timers: the controller's decides about once a second whether
 * the strip shows, the view's turns the pictures. The controller's Init reads the configuration
 * into one shared set of entries, then gives the new view a copy of the pictures and a click
 * action. A click travels back as a slot number, which the controller looks up in the shared
 * links. The view starts hidden, and UpdateState is what shows it.
 */
#include "ads/presentation/DefaultBanner.h"

#include "backend/images/presentation/ImageLoader.h"
#include "features/config/ConfigExtensions.h"
#include "framework/app/Messenger.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SystemBrowser.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutReaders.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include <charconv>
#include <exception>

namespace Corvella::Tillora::Presentation {

namespace {

// Built on first use and shared by all controllers, so a successful parse by one changes the links
// the others open.
HouseBannerEntries& DefaultBannerSharedEntries() {
    static HouseBannerEntries entries;
    return entries;
}

template <typename T> void DefaultBannerRemapRef(Engine::ObjectPtr<T>& ref, const Engine::CloneMap& map) {
    ref.Reset(map.Remap(ref.Get()));
}

// "promo_1" of "https://content.example/banners/promo_1.png".
std::string BannerPictureName(const std::string& address) {
    std::string name = ImageLoader::GetFileNameFromUrl(address);
    // Only the last extension is cut: "a.b.png" gives "a.b". A name that merely starts with its
    // only dot, such as ".png", stays whole.
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) {
        name.resize(dot);
    }
    return name;
}

} // namespace

// --- view ---

DefaultBannerView::DefaultBannerView(const DefaultBannerView& other)
    : Engine::UI::UIBehaviour(other), Button(other.Button), Loader(other.Loader), Picture(other.Picture),
      Label(other.Label), Reference(other.Reference), Container(other.Container), BuiltInBanners(other.BuiltInBanners),
      pictures_(other.pictures_), replaceTime_(other.replaceTime_) {}

// The copy constructor took over the original's references; here each goes through the clone map.
// A new reference field needs a line in both places.
void DefaultBannerView::OnCloned(const Engine::CloneMap& map) {
    Engine::UI::UIBehaviour::OnCloned(map);
    DefaultBannerRemapRef(Button, map);
    DefaultBannerRemapRef(Loader, map);
    DefaultBannerRemapRef(Picture, map);
    DefaultBannerRemapRef(Label, map);
    DefaultBannerRemapRef(Reference, map);
    DefaultBannerRemapRef(Container, map);
}

float DefaultBannerView::HeightFor(float referenceOffset) noexcept {
    // An offset of 90 gives 70; an offset of 20 gives 0 and so falls back to 110.
    const float height = referenceOffset - 20.0f;
    // Below an offset of 20 the strip would fold over the layout.
    return height > 0 ? height : FallbackHeight;
}

void DefaultBannerView::RefreshHeight() {
    Engine::UI::RectTransform* container = Container.Get();
    if (!container) {
        return;
    }
    // Without a reference the offset counts as 0, which leads to the fallback height. The width is
    // kept as it is.
    const float offset = Reference ? Reference->OffsetMin().y : 0.0f;
    container->SetSizeDelta(Engine::Vector2{container->SizeDelta().x, HeightFor(offset)});
}

void DefaultBannerView::SetImagesQueue(std::vector<std::string> pictures, float replaceTime) {
    pictures_ = std::move(pictures);
    replaceTime_ = replaceTime;
    // The slot is kept when the new list still has it: slot 1 stays with three pictures, slot 4
    // goes back to 0. ShowSlot relies on this range when it indexes the list.
    if (counter_ >= static_cast<std::int32_t>(pictures_.size())) {
        counter_ = 0;
    }
    // A disabled view only stores the list; OnEnable starts the rotation later.
    if (IsActiveAndEnabled() && !pictures_.empty()) {
        rotating_ = true;
        shownFor_ = 0;
        ShowSlot();
    }
}

void DefaultBannerView::SetActive(bool active) {
    // The controller calls this at every evaluation, so an unchanged state must cost nothing.
    if (GetGameObject()->ActiveSelf() != active) {
        GetGameObject()->SetActive(active);
    }
}

void DefaultBannerView::ButtonClickHandler() {
    if (ButtonClickAction) {
        ButtonClickAction(counter_);
    }
}

std::string DefaultBannerView::ShownText() const {
    return Label ? Label->Text() : std::string();
}

void DefaultBannerView::OnEnable() {
    Engine::UI::UIBehaviour::OnEnable();
    // The handlers hold a handle, not `this`, and do nothing once the view is gone.
    Engine::ObjectPtr<DefaultBannerView> self(this);
    if (Engine::UI::Button* button = Button.Get()) {
        subscriptions_.push_back(button->OnClick().Subscribe([self] {
            if (DefaultBannerView* view = self.Get()) {
                view->ButtonClickHandler();
            }
        }));
    }
    // One loaded picture, whatever its slot, sets the flag for good: from then on ShowSlot no
    // longer puts built-in banners up. A clone starts with the flag unset.
    if (ImageLoader* loader = Loader.Get()) {
        subscriptions_.push_back(loader->ImageLoaded().Subscribe([self](ImageLoader&) {
            if (DefaultBannerView* view = self.Get()) {
                view->pictureLoaded_ = true;
            }
        }));
    }
    // The slot is not reset, so a strip shown again goes on with the picture it was hidden on, for
    // a full replace time.
    rotating_ = !pictures_.empty();
    shownFor_ = 0;
    if (rotating_) {
        ShowSlot();
    }
}

void DefaultBannerView::OnDisable() {
    // Dropped here because OnEnable subscribes anew each time; keeping them would make one press
    // count twice.
    subscriptions_.clear();
    rotating_ = false;
    Engine::UI::UIBehaviour::OnDisable();
}

void DefaultBannerView::Update() {
    if (!rotating_) {
        return;
    }
    // Unscaled time, unlike the controller's timer, which adds up DeltaTime.
    shownFor_ += Engine::Time::UnscaledDeltaTime();
    if (shownFor_ < replaceTime_) {
        return;
    }
    // The overshoot is dropped: with a replace time of 5, a change at 5.02 starts the next picture
    // from 0.
    shownFor_ = 0;
    // With three pictures the slots run 0, 1, 2, 0. A single picture stays at slot 0 and is shown
    // again each time.
    counter_ = counter_ + 1 >= static_cast<std::int32_t>(pictures_.size()) ? 0 : counter_ + 1;
    ShowSlot();
}

void DefaultBannerView::ShowSlot() {
    if (pictures_.empty()) {
        return;
    }
    const auto slot = static_cast<std::size_t>(counter_);
    const std::string& address = pictures_[slot];
    // An empty address asks for nothing, yet the slot keeps its turn and may show its built-in
    // banner.
    if (ImageLoader* loader = Loader.Get(); loader && !address.empty()) {
        loader->SetImageUrl(address);
    }
    std::string shown = BannerPictureName(address);
    if (!pictureLoaded_ && slot < BuiltInBanners.size() && !BuiltInBanners[slot].empty()) {
        if (Engine::UI::Image* picture = Picture.Get()) {
            picture->SetSprite(BuiltInBanners[slot]);
        }
        // The address names the picture in the label even while the built-in one stands in; the
        // built-in name is used only when the address gives none.
        if (shown.empty()) {
            shown = BuiltInBanners[slot];
        }
    }
    if (Engine::UI::TextLabel* label = Label.Get()) {
        // The two bytes are the UTF-8 middle dot. The space after them also ends the hex escape; a
        // hex digit there would be read as part of it.
        label->SetText("Banner \xC2\xB7 " + shown);
    }
}

// --- controller ---

void DefaultBannerController::ParseBannerUrls(const std::string& text) {
    if (text.empty()) {
        return;
    }
    // Parse throws before the assignment, so a malformed text leaves the earlier entries in place.
    try {
        DefaultBannerSharedEntries() = HouseBannerEntries::Parse(text);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("An error occurred while parsing the input string: ") + error.what());
    }
}

const HouseBannerEntries& DefaultBannerController::BannerUrls() noexcept {
    return DefaultBannerSharedEntries();
}

bool DefaultBannerController::Init() {
    if (initialized_) {
        return true;
    }
    Engine::GameObject* parent = Inputs.ViewParent ? Inputs.ViewParent() : nullptr;
    // `initialized_` stays false, so Update tries again on the next frame.
    if (!parent) {
        return false;
    }
    if (const Engine::GameObject* original = ViewTemplate.Get()) {
        const IReadOnlyKeyValueStorage* config = Inputs.GameConfig ? Inputs.GameConfig() : nullptr;
        // Must come before SetImagesQueue below, which takes its pictures from the shared entries.
        ParseBannerUrls(ConfigExtensions::GetDefaultBannerTransitionUrls(config));
        Engine::GameObject* made = Engine::GameObject::Instantiate(*original, parent);
        made->SetActive(true);
        if (DefaultBannerView* view = made->GetComponent<DefaultBannerView>()) {
            view->RefreshHeight();
            view->SetImagesQueue(BannerUrls().Pictures,
                                 static_cast<float>(ConfigExtensions::GetDefaultBannerTransitionTimer(config)));
            Engine::ObjectPtr<DefaultBannerController> self(this);
            view->ButtonClickAction = [self](std::int32_t slot) {
                if (DefaultBannerController* controller = self.Get()) {
                    controller->BannerClickAction(slot);
                }
            };
            // Hidden to match `enabled_`, which starts false; the first UpdateState decides.
            view->SetActive(false);
            view_.Reset(view);
        } else {
            Engine::Object::Destroy(made);
            Engine::Debug::LogError("The house banner's template has no banner view.");
        }
    }
    // Also set when the template is missing or has no view, so that the attempt and its error are
    // not repeated every frame. Update then stops at the empty `view_`.
    initialized_ = true;
    return true;
}

bool DefaultBannerController::IsEnabledBySegment() const {
    const IReadOnlyKeyValueStorage* config = Inputs.GameConfig ? Inputs.GameConfig() : nullptr;
    const std::string segments = ConfigExtensions::GetDefaultBannerSegments(config);
    if (segments.empty() || !Inputs.IsInSegment) {
        return false;
    }
    // Walks the comma-separated ids and stops at the first segment the player is in: "3, 12 ,x"
    // asks for 3, then 12, and skips "x". The views point into `segments`, which must outlive the
    // loop.
    std::string_view rest = segments;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        std::string_view item = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        while (!item.empty() && item.front() == ' ') {
            item.remove_prefix(1);
        }
        while (!item.empty() && item.back() == ' ') {
            item.remove_suffix(1);
        }
        std::int32_t id = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), id);
        // The number must fill the whole item, so "12a" is skipped, as are an empty item and a
        // value too large for the type.
        if (error == std::errc() && end == item.data() + item.size() && !item.empty() && Inputs.IsInSegment(id)) {
            return true;
        }
    }
    return false;
}

bool DefaultBannerController::Evaluate() const {
    // A service left empty counts as false: no NoAds item, no network banner, but also no banner
    // UI, which keeps the strip hidden.
    const bool noAds = Inputs.HasNoAds && Inputs.HasNoAds();
    const bool bannerUi = Inputs.BannerUiEnabled && Inputs.BannerUiEnabled();
    const bool networkBanner = Inputs.IsMediationBannerVisible && Inputs.IsMediationBannerVisible();
    // The segments come last, so their text is read and parsed only when the cheaper conditions
    // hold.
    return !noAds && bannerUi && !networkBanner && IsEnabledBySegment();
}

void DefaultBannerController::UpdateState() {
    const bool enabled = Evaluate();
    if (enabled != enabled_) {
        // Stored before sending, so a listener that asks IsEnabled already gets the new value.
        enabled_ = enabled;
        Messenger::Send(DefaultBannerMessage(enabled));
    }
    // Done even without a change, which brings back in line a view that was switched elsewhere.
    if (DefaultBannerView* view = view_.Get()) {
        view->SetActive(enabled);
    }
}

void DefaultBannerController::BannerClickAction(std::int32_t slot) {
    const HouseBannerEntries& entries = BannerUrls();
    // The slot comes from the view's own copy of the pictures, while the shared entries may have
    // been replaced by a shorter set since.
    if (slot < 0 || static_cast<std::size_t>(slot) >= entries.Count()) {
        return;
    }
    const std::string& link = entries.Links[static_cast<std::size_t>(slot)];
    if (link.empty()) {
        return;
    }
    if (Inputs.OpenUrl) {
        Inputs.OpenUrl(link);
    } else {
        Engine::SystemBrowser::OpenURL(link);
    }
}

void DefaultBannerController::Update() {
    if (!initialized_ && !Init()) {
        return;
    }
    if (!view_) {
        return;
    }
    timer_ += Engine::Time::DeltaTime();
    // The first evaluation comes more than a second after the view is made; until then the strip
    // stays hidden.
    if (timer_ > 1.0f) {
        timer_ = 0;
        UpdateState();
    }
}

void DefaultBannerController::OnDestroy() {
    // The view lives under the parent given by ViewParent, not under the controller, so it has to
    // be destroyed explicitly.
    if (DefaultBannerView* view = view_.Get()) {
        Engine::Object::Destroy(view->GetGameObject());
    }
}

// --- layouts ---

void RegisterDefaultBannerComponents(Engine::UI::UILayoutLoader& loader) {
    namespace R = Engine::UI::LayoutReaders;
    // The remote picture of the object's image.
    loader.RegisterComponent("BannerImageLoader", [](Engine::GameObject& go, const R::json&, const R::Later&) {
        // The image is looked up once, here, so it must already be on the object.
        go.AddComponent<ImageLoader>()->SetImage(go.GetComponent<Engine::UI::Image>());
    });
    loader.RegisterComponent("DefaultBannerView", [](Engine::GameObject& go, const R::json& c, const R::Later& later) {
        auto* view = go.AddComponent<DefaultBannerView>();
        const std::string what = go.Name() + ".DefaultBannerView";
        // The setters may run after this function returns, so they hold a handle to the view.
        Engine::ObjectPtr<DefaultBannerView> self(view);
        R::Ref<Engine::UI::Button>(go, c, "button", what, later,
                                   [self](Engine::UI::Button* v) { self->Button.Reset(v); });
        R::Ref<ImageLoader>(go, c, "imageLoader", what, later, [self](ImageLoader* v) { self->Loader.Reset(v); });
        R::Ref<Engine::UI::Image>(go, c, "picture", what, later,
                                  [self](Engine::UI::Image* v) { self->Picture.Reset(v); });
        R::Ref<Engine::UI::TextLabel>(go, c, "label", what, later,
                                      [self](Engine::UI::TextLabel* v) { self->Label.Reset(v); });
        R::Ref<Engine::UI::RectTransform>(go, c, "reference", what, later,
                                          [self](Engine::UI::RectTransform* v) { self->Reference.Reset(v); });
        R::Ref<Engine::UI::RectTransform>(go, c, "container", what, later,
                                          [self](Engine::UI::RectTransform* v) { self->Container.Reset(v); });
        // The position in the array is the slot. An empty string keeps its slot and means no
        // built-in banner there; an entry that is not a string is left out, and those after it
        // move down by one.
        if (const R::json* banners = R::Member(c, "builtInBanners"); banners && banners->is_array()) {
            for (const auto& banner : *banners) {
                if (banner.is_string()) {
                    view->BuiltInBanners.push_back(banner.get<std::string>());
                }
            }
        }
    });
}

} // namespace Corvella::Tillora::Presentation
