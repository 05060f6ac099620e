/*
 * Maps each scene request to a new command object and returns it as a shared ICommand. The methods
 * only pass their arguments on; no stage, character or dialogue is touched here. The factory has
 * no state, so a command depends solely on what was given to the call that built it. What needs
 * care is the order of arguments, since many neighbours have the same or convertible types.
 */
#include "story/scene/commands/SceneCommandFactory.h"

#include "story/scene/commands/FadeCharacterCommand.h"
#include "story/scene/commands/FadeDialogCommand.h"
#include "story/scene/commands/FadeNovelCommand.h"
#include "story/scene/commands/ImpressionCharCommand.h"
#include "story/scene/commands/MoveCharacterZCommand.h"
#include "story/scene/commands/RemoveAllCharactersCommand.h"
#include "story/scene/commands/RemoveCharacterCommand.h"
#include "story/scene/commands/SayCommand.h"
#include "story/scene/commands/ShowCharacterCommand.h"
#include "story/scene/commands/ShowCurtainsCommand.h"
#include "story/scene/commands/TranBGOnOffCommand.h"

namespace Corvella::Story {

std::shared_ptr<ICommand> SceneCommandFactory::FadeCharacter(const std::string& commandName,
                                                             const std::string& character, float alpha,
                                                             float duration) {
    // The order changes here: the method takes the character before alpha and duration, while the
    // command's constructor takes it last. The command name comes from the caller, unlike in the
    // other methods.
    return std::make_shared<FadeCharacterCommand>(commandName, alpha, duration, character);
}

std::shared_ptr<ICommand> SceneCommandFactory::FadeNovel(bool fadeIn, float duration) {
    return std::make_shared<FadeNovelCommand>(fadeIn, duration);
}

std::shared_ptr<ICommand> SceneCommandFactory::FadeDialog(bool fadeIn, float duration) {
    return std::make_shared<FadeDialogCommand>(fadeIn, duration);
}

std::shared_ptr<ICommand> SceneCommandFactory::ShowCharacter(const std::string& character,
                                                             const std::string& impression, float x, float y,
                                                             float scale, float duration, bool flipX, bool flipY) {
    // Eight arguments select the constructor with position, scale and flips; the number of
    // arguments alone tells it apart from the short form.
    return std::make_shared<ShowCharacterCommand>(character, impression, x, y, scale, duration, flipX, flipY);
}

std::shared_ptr<ICommand> SceneCommandFactory::ShowCharacterShort(const std::string& character,
                                                                  const std::string& impression, float duration,
                                                                  bool right) {
    // Builds the same command class as ShowCharacter, with `right` given in place of the position,
    // scale and flips.
    return std::make_shared<ShowCharacterCommand>(character, impression, duration, right);
}

std::shared_ptr<ICommand> SceneCommandFactory::RemoveCharacter(const std::string& character) {
    return std::make_shared<RemoveCharacterCommand>(character);
}

std::shared_ptr<ICommand> SceneCommandFactory::RemoveAllCharacters(bool hideAll, bool hidePrinter) {
    // Both flags are bools, so swapping them would compile and silently exchange hiding everything
    // with hiding the printer.
    return std::make_shared<RemoveAllCharactersCommand>(hideAll, hidePrinter);
}

std::shared_ptr<ICommand> SceneCommandFactory::Say(const std::string& character, const std::string& text) {
    // The text is passed on raw; SayCommand formats it when it executes, so one command can show
    // different values on later executions.
    return std::make_shared<SayCommand>(character, text);
}

std::shared_ptr<ICommand> SceneCommandFactory::ImpressionChar(const std::string& character,
                                                              const std::string& impression, float duration, bool flipX,
                                                              bool flipY) {
    // The duration must stay before the flips: float and bool convert to each other, so a mix-up
    // would not stop the build.
    return std::make_shared<ImpressionCharCommand>(character, impression, duration, flipX, flipY);
}

std::shared_ptr<ICommand> SceneCommandFactory::MoveCharacterZ(const std::string& character, bool front) {
    return std::make_shared<MoveCharacterZCommand>(character, front);
}

std::shared_ptr<ICommand> SceneCommandFactory::TranBGOnOff(bool show) {
    return std::make_shared<TranBGOnOffCommand>(show);
}

std::shared_ptr<ICommand> SceneCommandFactory::ShowCurtains(bool on) {
    return std::make_shared<ShowCurtainsCommand>(on);
}

} // namespace Corvella::Story
