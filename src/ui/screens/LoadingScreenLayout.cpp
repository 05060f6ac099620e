/*
 * Turns a JSON layout into a wired loading screen. The layout loader creates the objects, Child
 * finds the required ones by path, Fade adds the two opacity effects, and the root is activated
 * once the references are set. A failure during the wiring destroys the new tree and reaches the
 * caller as an exception, so Build never returns a partly wired screen.
 */
#include "ui/screens/LoadingScreenLayout.h"

#include "framework/core/Exceptions.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/effects/CanvasEffects.h"

namespace Corvella::Screens {

using Engine::GameObject;

namespace {

// Throws instead of returning null, so callers can use the reference unchecked.
GameObject& Child(GameObject& root, const char* path) {
    GameObject* found = root.FindChild(path);
    if (found == nullptr) {
        throw InvalidDataException(std::string("The loading screen layout has no \"") + path + "\".");
    }
    return *found;
}

// The target opacity also decides the input state: 1 makes the group interactable and
// raycast-blocking, 0 turns both off.
Effects::CanvasGroupParams* Fade(GameObject& root, Engine::UI::CanvasGroup* group, float alpha) {
    auto* fade = root.AddComponent<Effects::CanvasGroupParams>();
    fade->canvasGroup.Reset(group);
    fade->alpha = alpha;
    fade->interactable = alpha > 0;
    fade->blockRaycast = alpha > 0;
    fade->duration = LoadingScreenLayout::FadeSeconds;
    return fade;
}

} // namespace

LoadingScreen* LoadingScreenLayout::Build(const nlohmann::json& layout, GameObject* parent,
                                          Engine::AssetReference slider) {
    // Stays outside the try block: if the loader throws, there is no root to destroy here.
    GameObject* root = Engine::UI::UILayoutLoader().Build(layout, parent);
    // Wired while inactive, so that the components wake up with their references in place.
    root->SetActive(false);
    try {
        GameObject& barHolder = Child(*root, "BarHolder");
        GameObject& help = Child(*root, "Support/HelpButton");
        auto* button = help.GetComponent<Engine::UI::Button>();
        auto* text = help.GetComponentInChildren<Engine::UI::TextLabel>(true);
        auto* group = root->GetComponent<Engine::UI::CanvasGroup>();
        if (button == nullptr || text == nullptr || group == nullptr) {
            throw InvalidDataException("The loading screen layout needs a canvas group on its root and a button "
                                       "with a label on \"Support/HelpButton\".");
        }
        auto* support = Child(*root, "Support").AddComponent<LoadingScreenCustomerSupportView>();
        support->button.Reset(button);
        support->text.Reset(text);
        // The container is the button's object, not "Support", which carries the view; hiding the
        // button thus leaves the view active to count down its delay.
        support->container.Reset(&help);

        auto* screen = root->AddComponent<LoadingScreen>();
        // The names run opposite to the screen's own opacity: fadeOutEffect brings the group to 1,
        // fadeInEffect to 0.
        screen->fadeOutEffect.Reset(Fade(*root, group, 1));
        screen->fadeInEffect.Reset(Fade(*root, group, 0));
        screen->loadingSliderParent.Reset(barHolder.GetTransform());
        screen->loadingSliderAsset = std::move(slider);
        root->SetActive(true);
        return screen;
    } catch (...) {
        Engine::Object::DestroyImmediate(root);
        throw;
    }
}

LoadingScreenCustomerSupportView* LoadingScreenLayout::SupportView(const LoadingScreen& screen) {
    return screen.GetGameObject()->GetComponentInChildren<LoadingScreenCustomerSupportView>(true);
}

} // namespace Corvella::Screens
