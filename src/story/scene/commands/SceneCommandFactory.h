/*
 * Declares the factory that makes scene commands behind an interface, which keeps the concrete
 * command classes out of the callers' includes.
 */
#pragma once

// The scene and presentation commands (characters, lines, fades, curtains) as the compiler builds them.

#include "story/ISceneCommandFactory.h"

#include <memory>

namespace Corvella::Story {

// Has no fields and needs no services, so one instance can serve any number of scripts, and the
// methods can be called in any order.
class SceneCommandFactory final : public ISceneCommandFactory {
public:
    // The only method here that takes the command's name, so the same fade can be built under
    // different names.
    std::shared_ptr<ICommand> FadeCharacter(const std::string& commandName, const std::string& character, float alpha,
                                            float duration) override;
    std::shared_ptr<ICommand> FadeNovel(bool fadeIn, float duration) override;
    std::shared_ptr<ICommand> FadeDialog(bool fadeIn, float duration) override;
    std::shared_ptr<ICommand> ShowCharacter(const std::string& character, const std::string& impression, float x,
                                            float y, float scale, float duration, bool flipX, bool flipY) override;
    // The short form leaves out position, scale and flips; it yields the same kind of command as
    // ShowCharacter.
    std::shared_ptr<ICommand> ShowCharacterShort(const std::string& character, const std::string& impression,
                                                 float duration, bool right) override;
    std::shared_ptr<ICommand> RemoveCharacter(const std::string& character) override;
    std::shared_ptr<ICommand> RemoveAllCharacters(bool hideAll, bool hidePrinter) override;
    // The text may still hold unformatted parts, as formatting waits until the line is shown.
    std::shared_ptr<ICommand> Say(const std::string& character, const std::string& text) override;
    std::shared_ptr<ICommand> ImpressionChar(const std::string& character, const std::string& impression,
                                             float duration, bool flipX, bool flipY) override;
    std::shared_ptr<ICommand> MoveCharacterZ(const std::string& character, bool front) override;
    std::shared_ptr<ICommand> TranBGOnOff(bool show) override;
    std::shared_ptr<ICommand> ShowCurtains(bool on) override;
};

} // namespace Corvella::Story
