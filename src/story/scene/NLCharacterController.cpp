/*
 * Keeps the story's portraits on stage under their names and lets them speak. A show loads the
 * character's data (LoadForShow, InfoAsync), then acts on the portrait already in
 * displayedCharacters_ or takes one from the pool (PutOnStage). loading_ counts the shows under
 * way per name, and Say waits on it so that a line starts after the portrait has landed.
 * RemoveAllCharacters raises removals_, which tells a load under way to drop its result. The
 * controller can be destroyed during a wait, so the asynchronous code holds an ObjectPtr and reads
 * it again afterwards.
 */
#include "story/scene/NLCharacterController.h"

#include "story/ICommand.h"
#include "story/scene/DialogManager.h"
#include "story/scene/SceneTweens.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskExtensions.h"
#include "framework/logging/NullLogger.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Routine.h"

namespace Corvella::Story {
namespace {

// "<command> (line <n>): " when the completion object is a script command; empty otherwise.
std::string Describe(const std::shared_ptr<ICompletionAware>& completion) {
    if (const auto* command = dynamic_cast<const ICommand*>(completion.get())) {
        return command->Name() + " (line " + std::to_string(command->LineNo()) + "): ";
    }
    return std::string();
}

void Tell(const std::shared_ptr<ICompletionAware>& completion) {
    if (completion) {
        completion->SetCompleted();
    }
}

} // namespace

// Only the ends are stripped: "@cat@" gives "cat", "a@b" stays, and "@@" gives an empty name.
// displayedCharacters_ and loading_ are keyed by the name as given, so "@cat" and "cat" are two
// entries there.
std::string NLCharacterController::CleanName(const std::string& name) {
    const auto first = name.find_first_not_of('@');
    if (first == std::string::npos) {
        return std::string();
    }
    const auto last = name.find_last_not_of('@');
    return name.substr(first, last - first + 1);
}

void NLCharacterController::SetHooks(Hooks hooks) {
    hooks_ = std::move(hooks);
}

void NLCharacterController::Warn(const std::string& message) const {
    if (hooks_.Logger) {
        // The message goes in as an argument, so braces in a script's names are not read as
        // placeholders.
        hooks_.Logger->LogWarning("{Message}", message);
    } else {
        Engine::Debug::LogWarning(message, this);
    }
}

void NLCharacterController::Error(const std::string& message) const {
    if (hooks_.Logger) {
        hooks_.Logger->LogError("{Message}", message);
    } else {
        Engine::Debug::LogError(message, this);
    }
}

// Without a template or canvas no pool is made, yet inited_ is set: later calls return at once
// until Reinit, which keeps a pool that exists. PutOnStage reports a missing pool.
void NLCharacterController::Init() {
    if (inited_) {
        return;
    }
    if (!pool_ && characterPrefab.Get() != nullptr && charactersCanvas.Get() != nullptr) {
        Engine::Transform* container =
            Larkspire::ObjectPool::CreatePoolContainer(*charactersCanvas.Get(), "pool_container");
        pool_ = std::make_unique<Larkspire::ObjectPool>(*characterPrefab.Get(), PoolSize, *container,
                                                        Larkspire::PoolBehaviour::GameObject);
    }
    inited_ = true;
}

void NLCharacterController::Reinit() {
    inited_ = false;
    Init();
}

void NLCharacterController::OnDestroy() {
    pool_.reset();
    Behaviour::OnDestroy();
}

// The first entry of a name wins, also across calls. Say looks speakers up in characterInfos_ and
// ends the line of a name that is absent, so the data must be in before the first line.
void NLCharacterController::InitCharactersData(std::shared_ptr<ICharacterLoader> loader) {
    for (const CharacterInfo& info : defaultCharacterInfos) {
        characterInfos_.try_emplace(info.name, info);
    }
    characterLoader_ = std::move(loader);
}

// False also covers an entry whose portrait object is gone; character is then null, so callers
// need to test only the result.
bool NLCharacterController::IsCharacterDisplayed(const std::string& name, Character*& character) const {
    character = nullptr;
    const auto found = displayedCharacters_.find(name);
    if (found == displayedCharacters_.end()) {
        return false;
    }
    character = found->second.Get();
    return character != nullptr;
}

bool NLCharacterController::IsCharacterDisplayed(const std::string& name) const {
    Character* character = nullptr;
    return IsCharacterDisplayed(name, character);
}

// A count rather than a flag, because shows of one name can overlap.
bool NLCharacterController::IsLoading(const std::string& name) const {
    const auto found = loading_.find(name);
    return found != loading_.end() && found->second > 0;
}

std::vector<std::pair<std::string, Character*>> NLCharacterController::DisplayedCharacters() const {
    std::vector<std::pair<std::string, Character*>> result;
    for (const auto& [name, character] : displayedCharacters_) {
        if (character.Get() != nullptr) {
            result.emplace_back(name, character.Get());
        }
    }
    return result;
}

// The built-in list is consulted only while characterInfos_ is empty. On false, characterType is
// left as the caller set it.
bool NLCharacterController::CheckCharacterDeveloped(const std::string& name, CharactersEnum& characterType) const {
    const auto found = characterInfos_.find(name);
    const CharacterInfo* info = found == characterInfos_.end() ? nullptr : &found->second;
    if (characterInfos_.empty()) {
        for (const CharacterInfo& candidate : defaultCharacterInfos) {
            if (candidate.name == name) {
                info = &candidate;
                break;
            }
        }
    }
    if (info == nullptr || !info->IsIngameEmotionsDeveloped()) {
        return false;
    }
    characterType = info->InGameCharacterType();
    return true;
}

Task<std::optional<CharacterInfo>> NLCharacterController::GetCharacterInfoAsync(const std::string& name) {
    return InfoAsync(Engine::ObjectPtr<NLCharacterController>(this), name);
}

// Pointer and name are taken by value, so they live in the coroutine and outlast the caller's
// arguments. Loaded data comes first, then the built-in entry of that name, then the first
// built-in entry. With built-in entries fox and cat, a failed load of "@cat@" gives cat, and one
// of "dog" gives fox.
Task<std::optional<CharacterInfo>> NLCharacterController::InfoAsync(Engine::ObjectPtr<NLCharacterController> self,
                                                                    std::string name) {
    NLCharacterController* controller = self.Get();
    if (controller == nullptr) {
        co_return std::nullopt;
    }
    std::optional<CharacterInfo> fallback;
    if (!controller->defaultCharacterInfos.empty()) {
        fallback = controller->defaultCharacterInfos.front();
    }
    if (name.empty()) {
        controller->Error("character name is null!");
        co_return fallback;
    }
    name = CleanName(name);
    for (const CharacterInfo& info : controller->defaultCharacterInfos) {
        if (info.name == name) {
            fallback = info;
            break;
        }
    }
    std::shared_ptr<CharacterData_SO> data;
    if (controller->characterLoader_) {
        auto timeout = std::make_shared<CancellationTokenSource>();
        // The timer shares ownership of the token source, so the source outlives this function if
        // the timer fires late. Once the load has ended or failed, a living controller stops it.
        const Engine::Coroutine timer = controller->StartCoroutine([timeout]() -> Engine::Routine {
            Engine::WaitForSeconds wait{LoadTimeoutSeconds};
            co_await wait;
            try {
                timeout->Cancel();
            } catch (...) {
            }
        });
        try {
            const CancellationToken token = timeout->Token();
            // While this waits, it holds neither the loader nor the load itself: the loader owns its loads, and a
            // wait that held either would keep them and itself alive for good when the game quits before the
            // data arrives (a load dropped unfinished then ends the wait cancelled).
            Task<std::shared_ptr<CharacterData_SO>> waiting;
            {
                const auto load = controller->characterLoader_->LoadCharacterAsync(name, token);
                waiting = TaskExtensions::WithCancellation(load, token);
            }
            data = co_await waiting;
        } catch (...) {
            // A failed or timed-out load shows the built-in data, without a message.
            if (auto* alive = self.Get()) {
                alive->StopCoroutine(timer);
            }
            co_return fallback;
        }
        controller = self.Get();
        if (controller == nullptr) {
            co_return fallback;
        }
        controller->StopCoroutine(timer);
    }
    if (data) {
        // Kept once per load, so two loads of one name are also released twice in
        // RemoveAllCharacters.
        controller->loadedCharactersData_.push_back(data);
        co_return data->characterData;
    }
    if (fallback) {
        controller->Warn("GetCharacterInfo : Character " + name +
                         " is not found. Shownig a default character emotion ");
        co_return fallback;
    }
    controller->Error("GetCharacterInfo : Character " + name + " is not found ");
    co_return std::nullopt;
}

// Places the character by its own data, the side choosing between the left and right position. The
// flag is raised before the task starts, because LoadForShow tests it after the load.
void NLCharacterController::ShowCharacter(const std::string& name, const std::string& impression, float duration,
                                          bool right) {
    showCharacterFlag_ = true;
    ShowShortAsync(Engine::ObjectPtr<NLCharacterController>(this), name, impression, duration, right);
}

void NLCharacterController::ShowCharacter(const std::string& name, const std::string& impression, float x, float y,
                                          float scale, float duration, bool flipx, bool flipy) {
    showCharacterFlag_ = true;
    ShowAsync(Engine::ObjectPtr<NLCharacterController>(this), name, impression, x, y, scale, duration, flipx, flipy);
}

// An empty outer optional means the show is to be dropped, an empty inner one that it goes on
// without data. A caller that gets an outer value has to call FinishLoad once; for an empty one
// there is nothing left to lower.
Task<std::optional<std::optional<CharacterInfo>>>
NLCharacterController::LoadForShow(Engine::ObjectPtr<NLCharacterController> self, std::string name) {
    NLCharacterController* controller = self.Get();
    if (controller == nullptr) {
        co_return std::nullopt;
    }
    const std::uint64_t removals = controller->removals_;
    ++controller->loading_[name];
    std::optional<CharacterInfo> info;
    // A failed load leaves info empty and goes on; leaving here would keep the count raised and
    // the speaker's lines waiting.
    try {
        info = co_await controller->GetCharacterInfoAsync(name);
    } catch (...) {
    }
    controller = self.Get();
    // After a removal the count is not lowered, since an entry in loading_ now belongs to a newer
    // show. Example: cat is loading at 1, the removal clears it, and a new show sets 1 again; the
    // old load returns, sees removals_ changed and leaves that 1 alone.
    if (controller == nullptr || controller->removals_ != removals) {
        co_return std::nullopt;
    }
    if (!controller->showCharacterFlag_) {
        controller->FinishLoad(name);
        co_return std::nullopt;
    }
    // Still counted as loading until the caller has acted on the data (FinishLoad): the caller resumes later
    // than this, and a line of the speaker must not begin in between, or the landing show clears it.
    co_return std::optional<std::optional<CharacterInfo>>(std::move(info));
}

// An entry cleared in between is made anew at 0, drops to -1 and is erased, so no negative count
// remains.
void NLCharacterController::FinishLoad(const std::string& name) {
    if (--loading_[name] <= 0) {
        loading_.erase(name);
    }
}

Task<> NLCharacterController::ShowShortAsync(Engine::ObjectPtr<NLCharacterController> self, std::string name,
                                             std::string impression, float duration, bool right) {
    const auto loaded = co_await LoadForShow(self, name);
    NLCharacterController* controller = self.Get();
    if (!loaded || controller == nullptr) {
        co_return;
    }
    if (*loaded) {
        const CharacterInfo& info = **loaded;
        const float x = right ? info.rightX : info.leftX;
        const float y = right ? info.rightY : info.leftY;
        // Called before FinishLoad, so this show's count still stands while the longer form starts
        // its own; otherwise a waiting line could take the speaker for one that is not coming.
        controller->ShowCharacter(name, impression, x, y, info.defaultScale, duration, right, false);
    }
    controller->FinishLoad(name);
}

Task<> NLCharacterController::ShowAsync(Engine::ObjectPtr<NLCharacterController> self, std::string name,
                                        std::string impression, float x, float y, float scale, float duration,
                                        bool flipx, bool flipy) {
    NLCharacterController* controller = self.Get();
    if (controller == nullptr) {
        co_return;
    }
    Character* onStage = nullptr;
    // A character on stage needs no load and keeps its scale; the scale argument matters only for
    // a new portrait.
    if (controller->IsCharacterDisplayed(name, onStage)) {
        controller->ShowOnStage(*onStage, name, impression, x, y, duration, flipx, flipy);
        co_return;
    }
    const auto loaded = co_await LoadForShow(self, name);
    controller = self.Get();
    if (!loaded || controller == nullptr) {
        co_return;
    }
    // A show of the same name that finished first put the character on stage: act on it.
    if (controller->IsCharacterDisplayed(name, onStage)) {
        controller->ShowOnStage(*onStage, name, impression, x, y, duration, flipx, flipy);
    } else {
        // Caught so that FinishLoad below is still reached; a count left raised would hold back
        // later lines of this name.
        try {
            controller->PutOnStage(name, *loaded, impression, x, y, scale, duration, flipx, flipy);
        } catch (const std::exception& failure) {
            controller->Error("Showing " + name + " failed: " + failure.what());
        }
    }
    controller->FinishLoad(name);
}

void NLCharacterController::ShowOnStage(Character& character, const std::string& name, const std::string& impression,
                                        float x, float y, float duration, bool flipx, bool flipy) {
    // The picture changes at once, and only the move takes the duration.
    character.Show(impression, flipx, flipy, 0.0f, x > 0.0f);
    MoveCharacter(name, x, y, duration);
    if (hooks_.CharacterShown) {
        hooks_.CharacterShown();
    }
}

void NLCharacterController::PutOnStage(const std::string& name, const std::optional<CharacterInfo>& info,
                                       const std::string& impression, float x, float y, float scale, float duration,
                                       bool flipx, bool flipy) {
    // An x of 0 counts as left and gets the left box.
    const bool native = x > 0.0f;
    if (hooks_.AddKnownCharacter) {
        hooks_.AddKnownCharacter(CleanName(name));
    }
    Init();
    if (!pool_) {
        Error("No portrait for " + name + ": the character controller has no portrait template");
        return;
    }
    Engine::GameObject* portrait = pool_->GetObject(charactersCanvas.Get());
    Character* character = portrait ? portrait->GetComponent<Character>() : nullptr;
    if (character == nullptr) {
        Error("No portrait for " + name + ": the portrait template has no Character");
        return;
    }
    // A pooled portrait may come back with the two roles swapped by earlier impression changes.
    character->activeImage = character->image1;
    character->nonActiveImage = character->image2;
    character->SetEnabled(true);
    portrait->SetActive(true);
    // Set before ChangeImpression, which looks the picture up in it.
    character->info = info;
    character->SetDialogManager(dialogManager_.Get());
    character->ChangeImpression(impression, flipx, flipy, 0.0f);
    character->SetDialogController(native ? rightDialogController.Get() : leftDialogController.Get());
    // Puts the portrait off stage on its own side, from where MoveCharacter slides it in.
    character->ResetPosition(x, y, native);
    character->ChangeScale(scale, scale, 1.0f);
    if (!displayedCharacters_.contains(name)) {
        // Entered before the move, because MoveCharacter finds the portrait by name.
        displayedCharacters_[name] = Engine::ObjectPtr<Character>(character);
    }
    MoveCharacter(name, x, y, duration);
    if (hooks_.CharacterShown) {
        hooks_.CharacterShown();
    }
}

void NLCharacterController::MoveCharacter(const std::string& name, float x, float y, float duration) {
    Character* character = nullptr;
    if (!IsCharacterDisplayed(name, character)) {
        return;
    }
    // Percent of the screen: at 1920 by 1080, (50, -25) becomes (960, -270). Without a ScreenSize
    // hook the size is 0 by 0, and the portrait moves to the origin.
    if (usePercent) {
        const auto [width, height] = hooks_.ScreenSize ? hooks_.ScreenSize() : std::pair<float, float>(0.0f, 0.0f);
        x = x / 100.0f * width;
        y = y / 100.0f * height;
    }
    SceneTweens::MoveLocal(*character->GetTransform(), {x, y, 0.0f}, duration);
}

void NLCharacterController::MoveCharacterZ(const std::string& name, bool front) {
    Character* character = nullptr;
    if (!IsCharacterDisplayed(name, character)) {
        return;
    }
    if (front) {
        character->GetTransform()->SetAsLastSibling();
    } else {
        character->GetTransform()->SetAsFirstSibling();
    }
}

// An entry whose portrait object is gone is dropped as well, so that the name can be shown afresh.
void NLCharacterController::RemoveCharacter(const std::string& name, bool) {
    Character* character = nullptr;
    if (!IsCharacterDisplayed(name, character)) {
        displayedCharacters_.Remove(name);
        return;
    }
    character->SetEnabled(false);
    character->ResetPrinter(true);
    displayedCharacters_.Remove(name);
    // A pooled portrait goes back to its pool: destroying it would end it only at the end of the frame, after
    // a show in the same frame may have taken it again.
    if (auto* pooled = character->GetGameObject()->GetComponent<Larkspire::PoolObject>(); pooled && pool_) {
        pool_->ReturnObjectToPool(pooled);
    } else {
        Engine::Object::Destroy(character->GetGameObject());
    }
}

void NLCharacterController::RemoveAllCharacters() {
    // Flag, counter and counts go first, so loads under way drop their results. A line waiting for
    // such a load ends on its next check with a warning and its completion told, unless a new show
    // of the speaker has begun.
    showCharacterFlag_ = false;
    ++removals_;
    loading_.clear();
    // Names are copied first, since RemoveCharacter erases from the map that would be walked.
    std::vector<std::string> names;
    for (const auto& [name, character] : displayedCharacters_) {
        names.push_back(name);
    }
    if (pool_) {
        pool_->ReturnAllObjectsToPool();
    }
    for (const std::string& name : names) {
        RemoveCharacter(name, false);
    }
    for (const auto& data : loadedCharactersData_) {
        if (characterLoader_) {
            characterLoader_->ReleaseCharacter(data);
        }
    }
    loadedCharactersData_.clear();
}

// Runs as a routine because it may have to wait for frames. The speaker is looked up in the data
// by the clean name and on stage by the name as given. A line with an unknown speaker, an absent
// portrait or no printer completes at once, so a script does not wait for it.
void NLCharacterController::Say(const std::string& name, const std::string& text, bool waitForUserClick,
                                std::shared_ptr<ICompletionAware> completion) {
    StartCoroutine([self = Engine::ObjectPtr<NLCharacterController>(this), name, text, waitForUserClick,
                    completion]() -> Engine::Routine {
        NLCharacterController* controller = self.Get();
        const std::string clean = CleanName(name);
        if (!controller->characterInfos_.contains(clean)) {
            controller->Error("[CHARACTER IS MISSING] There is no <b>" + clean + "</b> character or there is a typo ");
            Tell(completion);
            co_return;
        }
        Character* speaker = nullptr;
        // A show of the speaker still loading lands after this line would begin and clears the printer, so
        // the line waits for it even when the speaker is already on stage.
        while (!controller->IsCharacterDisplayed(name, speaker) || controller->IsLoading(name)) {
            // Tested anew each frame: a load that ends without a portrait lowers the count, and
            // the line then ends here instead of waiting on.
            if (!controller->IsLoading(name)) {
                controller->Warn(Describe(completion) + "the speaker " + name +
                                 " is neither on stage nor coming; the line ends at once");
                Tell(completion);
                co_return;
            }
            Engine::NextFrame frame;
            co_await frame;
            controller = self.Get();
            if (controller == nullptr) {
                co_return;
            }
        }
        for (const auto& [other, character] : controller->DisplayedCharacters()) {
            // The speaker is left out so that it does not shrink just before it speaks.
            if (character->CharacterName() != clean) {
                character->ScaleBack();
            }
        }
        // On true the completion object has gone to the printer; telling it here as well would end
        // the line before it is read.
        if (!speaker->Say(text, waitForUserClick, completion)) {
            controller->Warn(Describe(completion) + "the dialogue box of " + name +
                             " has no printer; the line ends at once");
            Tell(completion);
        }
    });
}

// Unlike Say, this does not wait for a load: a call before the portrait is on stage has no effect.
void NLCharacterController::ChangeImpression(const std::string& name, const std::string& impression, bool flipx,
                                             bool flipy, float duration) {
    Character* character = nullptr;
    if (IsCharacterDisplayed(name, character)) {
        character->ChangeImpression(impression, flipx, flipy, duration);
    }
}

void NLCharacterController::FadeCharacter(const std::string& name, float alpha, float duration) {
    Character* character = nullptr;
    if (IsCharacterDisplayed(name, character)) {
        character->Fade(alpha, duration);
    }
}

// The character stays in displayedCharacters_, so a later show goes through ShowOnStage, where
// Show turns the images on again.
void NLCharacterController::HideCharacter(const std::string& name) {
    Character* character = nullptr;
    if (IsCharacterDisplayed(name, character)) {
        character->Hide();
    }
}

} // namespace Corvella::Story
