#pragma once

// The level screen's coin counter. It follows the player's coins through the inventory's change event and
// counts from the balance it shows to the new one. While paused it ignores changes (the level screen pauses
// it outside a running level; the interstitial's reward pauses it while the reward is added and resumes it
// afterwards, so that the coins count up as the reward shows). The live counter is reachable statically for
// Pause and Resume. Main thread only.

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "ui/effects/UITextCounterEffect.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {
class Player2;
}

namespace Corvella::Tillora::Presentation {

class WordGameCoinsCounter : public Engine::Behaviour {
public:
    WordGameCoinsCounter() = default;
    WordGameCoinsCounter(const WordGameCoinsCounter& other)
        : Behaviour(other), _coinsTextAnimated(other._coinsTextAnimated) {}

    Engine::ObjectPtr<Effects::UITextCounterEffect> _coinsTextAnimated;

    // The player whose coins it shows; set before the counter starts.
    void SetPlayer(std::shared_ptr<Player2> player) { player_ = std::move(player); }

    bool PauseUpdate() const noexcept { return pauseUpdate_; }
    void SetPauseUpdate(bool pause) noexcept { pauseUpdate_ = pause; }
    // The start of the next animated count: the balance shown last.
    std::int64_t PrevCoins() const noexcept { return _prevCoins; }

    static WordGameCoinsCounter* Instance();
    static void Pause();
    static void Resume(bool animate);

    void UpdateCoinsText(bool animate);
    void UpdateCoinsText(std::int64_t coins, std::int64_t prevBalance, bool animate);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override {
        _coinsTextAnimated.Reset(map.Remap(_coinsTextAnimated.Get()));
    }

private:
    std::int64_t CurrentCoins() const;

    std::shared_ptr<Player2> player_;
    EventSubscription itemChanged_;
    std::int64_t _prevCoins = 0;
    bool pauseUpdate_ = true;
};

} // namespace Corvella::Tillora::Presentation
