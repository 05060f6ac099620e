/*
 * Turns the popup components of a layout's JSON into popup objects with their settings and
 * references. Plain values are read at once, while paths to other objects go through the later
 * callback and are resolved when the loader runs it. A key that is absent leaves its field as it
 * was, and a path that finds nothing ends in an InvalidDataException naming the object and the
 * key. CreateLoader puts the effect, widget and popup readers into one loader, and DefaultLoader
 * shares one such loader.
 */
#include "ui/popups/framework/PopupLayouts.h"

#include "ui/popups/framework/MessagePopup.h"
#include "ui/popups/framework/PlaceholderPopup.h"
#include "ui/popups/framework/PopupHolder.h"

#include "framework/core/Exceptions.h"
#include "platform/ui/LayoutReaders.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/EffectLayouts.h"
#include "ui/widgets/WidgetLayouts.h"

#include <array>
#include <utility>

namespace Corvella::Popups {

using Engine::GameObject;
using Engine::UI::UILayoutLoader;
using json = nlohmann::json;

namespace {

using Engine::UI::LayoutReaders::Member;

// Builds the name used in error messages: key "animType" on an object named "Shop" gives
// "Shop.popup.animType".
std::string What(const GameObject& go, const char* key) {
    return go.Name() + ".popup." + key;
}

// The target is written only when the key is there, so the value set by the popup class serves as
// the default. Flag and EaseOf follow the same rule.
void Number(const GameObject& go, const json& c, const char* key, float& target) {
    if (const json* v = Member(c, key)) {
        target = UILayoutLoader::Number(*v, What(go, key));
    }
}

void Flag(const GameObject& go, const json& c, const char* key, bool& target) {
    if (const json* v = Member(c, key)) {
        target = UILayoutLoader::Flag(*v, What(go, key));
    }
}

void EaseOf(const GameObject& go, const json& c, const char* key, Engine::Ease& target) {
    if (const json* v = Member(c, key)) {
        target = Effects::EffectLayouts::Ease(*v, What(go, key));
    }
}

AnimType AnimTypeOf(const GameObject& go, const json& value) {
    // The position in this list is the enum value: "MoveFromTop" is found at index 2 and becomes
    // AnimType 2. The order must therefore match AnimType, and a new kind needs its name at the
    // same position. The comparison is exact, including upper and lower case.
    static constexpr std::array<const char*, 6> Names{"Fade",         "Zoom",           "MoveFromTop",
                                                      "MoveFromSide", "MoveFromBottom", "Custom"};
    const std::string text = UILayoutLoader::Text(value, What(go, "animType"));
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (text == Names[i]) {
            return static_cast<AnimType>(i);
        }
    }
    // Fail throws, which is why no return follows it.
    PopupLayouts::Fail(What(go, "animType"), "\"" + text + "\" is not an animation kind");
}

} // namespace

void PopupLayouts::Fail(const std::string& member, const std::string& problem) {
    throw InvalidDataException("Popup layout " + member + ": " + problem);
}

// Reads the path now and looks the object up later. A value that is not a text thus fails while
// the component is read, but a wrong path fails only when the postponed step runs.
void PopupLayouts::Object(GameObject& go, const json& component, const char* key, const Later& later,
                          std::function<void(GameObject&)> found) {
    const json* value = Member(component, key);
    if (value == nullptr) {
        return;
    }
    const std::string member = What(go, key);
    const std::string path = UILayoutLoader::Text(*value, member);
    GameObject* owner = &go;
    // The path and the member name are captured as copies, so the step does not depend on the JSON
    // or the key pointer still being there. The owner is captured as a pointer and must still
    // exist when the step runs.
    later([owner, path, member, found = std::move(found)] {
        // An empty path or "." means the object that carries the component; other paths are
        // searched from it.
        GameObject* object = path.empty() || path == "." ? owner : owner->FindChild(path);
        if (object == nullptr) {
            Fail(member, "no object at \"" + path + "\"");
        }
        found(*object);
    });
}

