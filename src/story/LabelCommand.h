#pragma once

// "name:": a jump target. The colons at either end are not part of its name; blanks before the colon are.

#include "story/BaseCommand.h"

namespace Corvella::Story {

class LabelCommand final : public BaseCommand {
public:
    explicit LabelCommand(std::string_view label);

    bool IsLabel() const override { return true; }
    std::string Label() const override { return label_; }

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string label_;
};

} // namespace Corvella::Story
