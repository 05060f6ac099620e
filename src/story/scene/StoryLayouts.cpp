/*
 * Teaches a layout loader to build the story layer's components. Each registered function adds one
 * component to the object being built and fills it from that component's JSON: references go
 * through Ref with a setter from Keep, numbers and flags are copied straight into the fields, and
 * buttons are wired by Press. Register has to run before the loader is given a layout that uses
 * these component names.
 */
#include "story/scene/StoryLayouts.h"

#include "story/scene/Character.h"
#include "story/scene/DialogManager.h"
#include "story/scene/NLCharacterController.h"
#include "story/scene/NovelController.h"
#include "story/scene/StoryLayerText.h"
#include "story/scene/UserInputPopup.h"

#include "platform/ui/Button.h"
#include "platform/ui/LayoutReaders.h"

namespace Corvella::Story {
namespace {

using Engine::GameObject;
using nlohmann::json;
namespace R = Engine::UI::LayoutReaders;
using Later = R::Later;

// The setter holds a reference to the component's field, not a copy, so it must run while the
// component still exists. Pass it only fields of the component just added, not a local variable,
// which would be gone if the setter ran after the registered function returned.
template <typename T> auto Keep(Engine::ObjectPtr<T>& target) {
    return [&target](T* found) { target.Reset(found); };
}

// Without the key the target is left alone, so the default from the class stands:
// blackCurtainAnimDuration stays 0.1. The name passed on gives the value's full place, such as
// "Story.NovelController.blackCurtainAnimDuration" for an object named Story.
void Number(const json& c, const char* key, const std::string& what, float& target) {
    if (const json* v = R::Member(c, key)) {
        target = Engine::UI::UILayoutLoader::Number(*v, what + "." + key);
    }
}

// As with Number, a missing key is not the same as false: the field then keeps whatever default
// its class gives it.
void Flag(const json& c, const char* key, const std::string& what, bool& target) {
    if (const json* v = R::Member(c, key)) {
        target = Engine::UI::UILayoutLoader::Flag(*v, what + "." + key);
    }
}

// Wires a button named in the layout to an action on the component. The click can come at any time
// after loading, so the listener holds an engine pointer to the owner and does nothing once the
// owner is destroyed. The action is copied into the listener and should not capture references to
// locals.
template <typename Owner, typename F>
void Press(GameObject& go, const json& c, const char* key, const std::string& what, const Later& later, Owner* owner,
           F action) {
    R::Ref<Engine::UI::Button>(go, c, key, what, later,
                               [self = Engine::ObjectPtr<Owner>(owner), action](Engine::UI::Button* button) {
                                   button->OnClick().AddListener([self, action] {
                                       if (auto* target = self.Get()) {
                                           action(*target);
                                       }
                                   });
                               });
}

} // namespace

void StoryLayouts::Register(Engine::UI::UILayoutLoader& loader) {
    // The quoted component name and the keys below are matched against the layout data, so
    // renaming a C++ field is free, but changing one of these strings means changing the layouts
    // with it.
    loader.RegisterComponent("NovelController", [](GameObject& go, const json& c, const Later& later) {
        // The component is added first because the readers below write into its fields.
        auto* novel = go.AddComponent<NovelController>();
        const std::string what = go.Name() + ".NovelController";
        R::Ref<GameObject>(go, c, "novel", what, later, Keep(novel->novel));
        R::Ref<Engine::UI::CanvasGroup>(go, c, "dialogCanvas", what, later, Keep(novel->dialogCanvas));
        R::Ref<NLCharacterController>(go, c, "nLCharacterController", what, later, Keep(novel->nLCharacterController));
        R::Ref<DialogManager>(go, c, "dialogManager", what, later, Keep(novel->dialogManager));
        R::Ref<Engine::UI::Image>(go, c, "blackCurtainTop", what, later, Keep(novel->blackCurtainTop));
        R::Ref<Engine::UI::Image>(go, c, "blackCurtainBottom", what, later, Keep(novel->blackCurtainBottom));
        R::Ref<GameObject>(go, c, "debugConsole", what, later, Keep(novel->debugConsole));
        R::Ref<Engine::UI::TextInput>(go, c, "commandsText", what, later, Keep(novel->commandsText));
        // skipButton is a key of the layout only: the controller has no field for it and knows
        // nothing of the button, which just calls SkipScript.
        Press(go, c, "skipButton", what, later, novel, [](NovelController& target) { target.SkipScript(); });
        // The two curtain eases have no key here and stay Linear unless other code sets them.
        Number(c, "blackCurtainAnimDuration", what, novel->blackCurtainAnimDuration);
    });
    loader.RegisterComponent("NLCharacterController", [](GameObject& go, const json& c, const Later& later) {
        auto* characters = go.AddComponent<NLCharacterController>();
        const std::string what = go.Name() + ".NLCharacterController";
        R::Ref<GameObject>(go, c, "characterPrefab", what, later, Keep(characters->characterPrefab));
        R::Ref<Engine::Transform>(go, c, "charactersCanvas", what, later, Keep(characters->charactersCanvas));
        // The dialogue boxes are referred to twice, here and by the dialog manager under
        // leftDialog and rightDialog. A layout that replaces a box has to change both places, or
        // the two components work on different boxes.
        R::Ref<DialogController>(go, c, "leftDialogController", what, later, Keep(characters->leftDialogController));
        R::Ref<DialogController>(go, c, "rightDialogController", what, later, Keep(characters->rightDialogController));
        Flag(c, "usePercent", what, characters->usePercent);
    });
    loader.RegisterComponent("Character", [](GameObject& go, const json& c, const Later& later) {
        auto* character = go.AddComponent<Character>();
        // The component's name is part of `what` because keys repeat: scaleDuration is read for a
        // character here and for the dialog manager below, into separate fields.
        const std::string what = go.Name() + ".Character";
        R::Ref<Engine::UI::Image>(go, c, "image1", what, later, Keep(character->image1));
        R::Ref<Engine::UI::Image>(go, c, "image2", what, later, Keep(character->image2));
        Number(c, "scaleWhenTalking", what, character->scaleWhenTalking);
        Number(c, "scaleDuration", what, character->scaleDuration);
    });
    loader.RegisterComponent("DialogManager", [](GameObject& go, const json& c, const Later& later) {
        auto* dialogs = go.AddComponent<DialogManager>();
        const std::string what = go.Name() + ".DialogManager";
        R::Ref<DialogController>(go, c, "leftDialog", what, later, Keep(dialogs->leftDialog));
        R::Ref<DialogController>(go, c, "rightDialog", what, later, Keep(dialogs->rightDialog));
        R::Ref<GameObject>(go, c, "semitransparentBg", what, later, Keep(dialogs->semitransparentBg));
        // This button ends in the dialog manager's Skip, while skipButton goes to the controller's
        // SkipScript; the two are separate paths despite the similar names.
        Press(go, c, "nextButton", what, later, dialogs, [](DialogManager& target) { target.Skip(); });
        Number(c, "scaleDuration", what, dialogs->scaleDuration);
        Number(c, "fadeDuration", what, dialogs->fadeDuration);
        Number(c, "wholeFadeDuration", what, dialogs->wholeFadeDuration);
    });
    loader.RegisterComponent("DialogController", [](GameObject& go, const json& c, const Later& later) {
        auto* box = go.AddComponent<DialogController>();
        const std::string what = go.Name() + ".DialogController";
        // StoryLayerText also reads the box through printer and nameText. With no printer the
        // spoken line is missing from the text screen, and with no nameText it has no speaker.
        R::Ref<TextPrinter>(go, c, "printer", what, later, Keep(box->printer));
        R::Ref<Engine::UI::Image>(go, c, "dialogImage", what, later, Keep(box->dialogImage));
        R::Ref<Engine::UI::TextLabel>(go, c, "nameText", what, later, Keep(box->nameText));
    });
    loader.RegisterComponent("TextPrinter", [](GameObject& go, const json& c, const Later& later) {
        auto* printer = go.AddComponent<TextPrinter>();
        const std::string what = go.Name() + ".TextPrinter";
        R::Ref<GameObject>(go, c, "textBoxContainer", what, later, Keep(printer->textBoxContainer));
        R::Ref<Engine::UI::TextLabel>(go, c, "textBox", what, later, Keep(printer->textBox));
        R::Ref<GameObject>(go, c, "blinker", what, later, Keep(printer->blinker));
        Number(c, "charactersPerSec", what, printer->charactersPerSec);
        Number(c, "onCompleteDelay", what, printer->onCompleteDelay);
        Flag(c, "useColorMethod", what, printer->useColorMethod);
        // Both colours are read whatever useColorMethod says, so a layout may set them while the
        // flag is off. IfColor takes a setter instead of a field, hence the lambdas holding the
        // printer.
        R::IfColor(c, "printedColor", what, [printer](Engine::Color color) { printer->printedColor = color; });
        R::IfColor(c, "nonPrintedColor", what, [printer](Engine::Color color) { printer->nonPrintedColor = color; });
    });
    loader.RegisterComponent("StoryLayerText", [](GameObject& go, const json& c, const Later& later) {
        auto* text = go.AddComponent<StoryLayerText>();
        const std::string what = go.Name() + ".StoryLayerText";
        // StoryLayerText checks both pointers before use, so a reference left unset only removes
        // its own lines.
        R::Ref<NLCharacterController>(go, c, "characters", what, later, Keep(text->characters));
        R::Ref<DialogManager>(go, c, "dialogs", what, later, Keep(text->dialogs));
    });
    // The popup registers its own layouts on the same loader, so callers need just this one
    // Register for the whole set.
    UserInputPopup::RegisterLayouts(loader);
}

} // namespace Corvella::Story
