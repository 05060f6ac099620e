#pragma once

// Popup templates are UI layouts (resources/layouts) whose popup object names its popup class as one of
// its components, with the settings every popup shares and the references of its own class:
//
//   { "type": "MessagePopup", "animType": "Zoom", "animDuration": 0.25, "reverseAnimDuration": 0.15,
//     "animContainer": "Window", "closeButton": "Window/CloseButton", "canAndroidBackClosePopup": true,
//     "headerText": "Window/Header", ... }
//
// Shared members (all optional): canAndroidBackClosePopup, dismissable, showOnce, autoHide (flags);
// animDuration, reverseAnimDuration, backgroundAlpha, moveFromTopAnimYOffset, moveFromTopAnimXOffset,
// delayAutoHide, delayOnShow (numbers); interval (whole seconds); animType ("Fade", "Zoom", "MoveFromTop",
// "MoveFromSide", "MoveFromBottom", "Custom"); animEaseIn, animEaseOut (the ease's number); animCurve (a
// list of keys [time, value] or [time, value, inTangent, outTangent]); and the paths animContainer
// (rectangle), background (image), closeButton (button), showEffect, hideEffect (effects). A path names a
// descendant of the popup's object ("" or "." the object itself).
//
// A layout is outside input (templates can come with downloaded content): a member of the wrong kind or a
// path that names nothing fails the build with an InvalidDataException naming the member, and nothing of
// the layout stays in the scene.

#include "ui/popups/framework/APopup.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UILayoutLoader.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Popups {

struct PopupLayouts {
    using Later = std::function<void(std::function<void()>)>;
    template <typename TPopup>
    using Reader =
        std::function<void(TPopup& popup, Engine::GameObject& go, const nlohmann::json& component, const Later& later)>;

    // Reads the shared members into `popup`.
    static void ReadSettings(APopup& popup, Engine::GameObject& go, const nlohmann::json& component,
                             const Later& later);

    // Registers a popup class as the layout component `type`; `read` takes the class's own members.
    template <typename TPopup>
    static void Register(Engine::UI::UILayoutLoader& loader, const std::string& type, Reader<TPopup> read = nullptr) {
        loader.RegisterComponent(type,
                                 [read](Engine::GameObject& go, const nlohmann::json& component, const Later& later) {
                                     auto* popup = go.AddComponent<TPopup>();
                                     ReadSettings(*popup, go, component, later);
                                     if (read) {
                                         read(*popup, go, component, later);
                                     }
                                 });
    }

    // The object the member `key` names (once the whole tree is built), or nothing when the member is
    // absent; an InvalidDataException when it names no object.
    static void Object(Engine::GameObject& go, const nlohmann::json& component, const char* key, const Later& later,
                       std::function<void(Engine::GameObject&)> found);

    // The component T of the object the member `key` names, kept in `target`.
    template <typename T>
    static void Reference(Engine::GameObject& go, const nlohmann::json& component, const char* key, const Later& later,
                          Engine::ObjectPtr<T>& target) {
        const std::string member = key;
        Object(go, component, key, later, [&target, member](Engine::GameObject& object) {
            T* found = object.GetComponent<T>();
            if (found == nullptr) {
                Fail(member, "\"" + object.Name() + "\" has no component of the kind the member needs");
            }
            target.Reset(found);
        });
    }

    [[noreturn]] static void Fail(const std::string& member, const std::string& problem);

    // A loader that knows the UI stand-in's components, the effects and scene parts (Effects::EffectLayouts),
    // the widgets (Widgets::WidgetLayouts), the popup classes of this library (DummyPopup, MessagePopup,
    // PlaceholderPopup) and PopupHolder {popup: path}.
    static std::shared_ptr<Engine::UI::UILayoutLoader> CreateLoader();
    // One such loader, shared.
    static const std::shared_ptr<const Engine::UI::UILayoutLoader>& DefaultLoader();
    // Adds the classes above to `loader`.
    static void RegisterFrameworkPopups(Engine::UI::UILayoutLoader& loader);
};

} // namespace Corvella::Popups
