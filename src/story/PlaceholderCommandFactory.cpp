/*
 * Maps each story command call to a new PlaceholderCommand through two helpers, Make for ordinary
 * commands and MakePopup for those that must report themselves as popups. Each method supplies a
 * class name, a command name, a skippable flag and a story-skippable flag, in that order. Most
 * parameters are left unnamed because their values are dropped; the named ones choose the command
 * name, a skip flag or both. The methods share no state, so their order and repetition do not
 * matter.
 */
#include "story/PlaceholderCommandFactory.h"

#include "story/PlaceholderCommand.h"

namespace Corvella::Story {

namespace {

// The class, its command name and its skippable / story-skippable values as the class constructs them.
std::shared_ptr<ICommand> Make(const char* className, std::string name, bool skippable, bool storySkippable) {
    // Leaves the popup argument at its default of false. The two booleans are adjacent and of one
    // type, so swapping them would compile and silently change the skip behaviour.
    return std::make_shared<PlaceholderCommand>(className, std::move(name), skippable, storySkippable);
}
std::shared_ptr<ICommand> MakePopup(const char* className, std::string name, bool skippable, bool storySkippable) {
    // The trailing true is what makes IsPopupCommand answer true; all else matches Make.
    return std::make_shared<PlaceholderCommand>(className, std::move(name), skippable, storySkippable, true);
}

} // namespace

// --- scene and presentation ---

std::shared_ptr<ICommand> PlaceholderCommandFactory::FadeCharacter(const std::string& commandName, const std::string&,
                                                                   float, float) {
    // The command name comes from the caller here instead of a literal, so one class can serve
    // several script names. An empty name is passed on unchanged.
    return Make("FadeCharacterCommand", commandName, true, true);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::FadeNovel(bool fadeIn, float) {
    // The direction survives only in the command name: true gives "showall", false gives
    // "hideall". Neither can be skipped.
    return Make("FadeNovelCommand", fadeIn ? "showall" : "hideall", false, false);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::FadeDialog(bool fadeIn, float) {
    // Follows the same pattern as FadeNovel, with its own class name and the pair "showdialog" and
    // "hidedialog".
    return Make("FadeDialogCommand", fadeIn ? "showdialog" : "hidedialog", false, false);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::ShowCharacter(const std::string&, const std::string&, float, float,
                                                                   float, float, bool, bool) {
    return Make("ShowCharacterCommand", "show", true, true);
}
// Gives the same class, name and flags as ShowCharacter, so the two results cannot be told apart
// by anything stored in them.
std::shared_ptr<ICommand> PlaceholderCommandFactory::ShowCharacterShort(const std::string&, const std::string&, float,
                                                                        bool) {
    return Make("ShowCharacterCommand", "show", true, true);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::RemoveCharacter(const std::string&) {
    return Make("RemoveCharacterCommand", "remove", true, true);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::RemoveAllCharacters(bool, bool) {
    // Both flags are false here, while RemoveCharacter sets both to true: removing one character
    // can be skipped, removing all cannot.
    return Make("RemoveAllCharactersCommand", "removeallc", false, false);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::Say(const std::string&, const std::string&) {
    return Make("SayCommand", "say", true, true);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::ImpressionChar(const std::string&, const std::string&, float, bool,
                                                                    bool) {
    return Make("ImpressionCharCommand", "impression", true, true);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::MoveCharacterZ(const std::string&, bool) {
    return Make("MoveCharacterZCommand", "movecharz", true, true);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::TranBGOnOff(bool) {
    return Make("TranBGOnOffCommand", "tranbg", true, true);
}
// The argument also feeds the story-skippable flag. True gives "showcurtains" with both flags set;
// false gives "hidecurtains", which is skippable but not story-skippable.
std::shared_ptr<ICommand> PlaceholderCommandFactory::ShowCurtains(bool on) {
    return Make("ShowCurtainsCommand", on ? "showcurtains" : "hidecurtains", true, on);
}

// --- popups ---

std::shared_ptr<ICommand> PlaceholderCommandFactory::ShowConfirmationPopup(const std::string&) {
    // Unlike the variable, choice and message popups below, which set both flags to false, this
    // one allows both kinds of skipping.
    return MakePopup("ShowConfirmationPopupCommand", "confirmation-popup", true, true);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::UserVariablePopup(const std::string&, const std::string&,
                                                                       const std::string&) {
    return MakePopup("UserVariablePopupCommand", "user-variable-popup", false, false);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::ShowUserChoicePopup(const std::string&, const std::string&,
                                                                         const std::string&, const std::string&,
                                                                         const std::string&, const std::string&) {
    return MakePopup("ShowUserChoicePopupCommand", "showchoice2", false, false);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::Message(const std::string&, const std::string&, const std::string&,
                                                             std::int32_t) {
    return MakePopup("MessageCommand", "message", false, false);
}
// The only popup here whose two flags differ: skippable, but not story-skippable.
std::shared_ptr<ICommand> PlaceholderCommandFactory::TaskComplete(bool) {
    return MakePopup("TaskCompleteCommand", "taskComplete", true, false);
}
// The last argument sets both flags together, so ShowPopup(name, true, false) gives a popup that
// neither kind of skipping passes over. The unnamed boolean does not alter the name, which is
// "showPopup" either way.
std::shared_ptr<ICommand> PlaceholderCommandFactory::ShowPopup(const std::string&, bool, bool skippable) {
    return MakePopup("ShowPopupCommand", "showPopup", skippable, skippable);
}
// Shares the command name "showPopup" with ShowPopup; the class name is what separates the two, so
// code that looks at the name alone sees one command.
std::shared_ptr<ICommand> PlaceholderCommandFactory::ShowRateUsPopup(bool, bool skippable) {
    return MakePopup("ShowRateUsPopup", "showPopup", skippable, skippable);
}
// Built through Make, so IsPopupCommand is false for it, as it is for the two commands that follow
// in this section.
std::shared_ptr<ICommand> PlaceholderCommandFactory::AchivementPopup(const std::string&) {
    return Make("AchivementPopupCommand", "achievement", false, false);
}
// Of the two booleans only the first is used, and it fills both skip flags.
std::shared_ptr<ICommand> PlaceholderCommandFactory::ShowInApp(std::int32_t, bool skippable, bool) {
    return Make("ShowInAppCommand", "inapp", skippable, skippable);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::OpenNotificationsSystemSettings() {
    return Make("OpenNotificationsSystemSettings", "notifsetting", false, false);
}

// --- farm, camera, tasks and tutorials ---

std::shared_ptr<ICommand> PlaceholderCommandFactory::MoveToLocation(const std::string&) {
    return Make("MoveToLocationCommand", "camlocation", false, false);
}
// Drops the zoom limits, which makes the result equal to that of the overload without them.
std::shared_ptr<ICommand> PlaceholderCommandFactory::MoveToLocation(const std::string&, float, float) {
    return Make("MoveToLocationCommand", "camlocation", false, false);
}
// Has a class and command name of its own, so it stays distinct from MoveToLocation although both
// have the same flags.
std::shared_ptr<ICommand> PlaceholderCommandFactory::CustomMoveToLocation(const std::string&, float, float, bool, float,
                                                                          ZoomMovementMode, Engine::Ease) {
    return Make("CustomMoveToLocationCommand", "custommovecamera", false, false);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::RollCamera(float, float, float) {
    // Skippable in both ways, while the location moves above and the pinch command below are not.
    return Make("RollCameraCommand", "cam", true, true);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::SetPinch(bool) {
    return Make("SetPinchCommand", "pinch", false, false);
}
// Duration and direction are both dropped, so fading in and fading out give the same "fade"
// command, unlike FadeNovel, where the direction picks the name.
std::shared_ptr<ICommand> PlaceholderCommandFactory::Fade(float, bool) {
    return Make("FadeCommand", "fade", true, true);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::FadeText(const std::string&) {
    return Make("FadeTextCommand", "fadetext", true, true);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::EnableLocationFade(const std::string&, bool, bool) {
    return Make("EnableLocationFadeCommand", "enableFade", false, false);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::LoadScene(const std::string&) {
    return Make("LoadSceneCommand", "scene", false, false);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::PlaceObject(const std::string&, float, float, std::int32_t) {
    return Make("PlaceObjectCommand", "placeobj", true, true);
}
// Equal in class, name and flags to PlaceObject; whether the position came as coordinates or as a
// location is lost.
std::shared_ptr<ICommand> PlaceholderCommandFactory::PlaceObjectAtLocation(const std::string&, const std::string&,
                                                                           std::int32_t) {
    return Make("PlaceObjectCommand", "placeobj", true, true);
}
// Both flags are false here but true in ChangeObjectStateByName, although class and command name
// are the same. How the state is addressed therefore decides whether the command can be skipped,
// so the two must not be merged into one call.
std::shared_ptr<ICommand> PlaceholderCommandFactory::ChangeObjectState(const std::string&, std::int32_t, float) {
    return Make("ChangeObjectStateCommand", "changestate", false, false);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::ChangeObjectStateByName(const std::string&, const std::string&,
                                                                             float) {
    return Make("ChangeObjectStateCommand", "changestate", true, true);
}
// The remove argument has no effect on the result: placing and removing both give "fix".
std::shared_ptr<ICommand> PlaceholderCommandFactory::FixRemove(const std::string&, const std::string&, float, float,
                                                               float, bool) {
    return Make("FixRemoveCommand", "fix", false, false);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::UpdateFakes(const std::string&) {
    return Make("UpdateFakesCommand", "updatefakes", false, false);
}
// The optional texts are not looked at, so empty optionals and filled ones give the same command.
std::shared_ptr<ICommand> PlaceholderCommandFactory::SetVistaraAvailability(const std::optional<std::string>&,
                                                                            const std::optional<std::string>&,
                                                                            const std::optional<std::string>&) {
    return Make("SetVistaraAvailabilityCommand", "cheatVistaraAvailability", false, false);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::AddTask(const std::string&, const std::string&) {
    return Make("AddTaskCommand", "addtask", false, false);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::NextBatch(std::int32_t) {
    return Make("NextBatchCommand", "nextbatch", false, false);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::CheckForNextTasks() {
    return Make("CheckForNextTasksCommand", "nexttasks", false, false);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::FarmComplete(const std::string&) {
    return Make("FarmCompleteCommand", "farmcomplete", false, false);
}
// The wait argument is dropped, and the command ends at once whatever was asked for.
std::shared_ptr<ICommand> PlaceholderCommandFactory::RunPreparedTask(const std::string&, bool) {
    return Make("RunPreparedTaskCommand", "runtaskx", false, false);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::MoveToTaskGroup(std::int32_t) {
    return Make("MoveToTaskGroupCommand", "movetotaskgroup", false, false);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::MoveToTask(std::int32_t) {
    return Make("MoveToTaskCommand", "movetotask", false, false);
}
// Only the command name depends on force: true gives "forcetutorial", false "tutorial", and both
// stay skippable in both ways.
std::shared_ptr<ICommand> PlaceholderCommandFactory::RunTutorial(const std::string&, bool force) {
    return Make("RunTutorialCommand", force ? "forcetutorial" : "tutorial", true, true);
}
// Neither flag is set, in contrast to RunTutorial and SkipInitialTutorial on either side.
std::shared_ptr<ICommand> PlaceholderCommandFactory::RunInGameTutorial(const std::string&) {
    return Make("RunInGameTutorialCommand", "ingametutorial", false, false);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::SkipInitialTutorial(const std::string&) {
    return Make("SkipInitialTutorialCommand", "st", true, true);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::MoveToFarm(const std::string&) {
    return Make("MoveToFarmCommand", "move_to_farm", false, false);
}

// --- player, economy and game ---

std::shared_ptr<ICommand> PlaceholderCommandFactory::AddCoins(std::int32_t) {
    // Every command of this section has both flags false, so a skip does not pass over changes to
    // the player's state.
    return Make("AddCoinsCommand", "addcoins", false, false);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::AddShovels(std::int32_t) {
    return Make("AddShovelsCommand", "addshovels", false, false);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::AddSku(Tillora::SkuId, std::int64_t) {
    return Make("AddSKUCommand", "addSKU", false, false);
}
// Neither the amount nor the minimum is compared with a balance; any values, negative ones
// included, give the same command.
std::shared_ptr<ICommand> PlaceholderCommandFactory::ReduceSku(Tillora::SkuId, std::int64_t, std::int64_t, bool) {
    return Make("ReduceSKUCommand", "reducesku", false, false);
}
// Selects between two command names under one class: "addunlimitedlives" for true, "addlives" for
// false. The amount is not kept in either case.
std::shared_ptr<ICommand> PlaceholderCommandFactory::AddLives(std::int32_t, bool unlimited) {
    return Make("AddLivesCommand", unlimited ? "addunlimitedlives" : "addlives", false, false);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::SetLevel(std::int32_t) {
    return Make("SetLevelCommand", "setLevel", false, false);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::SetDiffGroup(const std::string&) {
    return Make("SetDiffGroupCommand", "setdiff", false, false);
}
std::shared_ptr<ICommand> PlaceholderCommandFactory::PlayGame(bool) {
    return Make("PlayGameCommand", "play", false, false);
}
// Running the result saves and pushes nothing, so a script cannot rely on stored progress after
// this step.
std::shared_ptr<ICommand> PlaceholderCommandFactory::SaveAndPushToCloud() {
    return Make("SaveAndPushToCloudCommand", "pushtocloud", false, false);
}
// Turning the story on and turning it off give the same command; the argument is not recorded.
std::shared_ptr<ICommand> PlaceholderCommandFactory::SetStoryActive(bool) {
    return Make("SetStoryActiveCommand", "setstoryactive", false, false);
}

} // namespace Corvella::Story
