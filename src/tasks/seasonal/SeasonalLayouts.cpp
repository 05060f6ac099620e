/*
 * Teaches the layout loader to build the seasonal screens from JSON. Register ties type names to
 * builders that add the component to its object, read its members through the small helpers at the
 * top, and in most cases pass it the services. Popups go through PopupLayouts::Register, the other
 * parts through Component. Members that point to other objects are handed on together with
 * `later`, while flags, texts and seconds are written at once.
 */
#include "tasks/seasonal/SeasonalLayouts.h"

#include "tasks/seasonal/SeasonalNavigationItemController.h"
#include "tasks/seasonal/SeasonalOptionsScreenPopup.h"
#include "tasks/seasonal/SeasonalRoomTaskPopup.h"
#include "tasks/seasonal/SeasonalTabController.h"
#include "tasks/seasonal/ShareSeasonalPopup.h"

#include "ui/popups/framework/PopupLayouts.h"

namespace Corvella::Tillora {

namespace {

using Popups::PopupLayouts;
using SeasonalJson = nlohmann::json;
using Later = PopupLayouts::Later;
using ServicesSource = std::function<std::shared_ptr<const SeasonalServices>()>;

// An empty source gives null, so the SetServices calls below can receive a null pointer.
std::shared_ptr<const SeasonalServices> Take(const ServicesSource& services) {
    return services ? services() : nullptr;
}

// An absent key leaves the target at the value it already has. The range is 0 to 3600 with both
// ends allowed: 0.5 and 3600 pass, while -1, 3601 and the text "2" fail.
void Seconds(const SeasonalJson& c, const char* key, float& target) {
    if (const auto found = c.find(key); found != c.end()) {
        // The type is tested first because get<double> throws its own error for a text, which
        // would not name the key the way Fail does.
        if (!found->is_number() || found->get<double>() < 0 || found->get<double>() > 3600) {
            PopupLayouts::Fail(key, "is not a number of seconds");
        }
        target = found->get<float>();
    }
}

// Takes only JSON true or false; 1 or "true" fails. An absent key keeps the default.
void Flag(const SeasonalJson& c, const char* key, bool& target) {
    if (const auto found = c.find(key); found != c.end()) {
        if (!found->is_boolean()) {
            PopupLayouts::Fail(key, "is not true or false");
        }
        target = found->get<bool>();
    }
}

// An absent key keeps the default, but an empty text is a valid value and overwrites it.
void Text(const SeasonalJson& c, const char* key, std::string& target) {
    if (const auto found = c.find(key); found != c.end()) {
        if (!found->is_string()) {
            PopupLayouts::Fail(key, "is not a text");
        }
        target = found->get<std::string>();
    }
}

// Finds a component of type T for the member. The target is passed by reference together with
// `later`, so it should be a field of the component being built and not a local variable.
template <typename T>
void Ref(Engine::GameObject& go, const SeasonalJson& c, const char* key, const Later& later,
         Engine::ObjectPtr<T>& target) {
    PopupLayouts::Reference(go, c, key, later, target);
}

// The counterpart of Ref for members that hold a whole game object. The setter keeps a reference
// to `target`, so the target must still exist when the setter runs; a field of the component does,
// a local of the builder would not.
void Obj(Engine::GameObject& go, const SeasonalJson& c, const char* key, const Later& later,
         Engine::ObjectPtr<Engine::GameObject>& target) {
    PopupLayouts::Object(go, c, key, later, [&target](Engine::GameObject& found) { target.Reset(&found); });
}

// Registers a builder for a part that is not a popup: it adds a T to the object and then lets
// `read` fill it from the JSON. `read` is captured by value because the loader keeps the builder
// after this call has returned.
template <typename T>
void Component(Engine::UI::UILayoutLoader& loader, const char* type,
               std::function<void(T&, Engine::GameObject&, const SeasonalJson&, const Later&)> read) {
    loader.RegisterComponent(type, [read](Engine::GameObject& go, const SeasonalJson& c, const Later& later) {
        T* component = go.AddComponent<T>();
        read(*component, go, c, later);
    });
}

} // namespace

// The first text of each registration is the type name that layouts use, so renaming one breaks
// the layouts that name it. The builders copy `services` and call it when a component is built,
// not here, so the services may be created after the registration as long as they exist before the
// first layout is built.
void SeasonalLayouts::Register(Engine::UI::UILayoutLoader& loader, ServicesSource services) {
    // This popup takes nothing but its view; the services go to the view, registered next.
    PopupLayouts::Register<SeasonalOptionsScreenPopup>(
        loader, "SeasonalOptionsScreenPopup",
        [](SeasonalOptionsScreenPopup& popup, Engine::GameObject& go, const SeasonalJson& c, const Later& later) {
            Ref(go, c, "_view", later, popup._view);
        });
    Component<SeasonalOptionsScreenPopupView>(loader, "SeasonalOptionsScreenPopupView",
                                              [services](SeasonalOptionsScreenPopupView& view, Engine::GameObject& go,
                                                         const SeasonalJson& c, const Later& later) {
                                                  Ref(go, c, "_button1", later, view._button1);
                                                  Ref(go, c, "_button2", later, view._button2);
                                                  // The step below can run after this builder has
                                                  // returned, so it holds an object pointer and skips
                                                  // a view that has been destroyed meanwhile.
                                                  Engine::ObjectPtr<SeasonalOptionsScreenPopupView> target(&view);
                                                  // Queued after the two button references instead of
                                                  // being called here, so SetServices does not run
                                                  // while the view's own members are still being read.
                                                  // The source is also asked at that later moment.
                                                  later([target, services] {
                                                      if (SeasonalOptionsScreenPopupView* built = target.Get()) {
                                                          built->SetServices(Take(services));
                                                      }
                                                  });
                                              });
    Component<SeasonalOptionsScreenPopupButtonView>(loader, "SeasonalOptionsScreenPopupButtonView",
                                                    [services](SeasonalOptionsScreenPopupButtonView& view,
                                                               Engine::GameObject& go, const SeasonalJson& c,
                                                               const Later& later) {
                                                        Ref(go, c, "_button", later, view._button);
                                                        Ref(go, c, "_seasonRoomImage", later, view._seasonRoomImage);
                                                        Obj(go, c, "_holder", later, view._holder);
                                                        Obj(go, c, "_timerHeaderGO", later, view._timerHeaderGO);
                                                        Ref(go, c, "_timerText", later, view._timerText);
                                                        Ref(go, c, "_nameRoomText", later, view._nameRoomText);
                                                        // Read before SetServices, so the view already has
                                                        // its flag when the services arrive. The references
                                                        // above may still be unresolved then, as they went
                                                        // through `later`.
                                                        Flag(c, "_isAdjustableWidth", view._isAdjustableWidth);
                                                        view.SetServices(Take(services));
                                                    });
    PopupLayouts::Register<SeasonalRoomTaskPopup>(
        loader, "SeasonalRoomTaskPopup",
        [services](SeasonalRoomTaskPopup& popup, Engine::GameObject& go, const SeasonalJson& c, const Later& later) {
            // The task button is referenced as a component and the play button as a plain object,
            // so the two paths must lead to different kinds of target.
            Ref(go, c, "_taskButtonView", later, popup._taskButtonView);
            Obj(go, c, "_playButtonView", later, popup._playButtonView);
            popup.SetServices(Take(services));
        });
    // Gets references only and no services.
    Component<SeasonalRoomTaskButtonView>(
        loader, "SeasonalRoomTaskButtonView",
        [](SeasonalRoomTaskButtonView& view, Engine::GameObject& go, const SeasonalJson& c, const Later& later) {
            Obj(go, c, "_parent", later, view._parent);
            Ref(go, c, "_taskButton", later, view._taskButton);
            Ref(go, c, "_progressText", later, view._progressText);
            Ref(go, c, "_progressBar", later, view._progressBar);
        });
    PopupLayouts::Register<ShareSeasonalPopup>(
        loader, "ShareSeasonalPopup",
        [services](ShareSeasonalPopup& popup, Engine::GameObject& go, const SeasonalJson& c, const Later& later) {
            Ref(go, c, "_screenshotImage", later, popup._screenshotImage);
            Ref(go, c, "_shareButton", later, popup._shareButton);
            Obj(go, c, "_buttonsHandler", later, popup._buttonsHandler);
            // Both times are in seconds and checked by Seconds; a layout that leaves them out
            // keeps the values the popup was constructed with.
            Seconds(c, "_delayPhotoAppears", popup._delayPhotoAppears);
            Seconds(c, "_durationPhotoAppears", popup._durationPhotoAppears);
            popup.SetServices(Take(services));
        });
    // The tab window and the locker window are plain objects, while the item, the content parent
    // and the level text must be components of the field's type.
    Component<SeasonalTabController>(
        loader, "SeasonalTabController",
        [services](SeasonalTabController& tab, Engine::GameObject& go, const SeasonalJson& c, const Later& later) {
            Ref(go, c, "_seasonalItem", later, tab._seasonalItem);
            Ref(go, c, "_seasonalContentParent", later, tab._seasonalContentParent);
            Obj(go, c, "_seasonalTabWindowGo", later, tab._seasonalTabWindowGo);
            Obj(go, c, "_seasonalLockerWindowGo", later, tab._seasonalLockerWindowGo);
            Ref(go, c, "_lockerLevelText", later, tab._lockerLevelText);
            tab.SetServices(Take(services));
        });
    // The visible part of a tile: it gets references and sprite names but no services, which go to
    // SeasonalNavigationItemController instead.
    Component<Seasonal::SeasonalNavigationItemUI>(loader, "SeasonalNavigationItemUI",
                                                  [](Seasonal::SeasonalNavigationItemUI& view, Engine::GameObject& go,
                                                     const SeasonalJson& c, const Later& later) {
                                                      Ref(go, c, "_tooltipGift", later, view._tooltipGift);
                                                      Ref(go, c, "_giftButton", later, view._giftButton);
                                                      Ref(go, c, "_iconImage", later, view._iconImage);
                                                      Ref(go, c, "_enterButton", later, view._enterButton);
                                                      Ref(go, c, "_enterButtonImage", later, view._enterButtonImage);
                                                      Ref(go, c, "_progressSlider", later, view._progressSlider);
                                                      Ref(go, c, "_progressText", later, view._progressText);
                                                      Obj(go, c, "_tasksIcon", later, view._tasksIcon);
                                                      Obj(go, c, "_progressBarText", later, view._progressBarText);
                                                      Ref(go, c, "_glowEffect", later, view._glowEffect);
                                                      // Sprite names are plain texts and not paths to
                                                      // objects, so they are stored at once and need no
                                                      // `later`. A wrong name is not noticed here; only a
                                                      // value that is not a text fails.
                                                      Text(c, "_enterButtonNormal", view._enterButtonNormal);
                                                      Text(c, "_enterButtonDisable", view._enterButtonDisable);
                                                  });
    // The controller has no members to read from the layout, so the object, the JSON and `later`
    // stay unnamed and unused; the builder just passes the services on.
    Component<SeasonalNavigationItemController>(loader, "SeasonalNavigationItemController",
                                                [services](SeasonalNavigationItemController& tile, Engine::GameObject&,
                                                           const SeasonalJson&,
                                                           const Later&) { tile.SetServices(Take(services)); });
}

} // namespace Corvella::Tillora
