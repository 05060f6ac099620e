/*
 * Builds the layout's object tree, looks up the three parts, wires them into a new LivesManager
 * and only then activates the root. Any failure after the tree is built removes it and passes the
 * exception on.
 */
#include "wordgame/lives/LivesManagerLayout.h"

#include "framework/core/Exceptions.h"
#include "platform/ui/UILayoutLoader.h"

#include <string>

namespace Assets::Heartwell::Scripts {

using Corvella::Engine::GameObject;

namespace {

// A missing path and an object without the wanted component end in the same exception, so callers
// get a reference and need no null test.
template <class T> T& Part(GameObject& root, const char* path) {
    GameObject* found = root.FindChild(path);
    T* part = found != nullptr ? found->GetComponent<T>() : nullptr;
    if (part == nullptr) {
        throw Corvella::InvalidDataException(std::string("The lives view layout has no \"") + path +
                                             "\" of the expected kind.");
    }
    return *part;
}

} // namespace

LivesManager* LivesManagerLayout::Build(const nlohmann::json& layout, GameObject* parent,
                                        LivesManager::LivesLogicSources sources) {
    GameObject* root = Corvella::Engine::UI::UILayoutLoader().Build(layout, parent);
    // Wired while inactive, so that the view finds its parts when it becomes active.
    root->SetActive(false);
    try {
        auto& heart = Part<Corvella::Engine::UI::Image>(*root, "Heart");
        auto& lives = Part<Corvella::Engine::UI::TextLabel>(*root, "Heart/LivesText");
        auto& timer = Part<Corvella::Engine::UI::TextLabel>(*root, "TimerText");
        auto* view = root->AddComponent<LivesManager>();
        view->heartImage.Reset(&heart);
        view->currentLivesTextPro.Reset(&lives);
        view->textTimerPro.Reset(&timer);
        view->unlimitedHeartSprite = UnlimitedHeartSprite;
        view->normalHeartSprite = NormalHeartSprite;
        // Must precede the activation: OnEnable takes livesLogic from these sources, and without
        // it every UpdateUserInterface returns at once.
        view->sources = std::move(sources);
        root->SetActive(true);
        return view;
    } catch (...) {
        // Otherwise a half-wired, inactive tree would stay under the parent.
        Corvella::Engine::Object::DestroyImmediate(root);
        throw;
    }
}

} // namespace Assets::Heartwell::Scripts
