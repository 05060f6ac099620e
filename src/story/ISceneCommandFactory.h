#pragma once

// Builds the commands of the scene and presentation family (characters, lines, fades, curtains) for the
// compiler. The scene issue registers the real one on the story context; until then every statement of the
// family compiles into a placeholder of the same name that does nothing (PlaceholderCommandFactory).
// Character names are as the script wrote them, with their "@".

#include "story/ICommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class ISceneCommandFactory {
public:
    virtual ~ISceneCommandFactory() = default;

    // "hide @name": FadeCharacterCommand named `commandName` ("hide_character").
    virtual std::shared_ptr<ICommand> FadeCharacter(const std::string& commandName, const std::string& character,
                                                    float alpha, float duration) = 0;
    // "showall" / "hideall": the whole story layer fades in or out.
    virtual std::shared_ptr<ICommand> FadeNovel(bool fadeIn, float duration) = 0;
    // "showdialog" / "hidedialog": the dialogue boxes fade in or out.
    virtual std::shared_ptr<ICommand> FadeDialog(bool fadeIn, float duration) = 0;
    // "show": the full form, at a position and scale.
    virtual std::shared_ptr<ICommand> ShowCharacter(const std::string& character, const std::string& impression,
                                                    float x, float y, float scale, float duration, bool flipX,
                                                    bool flipY) = 0;
    // "showl" / "showr": the short form, on one side; `duration` may be NaN (none given).
    virtual std::shared_ptr<ICommand> ShowCharacterShort(const std::string& character, const std::string& impression,
                                                         float duration, bool right) = 0;
    virtual std::shared_ptr<ICommand> RemoveCharacter(const std::string& character) = 0;
    virtual std::shared_ptr<ICommand> RemoveAllCharacters(bool hideAll, bool hidePrinter) = 0;
    // "@name say": the text stripped of its quotes, backslash sequences not yet decoded.
    virtual std::shared_ptr<ICommand> Say(const std::string& character, const std::string& text) = 0;
    virtual std::shared_ptr<ICommand> ImpressionChar(const std::string& character, const std::string& impression,
                                                     float duration, bool flipX, bool flipY) = 0;
    // "@name movetofront" / "movetoback".
    virtual std::shared_ptr<ICommand> MoveCharacterZ(const std::string& character, bool front) = 0;
    virtual std::shared_ptr<ICommand> TranBGOnOff(bool show) = 0;
    virtual std::shared_ptr<ICommand> ShowCurtains(bool on) = 0;
};

} // namespace Corvella::Story
