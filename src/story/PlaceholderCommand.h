#pragma once

// The stand-in of a command whose class a later issue builds: it has the real command's name, skip flags and
// popup kind, carries its line like any command, and does nothing, at once (it neither waits nor delays), so
// that every script compiles and its flow runs before the scene, popup, farm and economy commands exist.

#include "story/BaseCommand.h"

#include <string>

namespace Corvella::Story {

class PlaceholderCommand final : public BaseCommand {
public:
    PlaceholderCommand(std::string className, std::string name, bool skippable, bool storySkippable,
                       bool popupCommand = false);

    // The command class it stands for, such as "SayCommand".
    const std::string& ClassName() const noexcept { return className_; }
    bool IsPopupCommand() const override { return popupCommand_; }

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string className_;
    bool popupCommand_;
};

} // namespace Corvella::Story
