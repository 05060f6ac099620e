/*
 * Declares one class behind four command factory interfaces, so a single object can be handed out
 * wherever one of them is expected. A caller asks for a command through an interface, gets it as a
 * shared ICommand, and can read from it only the name, flags and popup kind, since the remaining
 * arguments are not stored. The parameter names below document what a call means, not what the
 * result remembers. Calls need no set-up and no order.
 */
#pragma once

// The command factory of every family that is not built yet: each call gives a PlaceholderCommand with the
// name and skip flags of the command class it stands for. The story context uses it for every family until
// a real factory is registered.

#include "story/IEconomyCommandFactory.h"
#include "story/IFarmCommandFactory.h"
#include "story/IPopupCommandFactory.h"
#include "story/ISceneCommandFactory.h"

namespace Corvella::Story {

// Declares no data members, so a result depends on the arguments alone. Each call makes a new
// command that the caller shares ownership of, and the pointer is not null. Because every method
// is marked override, a signature changed in one of the four interfaces stops the build here until
// this class follows.
class PlaceholderCommandFactory final : public ISceneCommandFactory,
                                        public IPopupCommandFactory,
                                        public IFarmCommandFactory,
                                        public IEconomyCommandFactory {
public:
    // Scene and presentation.
    std::shared_ptr<ICommand> FadeCharacter(const std::string& commandName, const std::string& character, float alpha,
                                            float duration) override;
    std::shared_ptr<ICommand> FadeNovel(bool fadeIn, float duration) override;
    std::shared_ptr<ICommand> FadeDialog(bool fadeIn, float duration) override;
    // Position, scale and duration are not checked: zero, negative or NaN values still give a
    // command, as does an unknown character.
    std::shared_ptr<ICommand> ShowCharacter(const std::string& character, const std::string& impression, float x,
                                            float y, float scale, float duration, bool flipX, bool flipY) override;
    std::shared_ptr<ICommand> ShowCharacterShort(const std::string& character, const std::string& impression,
                                                 float duration, bool right) override;
    std::shared_ptr<ICommand> RemoveCharacter(const std::string& character) override;
    // The two booleans give four combinations but one and the same command.
    std::shared_ptr<ICommand> RemoveAllCharacters(bool hideAll, bool hidePrinter) override;
    std::shared_ptr<ICommand> Say(const std::string& character, const std::string& text) override;
    std::shared_ptr<ICommand> ImpressionChar(const std::string& character, const std::string& impression,
                                             float duration, bool flipX, bool flipY) override;
    // The front argument leaves no trace in the command, so moving to the front and to the back
    // look alike.
    std::shared_ptr<ICommand> MoveCharacterZ(const std::string& character, bool front) override;
    std::shared_ptr<ICommand> TranBGOnOff(bool show) override;
    std::shared_ptr<ICommand> ShowCurtains(bool on) override;

    // Popups.
    std::shared_ptr<ICommand> ShowConfirmationPopup(const std::string& buttonText) override;
    std::shared_ptr<ICommand> UserVariablePopup(const std::string& variable, const std::string& header,
                                                const std::string& buttonText) override;
    // All six parameters are strings, so a wrong order compiles. The order is the variable, the
    // question, then each option followed by its own text.
    std::shared_ptr<ICommand> ShowUserChoicePopup(const std::string& variable, const std::string& question,
                                                  const std::string& option1, const std::string& option1Text,
                                                  const std::string& option2, const std::string& option2Text) override;
    // The coins are neither granted nor remembered by the command this returns.
    std::shared_ptr<ICommand> Message(const std::string& header, const std::string& text, const std::string& buttonText,
                                      std::int32_t coins) override;
    std::shared_ptr<ICommand> TaskComplete(bool setCompleteOnPop) override;
    // Two adjacent booleans with different weight: show is dropped, while skippable decides both
    // skip flags.
    std::shared_ptr<ICommand> ShowPopup(const std::string& popupName, bool show, bool skippable) override;
    std::shared_ptr<ICommand> ShowRateUsPopup(bool force, bool skippable) override;
    std::shared_ptr<ICommand> AchivementPopup(const std::string& achievementId) override;
    // Skippable is the middle argument here, not the last as in ShowPopup and ShowRateUsPopup;
    // allowClosure has no effect.
    std::shared_ptr<ICommand> ShowInApp(std::int32_t inAppId, bool skippable, bool allowClosure) override;
    std::shared_ptr<ICommand> OpenNotificationsSystemSettings() override;

    // Farm, camera, tasks and tutorials.
    std::shared_ptr<ICommand> MoveToLocation(const std::string& location) override;
    // The limits are not compared, so a minimum above the maximum is accepted.
    std::shared_ptr<ICommand> MoveToLocation(const std::string& location, float zoomMin, float zoomMax) override;
    // The zoom and pan modes are taken by value and dropped, so every mode gives the same command.
    std::shared_ptr<ICommand> CustomMoveToLocation(const std::string& cameraLocation, float zoomMin, float zoomMax,
                                                   bool useLocationZoom, float speed, ZoomMovementMode zoomMode,
                                                   Engine::Ease panMode) override;
    std::shared_ptr<ICommand> RollCamera(float x, float y, float zoom) override;
    std::shared_ptr<ICommand> SetPinch(bool enable) override;
    std::shared_ptr<ICommand> Fade(float duration, bool isOut) override;
    std::shared_ptr<ICommand> FadeText(const std::string& text) override;
    // The booleans goToState and enable stand side by side and are both dropped, so a swapped pair
    // would go unnoticed in the result.
    std::shared_ptr<ICommand> EnableLocationFade(const std::string& location, bool goToState, bool enable) override;
    std::shared_ptr<ICommand> LoadScene(const std::string& scene) override;
    std::shared_ptr<ICommand> PlaceObject(const std::string& object, float x, float y, std::int32_t layer) override;
    std::shared_ptr<ICommand> PlaceObjectAtLocation(const std::string& object, const std::string& location,
                                                    std::int32_t layer) override;
    // Takes the state as a number, with no range check. Its counterpart below takes a state name
    // and returns a command with different skip flags.
    std::shared_ptr<ICommand> ChangeObjectState(const std::string& object, std::int32_t state, float duration) override;
    std::shared_ptr<ICommand> ChangeObjectStateByName(const std::string& object, const std::string& stateName,
                                                      float duration) override;
    std::shared_ptr<ICommand> FixRemove(const std::string& object, const std::string& image, float x, float y,
                                        float scale, bool remove) override;
    std::shared_ptr<ICommand> UpdateFakes(const std::string& location) override;
    // Each part may be left out on its own; no combination is refused, not even a sub-location
    // without a location.
    std::shared_ptr<ICommand> SetVistaraAvailability(const std::optional<std::string>& farm,
                                                     const std::optional<std::string>& location,
                                                     const std::optional<std::string>& subLocation) override;
    std::shared_ptr<ICommand> AddTask(const std::string& group, const std::string& task) override;
    std::shared_ptr<ICommand> NextBatch(std::int32_t batch) override;
    std::shared_ptr<ICommand> CheckForNextTasks() override;
    std::shared_ptr<ICommand> FarmComplete(const std::string& farm) override;
    std::shared_ptr<ICommand> RunPreparedTask(const std::string& task, bool waitForAnimation) override;
    std::shared_ptr<ICommand> MoveToTaskGroup(std::int32_t groupId) override;
    std::shared_ptr<ICommand> MoveToTask(std::int32_t taskId) override;
    // Force changes the name of the resulting command, so code that looks for tutorials by name
    // must know both names.
    std::shared_ptr<ICommand> RunTutorial(const std::string& tutorial, bool force) override;
    std::shared_ptr<ICommand> RunInGameTutorial(const std::string& tutorial) override;
    std::shared_ptr<ICommand> SkipInitialTutorial(const std::string& name) override;
    std::shared_ptr<ICommand> MoveToFarm(const std::string& farmName) override;

    // Player, economy and game.
    std::shared_ptr<ICommand> AddCoins(std::int32_t amount) override;
    std::shared_ptr<ICommand> AddShovels(std::int32_t amount) override;
    // Amounts are 64-bit for SKUs, while coins, shovels and lives take 32-bit ones; a caller that
    // forwards a SKU amount to those must narrow it.
    std::shared_ptr<ICommand> AddSku(Tillora::SkuId sku, std::int64_t amount) override;
    std::shared_ptr<ICommand> ReduceSku(Tillora::SkuId sku, std::int64_t amount, std::int64_t minimum,
                                        bool sendEvent) override;
    // When unlimited is true the command carries another name, so both names must be known to code
    // that recognises it by name.
    std::shared_ptr<ICommand> AddLives(std::int32_t amount, bool unlimited) override;
    std::shared_ptr<ICommand> SetLevel(std::int32_t level) override;
    std::shared_ptr<ICommand> SetDiffGroup(const std::string& group) override;
    std::shared_ptr<ICommand> PlayGame(bool enableClosure) override;
    std::shared_ptr<ICommand> SaveAndPushToCloud() override;
    // Returns a command and changes nothing by itself; the story state is the same before and
    // after the call.
    std::shared_ptr<ICommand> SetStoryActive(bool active) override;
};

} // namespace Corvella::Story
