#pragma once

// The fireworks: reveal up to four random hidden cells. The booster's view plays the rockets through
// AnimStartEvent and calls the callback when they land; without a view the cells are revealed on the next
// frame.

#include "wordgame/hints/AHint.h"

namespace Corvella::Lexiweave {

class FireworksHint : public AHint {
public:
    static constexpr float CompleteLevelDelay = 1.125f;

    explicit FireworksHint(std::shared_ptr<IHintGameManager> gameManager, bool isPreGameBooster = false,
                           std::shared_ptr<Logging::ILoggerFactory> loggers = nullptr);

    bool IsPreGameBooster = false;
    Event<std::function<void()>>& AnimStartEvent() noexcept { return animStartEvent_; }

    void Init() override;
    void Use(const HintOptions* options) override;
    void End() override;

protected:
    // A variant bound to another SKU (the pre-game fireworks).
    FireworksHint(HintData data, std::shared_ptr<IHintGameManager> gameManager, bool isPreGameBooster,
                  std::shared_ptr<Logging::ILoggerFactory> loggers);

private:
    Event<std::function<void()>> animStartEvent_;
};

} // namespace Corvella::Lexiweave
