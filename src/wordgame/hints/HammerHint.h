#pragma once

// The hammer: waits for a board cell (the hint controller's cell-selection mode) and reveals it.

#include "wordgame/hints/AHint.h"

namespace Corvella::Lexiweave {

class HammerHint final : public AHint {
public:
    static constexpr float CompleteLevelDelay = 1.125f;
    static constexpr float EndDelay = 1.5f;

    explicit HammerHint(std::shared_ptr<IHintGameManager> gameManager,
                        std::shared_ptr<Logging::ILoggerFactory> loggers = nullptr);

    // Listens to the controller's cell taps.
    void Init() override;
    void DeInit() override;
    void Use(const HintOptions* options) override;
    void End() override;
    void OnWordBoardCellClicked(std::int32_t row, std::int32_t column);

private:
    EventSubscription cellTaps_;
    Engine::Tween _completeLevelTween;
    Engine::Tween _endTween;
};

} // namespace Corvella::Lexiweave
