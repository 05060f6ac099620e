#pragma once

// The start screen, built from resources/layouts/start_screen.json: the level just completed, the number of
// the level the Play button starts (last level won + 1) and the Play button itself. Pressing Play raises
// PlayClicked.
//
// A layout without a "LevelText" or "ResultText" label or a "PlayButton" button is refused with an InvalidDataException
// and nothing of it stays in the scene.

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

class StartScreen : public Engine::Behaviour {
public:
    static constexpr const char* LayoutFile = "start_screen.json";

    static StartScreen* Build(const nlohmann::json& layout, Engine::GameObject* parent);

    // Shows "Level {level}".
    void SetLevel(std::int32_t level);
    // Shows "Level {level} complete!" above, or nothing for none.
    void SetCompletedLevel(std::optional<std::int32_t> level);
    // The full-screen background: hidden while the farm is there to be seen (and dragged) behind the screen.
    void SetBackgroundVisible(bool visible);
    std::string LevelText() const { return levelText_ ? levelText_->Text() : std::string(); }
    Event<>& PlayClicked() { return playClicked_; }

    Engine::ObjectPtr<Engine::UI::TextLabel> levelText_;
    Engine::ObjectPtr<Engine::UI::TextLabel> resultText_;
    Engine::ObjectPtr<Engine::UI::Button> playButton_;

private:
    Event<> playClicked_;
};

} // namespace Corvella::App
