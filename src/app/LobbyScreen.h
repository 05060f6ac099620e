#pragma once

// The lobby over the farm, built from resources/layouts/lobby.json: the level just completed, the number of
// the level the Play button starts (last level won + 1), the Play button itself, the coins and shovels panels,
// the farm's name sign ("FarmSign/Title", written by the farm on screen), the map button, the place of the task button
// and the bottom bar. Pressing Play raises PlayClicked. The lobby's HUD and controllers are put on these parts by the
// lobby's installer (compose/LobbyInstaller.cpp).
//
// A layout without a "LevelText" or "ResultText" label or a "PlayButton" button is refused with an InvalidDataException
// and nothing of it stays in the scene; the other parts are optional.

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::App {

class LobbyScreen : public Engine::Behaviour {
public:
    static constexpr const char* LayoutFile = "lobby.json";

    static LobbyScreen* Build(const nlohmann::json& layout, Engine::GameObject* parent);

    // Shows "Level {level}".
    void SetLevel(std::int32_t level);
    // Shows "Level {level} complete!" above, or nothing for none.
    void SetCompletedLevel(std::optional<std::int32_t> level);
    // The full-screen background: hidden while the farm is there to be seen (and dragged) behind the screen.
    void SetBackgroundVisible(bool visible);
    std::string LevelText() const { return levelText_ ? levelText_->Text() : std::string(); }
    Event<>& PlayClicked() { return playClicked_; }
    // A part of the layout by its path below the root ("BottomBar/FarmsButton"); null when it is missing.
    Engine::GameObject* FindPart(const char* path) const;

    Engine::ObjectPtr<Engine::UI::TextLabel> levelText_;
    Engine::ObjectPtr<Engine::UI::TextLabel> resultText_;
    Engine::ObjectPtr<Engine::UI::Button> playButton_;

private:
    Event<> playClicked_;
};

} // namespace Corvella::App
