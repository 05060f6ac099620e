#pragma once

// Fades the dialogue boxes in ("showdialog") or out ("hidedialog") over `duration` seconds, which the run loop
// waits. It runs under both skips.

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class FadeDialogCommand final : public BaseCommand {
public:
    FadeDialogCommand(bool fadeIn, float duration);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    float alpha_;
    float duration_;
};

} // namespace Corvella::Story
