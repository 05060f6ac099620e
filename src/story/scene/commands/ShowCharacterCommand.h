#pragma once

// Puts a character on stage ("show", and the short forms "showl" / "showr" on the character's own side). The run
// loop waits the slide's duration; a negative duration is 0.8 seconds, and a short form written without one slides
// for 0.8 seconds without holding the script. The skip form places the character at once.

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class ShowCharacterCommand final : public BaseCommand {
public:
    static constexpr float DefaultDuration = 0.8f;

    // The full form, at a position and scale.
    ShowCharacterCommand(std::string name, std::string impression, float x, float y, float scale, float duration,
                         bool flipx, bool flipy);
    // The short form; `duration` may be NaN (none written).
    ShowCharacterCommand(std::string name, std::string impression, float duration, bool right);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;
    Engine::Routine OnExecuteSkipMode(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    void Show(NLangEnv& env, float duration) const;

    std::string name_;
    std::string impression_;
    float x_ = 0.0f;
    float y_ = 0.0f;
    float scale_ = 0.0f;
    float duration_ = 0.0f;
    bool flipx_ = false;
    bool flipy_ = false;
    bool right_ = false;
    bool isShort_ = false;
};

} // namespace Corvella::Story
