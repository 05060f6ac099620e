#pragma once

// Fades the whole story layer in ("showall") or out ("hideall") over `duration` seconds, which the run loop waits.
// It runs under both skips.

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class FadeNovelCommand final : public BaseCommand {
public:
    FadeNovelCommand(bool fadeIn, float duration);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    float alpha_;
    float duration_;
};

} // namespace Corvella::Story
