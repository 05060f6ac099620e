#pragma once

// A scene load ("scene"), which changes nothing: the game has one scene.

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class LoadSceneCommand final : public BaseCommand {
public:
    explicit LoadSceneCommand(std::string scene);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string scene_;
};

} // namespace Corvella::Story
