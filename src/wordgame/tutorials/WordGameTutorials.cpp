/*
 * Decides which tutorial a level shows and starts it through two controllers: the tutorial
 * controller, which knows what is still required and runs the scripts, and the in-game controller,
 * which holds the tutorial running on the board. CheckTutorials is the entry for a new board and
 * leads to the saga introduction, the game intro or the in-level checks.
 * RunIngameTutorialsIfRequired is the common meeting point: the intro's completion and the end of
 * an in-level tutorial both come back to it, so it must bear being called repeatedly. The
 * callbacks use weak_from_this, so without a shared owner they would do nothing.
 */
#include "wordgame/tutorials/WordGameTutorials.h"

#include "framework/common/StringUtility.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/NullLogger.h"

namespace Corvella::Tillora {

using Story::TutorialNames;
using Story::TutorialNamesEnum;

namespace {

std::string NameOf(TutorialNamesEnum name) {
    return TutorialNames::ToString(name);
}

// The end of the "GameIntro" story: its target (the words tutorial's strategy) hears it, then the level's checks
// go on, so that the first level teaches its words once the story is over. Told once.
class GameIntroCompletion final : public ICompletionAware {
public:
    GameIntroCompletion(std::shared_ptr<ICompletionAware> target, std::weak_ptr<WordGameTutorials> level)
        : target_(std::move(target)), level_(std::move(level)) {}

