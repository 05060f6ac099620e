#pragma once

// The woodpecker: one pecker flies to a random hidden cell and reveals it. A press while its pecker is still
// at work does nothing. The pre-game variant (SKU Pecker) starts 1 s after its use.
//
// The pecker's timing: after startDelay it lands on the cell (the cell takes the hint look and the sound
// plays), one pecking (56 frames at 60 frames a second, divided by Speed) later the cell is revealed, and one
// more pecking later it leaves; then the level completes (1 s later) when the board is full, and the hint ends.

#include "wordgame/hints/AHint.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Corvella::Lexiweave {

class WoodpeckerHint : public AHint {
public:
    static constexpr float CompleteLevelDelay = 1.0f;
    static constexpr float PreGameStartDelay = 1.0f;
    static constexpr float PeckFrames = 56.0f;
    static constexpr float FrameRate = 60.0f;

    explicit WoodpeckerHint(std::shared_ptr<IHintGameManager> gameManager, bool isPreGameBooster = false,
                            std::shared_ptr<Logging::ILoggerFactory> loggers = nullptr);

    // Asset set-up: seconds before the pecker lands.
    float startDelay = 0.0f;
    // The scene object the peckers show under (the level screen's woodpecker holder for the pre-game
    // booster); shown when a pecker lands, hidden when the hint ends. May be null.
    Engine::ObjectPtr<Engine::GameObject> peckerObjectParent;

    void InitHint(Engine::GameObject* parent) { peckerObjectParent.Reset(parent); }

    void Use(const HintOptions* options) override;
    void End() override;
    void DeInit() override;
    void PlayWoodPecker(const HintOptions* options);
    // 1 free, 2 paid, 0 unavailable.
    std::int32_t GetBoosterAvailability(const HintOptions* options) const;
    bool IsAnimating() const noexcept { return animating_; }
    // One pecking, in seconds.
    float PeckDuration() const { return PeckFrames / FrameRate / (Speed() > 0 ? Speed() : 1.0f); }

private:
    void KillAnimation();

    bool _isPreGameBooster = false;
    std::vector<Engine::Tween> _currentAnimation;
    bool animating_ = false;
};

} // namespace Corvella::Lexiweave
