#pragma once

// The game manager's current and previous modes as the task rules and the audio controller read them, holding
// the manager weakly (the game owns both): once it is gone both answer `None`.

#include "app/modes/GameManager.h"

#include "ui/audio/IGameManager.h"

#include <memory>

namespace Corvella::App {

class GameModeView final : public Audio::IGameManager {
public:
    explicit GameModeView(std::weak_ptr<Modes::GameManager> manager) : manager_(std::move(manager)) {}
    Tillora::GameMode CurrentGameMode() const override {
        const auto manager = manager_.lock();
        return manager ? manager->CurrentGameMode() : Tillora::GameMode::None;
    }
    Tillora::GameMode PreviousGameMode() const override {
        const auto manager = manager_.lock();
        return manager ? manager->PreviousGameMode() : Tillora::GameMode::None;
    }

private:
    std::weak_ptr<Modes::GameManager> manager_;
};

} // namespace Corvella::App