    void SetCompleted() override {
        if (done_) {
            return;
        }
        // Set before the calls below: both may lead back here, and a nested or second call must
        // find the work already taken.
        done_ = true;
        if (target_) {
            target_->SetCompleted();
        }
        // The story can outlast the level screen; then the target is still told, but no level
        // check follows.
        if (const auto level = level_.lock()) {
            level->RunIngameTutorialsIfRequired();
        }
    }

private:
    std::shared_ptr<ICompletionAware> target_;
    std::weak_ptr<WordGameTutorials> level_;
    bool done_ = false;
};

} // namespace

WordGameTutorials::WordGameTutorials(WordGameTutorialsServices services) : services_(std::move(services)) {
    // These three are dereferenced without a test everywhere else, so a missing one must fail
    // here. The optional services are tested at each use, and the logger is replaced by a null
    // logger so that log calls need no test.
    if (!services_.Level || !services_.TutorialController || !services_.InGameTutorials) {
        throw ArgumentNullException("services", "The level's tutorials need the level, the tutorial controller "
                                                "and the in-game tutorial controller");
    }
    if (!services_.Logger) {
        services_.Logger = Logging::NullLogger::Instance();
    }
    // The accepted word is what the words tutorial and the saga's first word wait for.
    notificator_.relatedTutorialName = {TutorialNamesEnum::WordsLevel, TutorialNamesEnum::SagaFirstWord};
}

WordGameTutorials::~WordGameTutorials() {
    Dispose();
}

// Runs again from the destructor after an explicit call, so each step added here must bear
// repetition.
void WordGameTutorials::Dispose() {
    sagaClosed_.Dispose();
    if (services_.BoosterTutorials) {
        services_.BoosterTutorials->Dispose();
    }
}

bool WordGameTutorials::IsTutorialRequired(const std::string& name) const {
    return services_.TutorialController->IsTutorialRequired(name);
}

bool WordGameTutorials::IsTutorialActive() const {
    return services_.InGameTutorials->IsTutorialActive();
}

std::string WordGameTutorials::ActiveTutorialName() const {
    return IsTutorialActive() ? services_.InGameTutorials->ActiveTutorialName() : std::string();
}

bool WordGameTutorials::IsBoosterTutorialActive() const {
    return services_.BoosterTutorials && services_.BoosterTutorials->IsTutorialActive();
}

void WordGameTutorials::OnLevelEnded() {
    if (services_.BoosterTutorials) {
        services_.BoosterTutorials->OnLevelEnded();
    }
}

// The in-game and the booster controllers each track their own tutorial, so both must be idle.
bool WordGameTutorials::NoTutorialRunning() const {
    return !services_.InGameTutorials->IsTutorialActive() && !IsBoosterTutorialActive();
}

void WordGameTutorials::CheckTutorials() {
    ILevelTutorialState& level = *services_.Level;
    // A new board on level 1 may teach its words again, so the flag lasts for one set-up only.
    wordsLevelStarted_ = false;
    if (level.IsSagaLevel()) {
        if (services_.Saga && !services_.Saga->LetterWheelTutorialCompleted()) {
            const std::weak_ptr<WordGameTutorials> weak = weak_from_this();
            // Subscribed before the introduction is shown, so that even a close raised during the
            // showing is heard. The subscription is kept in the member because it has to outlive
            // this call.
            sagaClosed_ = level.SagaTutorialClosed().Subscribe([weak] {
                if (const auto self = weak.lock()) {
                    self->OnSagaTutorialClosed();
                }
            });
            level.ShowSagaTutorial();
        }
        return;
    }
    // One reason is enough to pass over the intro. A player whose last won level is 3, for
    // example, goes straight to the in-level checks even while the intro still counts as required.
    if (!IsTutorialRequired(GameIntro) || level.ShouldSkipStory() || level.DidUserSkipFirstLocation() ||
        level.StartsFirstTimeFlowFromLevel() || level.LastLevelWon() != 0) {
        RunIngameTutorialsIfRequired();
        return;
    }
    LogTutorialEvent("intro_tutorial");
    // The cast gives null when the strategy is not found or does not take completions; the
    // completion object accepts that and still continues the level's checks.
    auto completion = std::make_shared<GameIntroCompletion>(
        std::dynamic_pointer_cast<ICompletionAware>(
            services_.InGameTutorials->FindStrategy(NameOf(TutorialNamesEnum::WordsLevel))),
        weak_from_this());
    if (services_.TutorialController->RunTutorial(GameIntro, nullptr, false, std::move(completion), false)) {
        // Marked when the story starts, not when it ends. The in-level checks are left to the
        // completion, or the words tutorial would start over the running story.
        services_.TutorialController->MarkTutorialCompleted(GameIntro, false);
        return;
    }
    // Without the intro (its story missing) the first level still teaches its words.
    services_.Logger->LogWarning("The tutorial {Name} did not start", GameIntro);
    level.ExitStory();
    RunIngameTutorialsIfRequired();
}

void WordGameTutorials::OnSagaTutorialClosed() {
    // The introduction is handled once per subscription. The saga's flag set next keeps
    // CheckTutorials from showing it on later boards.
    sagaClosed_.Dispose();
    if (services_.Saga) {
        services_.Saga->SetLetterWheelTutorialCompleted(true);
    }
    const std::string name = NameOf(TutorialNamesEnum::SagaFirstWord);
    if (IsTutorialRequired(name) && NoTutorialRunning()) {
        // Started without the ended callback, so its end neither logs an event nor runs the
        // in-level checks.
        StartInGame(TutorialNamesEnum::SagaFirstWord, false);
        services_.TutorialController->MarkTutorialCompleted(name, true);
    }
}

// Starts at most one tutorial per call, in a fixed order: level 1's words, the island word, then
// the tile change. Level 1 returns before the others are looked at, even if its board has an
// island word.
void WordGameTutorials::RunIngameTutorialsIfRequired() {
    ILevelTutorialState& level = *services_.Level;
    if (!level.IsWordMode()) {
        return;
    }
    const bool hasIsland = level.HasIslandWord();
    const std::int32_t number = level.LevelNumber();
    if (number == 1) {
        // Level 1 holds the words tutorial alone, once per board: the check after its end stops here.
        if (wordsLevelStarted_) {
            return;
        }
        // Set before the start, so that an end reported at once comes back to the check above and
        // stops there.
        wordsLevelStarted_ = true;
        StartInGame(TutorialNamesEnum::WordsLevel, true);
        RunTutorialScript(TutorialNamesEnum::WordsLevel);
        InGameTutorialStartedEvent();
        return;
    }
    const std::string island = NameOf(TutorialNamesEnum::IslandWord);
    if (IsTutorialRequired(island) && hasIsland && NoTutorialRunning()) {
        StartInGame(TutorialNamesEnum::IslandWord, true);
        // The mark is what keeps the check after this tutorial's end from starting it again on the
        // same board.
        services_.TutorialController->MarkTutorialCompleted(island, true);
        return;
    }
    if (services_.InGameTutorials->IsTutorialActive()) {
        return;
    }
    if (IsTutorialRequired(NameOf(TutorialNamesEnum::ChangeTileInGame)) && level.IsMainLevel() &&
        level.IsTileFeatureEnabled()) {
        const std::int32_t tileLevel = ChangeTileTutorialLevel();
        // With the default of 25, level 25 starts it on any visit, level 26 only from the second
        // level start since launch, and level 24 not at all.
        if (number == tileLevel || (number > tileLevel && level.LevelStartCount() >= 2)) {
            StartInGame(TutorialNamesEnum::ChangeTileInGame, true);
            RunTutorialScript(TutorialNamesEnum::ChangeTileInGame);
        }
    }
}

void WordGameTutorials::TutorialStart(const std::string& name) {
    // One overlay at a time: while another tutorial guides the player (the booster tip of the level's start, say)
    // this one waits for a later word.
    if (!NoTutorialRunning()) {
        services_.Logger->LogInformation("The tutorial {Name} waits for the running one", name);
        return;
    }
    services_.TutorialController->RunTutorial(name, nullptr, false, nullptr, true);
    services_.InGameTutorials->TutorialStartCommand(name, nullptr, nullptr);
}

void WordGameTutorials::OnTutorialActionDone() {
    notificator_.TutorialEventTriggered(services_.InGameTutorials.get());
}

void WordGameTutorials::ShowBoosterTutorial(SkuId booster) {
    BoosterTutorialButton button;
    // The button is filled in by the scene, so it is passed on only after the lookup has
    // succeeded.
    if (!services_.BoosterTutorials || !services_.Scene || !services_.Scene->TryGetBoosterButton(booster, button)) {
        return;
    }
    services_.BoosterTutorials->ShowBoosterTutorial(button);
}

void WordGameTutorials::InGameTutorialStartedEvent() {
    LogTutorialEvent("ingame_tutorial_" + std::to_string(services_.Level->LevelNumber()));
}

void WordGameTutorials::InGameTutorialEndedEvent() {
    LogTutorialEvent("ingame_tutorial_ended_" + std::to_string(services_.Level->LevelNumber()));
    // Another tutorial may be due on the same board. The end is logged first, so its event
    // precedes whatever the checks start.
    RunIngameTutorialsIfRequired();
}

// Without the callback an empty function is handed over, and the end of the tutorial does not come
// back here.
void WordGameTutorials::StartInGame(TutorialNamesEnum name, bool withEndedCallback) {
    std::function<void()> ended;
    if (withEndedCallback) {
        const std::weak_ptr<WordGameTutorials> weak = weak_from_this();
        ended = [weak] {
            if (const auto self = weak.lock()) {
                self->InGameTutorialEndedEvent();
            }
        };
    }
    services_.Logger->LogInformation("Level {Level} starts the tutorial {Name}", services_.Level->LevelNumber(),
                                     NameOf(name));
    services_.InGameTutorials->TutorialStartCommand(NameOf(name), std::move(ended), nullptr);
}

void WordGameTutorials::RunTutorialScript(TutorialNamesEnum name) {
    services_.TutorialController->RunTutorial(NameOf(name), nullptr, false, nullptr, true);
}

void WordGameTutorials::LogTutorialEvent(const std::string& name) {
    if (!services_.Analytics) {
        return;
    }
    // Asked for at each event instead of being stored, so an id that changes later is picked up;
    // without a provider it is empty.
    const std::string funnelId = services_.LoadingFunnelId ? services_.LoadingFunnelId() : std::string();
    services_.Analytics->LogEvent(name, {{"loading_funnel_id", funnelId}, {"deep_link", std::string()}});
}

// Read at each check. A missing key gives 25, "30" gives 30, and a text such as "abc" gives 25
// with a warning.
std::int32_t WordGameTutorials::ChangeTileTutorialLevel() const {
    std::string text;
    if (!services_.Configuration || !services_.Configuration->TryGetValue(ChangeTileLevelKey, text)) {
        return DefaultChangeTileLevel;
    }
    std::int32_t value = 0;
    if (!StringUtility::TryParseInt32(text, value)) {
        services_.Logger->LogWarning("{Key} is not a number: {Value}", ChangeTileLevelKey, text);
        return DefaultChangeTileLevel;
    }
    return value;
}

} // namespace Corvella::Tillora
