#pragma once

// Puts the lobby's lives view together from its UI layout (resources/layouts/lobby_lives.json): the view on
// the root, the heart image on "Heart", the rich lives label on "Heart/LivesText" and the rich timer label on
// "TimerText", with the two heart sprites.

#include "wordgame/lives/LivesManager.h"

#include "platform/engine/GameObject.h"

#include <nlohmann/json.hpp>

namespace Assets::Heartwell::Scripts {

struct LivesManagerLayout {
    static constexpr const char* LayoutFile = "lobby_lives.json";
    static constexpr const char* UnlimitedHeartSprite = "lives_heart_unlimited";
    static constexpr const char* NormalHeartSprite = "lives_heart";

    // Builds the view under `parent` (InvalidDataException for a layout that is not of the view's form; nothing
    // of it is left then).
    static LivesManager* Build(const nlohmann::json& layout, Corvella::Engine::GameObject* parent,
                               LivesManager::LivesLogicSources sources);
};

} // namespace Assets::Heartwell::Scripts