// Reads the settings that belong to APopup itself, so they work the same for popups of different
// types. A new shared setting needs its field in APopup and a line here.
void PopupLayouts::ReadSettings(APopup& popup, GameObject& go, const json& component, const Later& later) {
    Flag(go, component, "canAndroidBackClosePopup", popup.canAndroidBackClosePopup);
    // The layout key and the field are spelled differently here; layouts depend on the key.
    Flag(go, component, "dismissable", popup.isDissmissable);
    Flag(go, component, "showOnce", popup.showOnce);
    Flag(go, component, "opensPopupsOverItself", popup.opensPopupsOverItself);
    Flag(go, component, "autoHide", popup.AutoHide);
    Number(go, component, "animDuration", popup.animDuration);
    Number(go, component, "reverseAnimDuration", popup.reverseAnimDuration);
    Number(go, component, "backgroundAlpha", popup.backgroundAlpha);
    Number(go, component, "moveFromTopAnimYOffset", popup.moveFromTopAnimYOffset);
    Number(go, component, "moveFromTopAnimXOffset", popup.moveFromTopAnimXOffset);
    Number(go, component, "delayAutoHide", popup.delayAutoHide);
    Number(go, component, "delayOnShow", popup.delayOnShow);
    if (const json* v = Member(component, "interval")) {
        popup.interval = UILayoutLoader::Integer(*v, What(go, "interval"));
    }
    if (const json* v = Member(component, "animType")) {
        popup.animType = AnimTypeOf(go, *v);
    }
    EaseOf(go, component, "animEaseIn", popup.animEaseIn);
    EaseOf(go, component, "animEaseOut", popup.animEaseOut);
    if (const json* v = Member(component, "animCurve")) {
        popup.animCurve = Effects::EffectLayouts::Curve(*v, What(go, "animCurve"));
    }
    // These fields are filled only once the postponed steps have run, so code that runs before
    // that must not rely on them.
    Reference(go, component, "animContainer", later, popup.animContainer);
    Reference(go, component, "background", later, popup.background);
    Reference(go, component, "closeButton", later, popup.closeButton);
    Reference(go, component, "showEffect", later, popup.showEffect);
    Reference(go, component, "hideEffect", later, popup.hideEffect);
}

void PopupLayouts::RegisterFrameworkPopups(UILayoutLoader& loader) {
    Register<DummyPopup>(loader, "DummyPopup");
    // The callback reads only what MessagePopup adds to the shared settings. Its keys are the
    // names that layouts use, so renaming a field must not change them.
    Register<MessagePopup>(
        loader, "MessagePopup", [](MessagePopup& popup, GameObject& go, const json& c, const Later& later) {
            Reference(go, c, "headerText", later, popup.headerText);
            Reference(go, c, "messageText", later, popup.messageText);
            Reference(go, c, "alternativeText", later, popup.alternativeText);
            Reference(go, c, "buttonText", later, popup.buttonText);
            Reference(go, c, "okButton", later, popup.okButton);
            Reference(go, c, "characterImage", later, popup.characterImage);
            Reference(go, c, "coinEffect", later, popup.coinEffect);
            // fakeBalance is the object itself and not a component on it, so it goes through
            // Object with its own setter. The setter holds the popup by reference, so the popup
            // must live until the postponed step has run.
            Object(go, c, "fakeBalance", later, [&popup](GameObject& object) { popup.fakeBalance.Reset(&object); });
        });
    Register<PlaceholderPopup>(loader, "PlaceholderPopup",
                               [](PlaceholderPopup& popup, GameObject& go, const json& c, const Later& later) {
                                   Reference(go, c, "headerText", later, popup.headerText);
                                   Reference(go, c, "messageText", later, popup.messageText);
                                   Reference(go, c, "primaryText", later, popup.primaryText);
                                   Reference(go, c, "secondaryText", later, popup.secondaryText);
                                   Reference(go, c, "primaryButton", later, popup.primaryButton);
                                   Reference(go, c, "secondaryButton", later, popup.secondaryButton);
                               });
    // The holder is not a popup and has no shared settings, so it is registered directly and its
    // component is added here by hand.
    loader.RegisterComponent("PopupHolder", [](GameObject& go, const json& c, const Later& later) {
        auto* holder = go.AddComponent<Lexiweave::PopupHolder>();
        Reference(go, c, "popup", later, holder->popup);
    });
}

// Each call builds a separate loader, so a caller can register more components on its own without
// changing the shared one.
std::shared_ptr<UILayoutLoader> PopupLayouts::CreateLoader() {
    auto loader = std::make_shared<UILayoutLoader>();
    Effects::EffectLayouts::Register(*loader);
    Widgets::WidgetLayouts::Register(*loader);
    RegisterFrameworkPopups(*loader);
    return loader;
}

const std::shared_ptr<const UILayoutLoader>& PopupLayouts::DefaultLoader() {
    // Built on the first call and then kept; the language makes this initialization run once even
    // when several threads arrive together. If building throws, the next call tries again. The
    // loader is const, so nothing can be registered through this reference.
    static const std::shared_ptr<const UILayoutLoader> loader = CreateLoader();
    return loader;
}

} // namespace Corvella::Popups
