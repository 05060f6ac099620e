#pragma once

// The bomb: reveals the hidden cells of a random word, 0.07 s apart.

#include "wordgame/hints/AHint.h"

namespace Corvella::Lexiweave {

class BombHint final : public AHint {
public:
    static constexpr float CompleteLevelDelay = 3.0f;
    static constexpr float EndDelay = 2.0f;

    explicit BombHint(std::shared_ptr<IHintGameManager> gameManager,
                      std::shared_ptr<Logging::ILoggerFactory> loggers = nullptr);

    void Use(const HintOptions* options) override;
    void End() override;
    void OpenRandomWord();
};

} // namespace Corvella::Lexiweave
