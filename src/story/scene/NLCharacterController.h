#pragma once

// The story characters on stage: portraits taken from a pool of copies of one template under the characters'
// canvas, keyed by the name as the script wrote it (with its "@"), their data from the character loader (the
// built-in list standing in for what the loader cannot give), their moves and looks, and their lines, which
// light the speaker, dim the others and type the text in the speaker's dialogue box.
//
// A show runs on its own: it may wait up to two seconds of game time for the loader. RemoveAllCharacters
// ends every show still waiting. A show whose name is on stage by the time its data arrives (a second show
// of a new name) acts on the character on stage and takes no portrait. A line for a name that is neither on
// stage nor loading, or whose box has no printer, ends at once with a warning, so a script never waits for
// a line nobody will type. Main thread only.

#include "story/INLCharacterController.h"
#include "story/data/CharacterInfo.h"
#include "story/data/ICharacterLoader.h"
#include "story/scene/Character.h"
#include "story/scene/DialogController.h"

#include "framework/core/Event.h"
#include "framework/core/OrderedMap.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "ui/popups/framework/ObjectPool.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::Story {

class DialogManager;

class NLCharacterController : public Engine::Behaviour, public INLCharacterController {
public:
    static constexpr std::int32_t PoolSize = 3;
    static constexpr float LoadTimeoutSeconds = 2.0f;

    NLCharacterController() = default;
    NLCharacterController(const NLCharacterController&) = delete;

    Engine::ObjectPtr<Engine::GameObject> characterPrefab;
    Engine::ObjectPtr<Engine::Transform> charactersCanvas;
    Engine::ObjectPtr<DialogController> rightDialogController;
    Engine::ObjectPtr<DialogController> leftDialogController;
    std::vector<CharacterInfo> defaultCharacterInfos;
    bool usePercent = false;

    // What the controller tells and asks outside the stage; all optional.
    struct Hooks {
        std::shared_ptr<Logging::ILogger> Logger;
        // Records a character the player has met.
        std::function<void(const std::string&)> AddKnownCharacter;
        // Refreshes the farm HUD after a show.
        std::function<void()> CharacterShown;
        // The screen's size in pixels, for moves in percent.
        std::function<std::pair<float, float>()> ScreenSize;
    };
    void SetHooks(Hooks hooks);
    void SetDialogManager(DialogManager* manager) { dialogManager_.Reset(manager); }

    // Once: the pool of portraits.
    void Init();
    void Reinit();
    bool IsInited() const noexcept { return inited_; }
    // The built-in characters by name (the first entry of a name wins) and the loader.
    void InitCharactersData(std::shared_ptr<ICharacterLoader> loader);

    // INLCharacterController
    void ShowCharacter(const std::string& name, const std::string& impression, float duration, bool right) override;
    void ShowCharacter(const std::string& name, const std::string& impression, float x, float y, float scale,
                       float duration, bool flipx, bool flipy) override;
    void RemoveCharacter(const std::string& name, bool warn) override;
    void MoveCharacter(const std::string& name, float x, float y, float duration) override;
    void MoveCharacterZ(const std::string& name, bool front) override;
    void Say(const std::string& name, const std::string& text, bool waitForUserClick,
             std::shared_ptr<ICompletionAware> completion) override;
    void ChangeImpression(const std::string& name, const std::string& impression, bool flipx, bool flipy,
                          float duration) override;
    void FadeCharacter(const std::string& name, float alpha, float duration) override;
    void HideCharacter(const std::string& name) override;
    bool IsCharacterDisplayed(const std::string& name) const override;

    void RemoveAllCharacters();
    bool IsCharacterDisplayed(const std::string& name, Character*& character) const;
    bool CheckCharacterDeveloped(const std::string& name, CharactersEnum& characterType) const;
    // The character's data: the loader's, else the built-in entry of that name, else the first built-in one.
    Task<std::optional<CharacterInfo>> GetCharacterInfoAsync(const std::string& name);

    // The characters on stage in the order they came, with their portraits.
    std::vector<std::pair<std::string, Character*>> DisplayedCharacters() const;
    // Whether a show of that name is waiting for its data.
    bool IsLoading(const std::string& name) const;
    std::size_t LoadedDataCount() const noexcept { return loadedCharactersData_.size(); }
    Larkspire::ObjectPool* Pool() const noexcept { return pool_.get(); }

    // "@" removed from both ends.
    static std::string CleanName(const std::string& name);

protected:
    void OnDestroy() override;

private:
    static Task<> ShowAsync(Engine::ObjectPtr<NLCharacterController> self, std::string name, std::string impression,
                            float x, float y, float scale, float duration, bool flipx, bool flipy);
    static Task<> ShowShortAsync(Engine::ObjectPtr<NLCharacterController> self, std::string name,
                                 std::string impression, float duration, bool right);
    // The data of a show's character; none when the show is to stop (characters removed meanwhile).
    // Ends the loading count a show took in LoadForShow, once it has acted on the data.
    void FinishLoad(const std::string& name);
    static Task<std::optional<std::optional<CharacterInfo>>> LoadForShow(Engine::ObjectPtr<NLCharacterController> self,
                                                                         std::string name);
    static Task<std::optional<CharacterInfo>> InfoAsync(Engine::ObjectPtr<NLCharacterController> self,
                                                        std::string name);
    void ShowOnStage(Character& character, const std::string& name, const std::string& impression, float x, float y,
                     float duration, bool flipx, bool flipy);
    void PutOnStage(const std::string& name, const std::optional<CharacterInfo>& info, const std::string& impression,
                    float x, float y, float scale, float duration, bool flipx, bool flipy);
    void Warn(const std::string& message) const;
    void Error(const std::string& message) const;

    bool inited_ = false;
    Hooks hooks_;
    Engine::ObjectPtr<DialogManager> dialogManager_;
    std::unique_ptr<Larkspire::ObjectPool> pool_;
    std::unordered_map<std::string, CharacterInfo> characterInfos_;
    std::vector<std::shared_ptr<CharacterData_SO>> loadedCharactersData_;
    std::shared_ptr<ICharacterLoader> characterLoader_;
    OrderedMap<std::string, Engine::ObjectPtr<Character>> displayedCharacters_;
    bool showCharacterFlag_ = false;
    // Raised by RemoveAllCharacters: a show started before never completes after it.
    std::uint64_t removals_ = 0;
    std::map<std::string, std::int32_t> loading_;
};

} // namespace Corvella::Story
