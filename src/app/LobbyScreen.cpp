/*
 * Turns a layout into the lobby's object tree and returns a component bound to the three parts it
 * cannot do without. Build is all or nothing: if a required part is missing, the new tree is
 * destroyed and the exception goes on to the caller. The setters then write to the parts found,
 * testing each one first, so an absent part is skipped.
 */
#include "app/LobbyScreen.h"

#include "framework/core/Exceptions.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/effects/EffectLayouts.h"

namespace Corvella::App {

namespace {

// A missing object and an object without a T end in the same exception, so callers can use the
// result without a null test.
template <class T> T* Part(Engine::GameObject& root, const char* path) {
    Engine::GameObject* found = root.FindChild(path);
    T* part = found != nullptr ? found->GetComponent<T>() : nullptr;
    if (part == nullptr) {
        throw InvalidDataException(std::string("The lobby layout has no \"") + path + "\" of the expected kind.");
    }
    return part;
}

} // namespace

LobbyScreen* LobbyScreen::Build(const nlohmann::json& layout, Engine::GameObject* parent) {
    // The screen may dress its parts with the effects (the title's shadow).
    Engine::UI::UILayoutLoader loader;
    Effects::EffectLayouts::Register(loader);
    Engine::GameObject* root = loader.Build(layout, parent);
    try {
        auto* screen = root->AddComponent<LobbyScreen>();
        screen->levelText_.Reset(Part<Engine::UI::TextLabel>(*root, "LevelText"));
        screen->resultText_.Reset(Part<Engine::UI::TextLabel>(*root, "ResultText"));
        screen->playButton_.Reset(Part<Engine::UI::Button>(*root, "PlayButton"));
        // The button is part of the screen's tree: it never outlives the screen.
        screen->playButton_->OnClick().AddListener([screen] { screen->playClicked_.Raise(); });
        return screen;
    } catch (...) {
        // The tree already hangs under the parent here, so it has to go before the rethrow or a
        // half-bound lobby would stay in the scene.
        Engine::Object::DestroyImmediate(root);
        throw;
    }
}

Engine::GameObject* LobbyScreen::FindPart(const char* path) const {
    return GetGameObject()->FindChild(path);
}

void LobbyScreen::SetLevel(std::int32_t level) {
    if (levelText_) {
        levelText_->SetText("Level " + std::to_string(level));
    }
}

void LobbyScreen::SetBackgroundVisible(bool visible) {
    if (Engine::GameObject* background = GetGameObject()->FindChild("Background")) {
        background->SetActive(visible);
    }
}

void LobbyScreen::SetCompletedLevel(std::optional<std::int32_t> level) {
    if (resultText_) {
        // No level empties the text but leaves the label's object active; 12 gives "Level 12
        // complete!".
        resultText_->SetText(level ? "Level " + std::to_string(*level) + " complete!" : std::string());
    }
}

} // namespace Corvella::App
