/*
 * Lets a test run a GameManager without its real scene, popups, farms and app services.
 * FakeServices builds one fake for each of them, plus a messenger and a silent logger, and hands
 * the fakes the same Journal by reference, so the order of calls across services can be checked.
 * Commands append a short text to it, while the const queries answer from public fields or fixed
 * values and leave no trace. Tests steer outcomes by setting those fields before the call. The
 * fakes do not own the journal, so it must outlive them and the manager that holds them.
 */
#pragma once

// Recording fakes of what the game manager drives: every call lands in one journal, in order.

#include "app/modes/GameManager.h"
#include "app/modes/GameModeServices.h"

#include "framework/app/StrongReferenceMessenger.h"
#include "framework/logging/NullLogger.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"

#include <optional>
#include <string>
#include <vector>

namespace Corvella::App::Modes::Testing {

// Repeated calls are not merged, so a call made twice shows up twice.
struct Journal {
    std::vector<std::string> calls;
    void Add(std::string call) { calls.push_back(std::move(call)); }
    // Compares the whole text, arguments included: after Add("word.saga 9"), Has("word.saga") is
    // false. It says nothing about order or count; for those a test has to compare `calls` itself.
    bool Has(const std::string& call) const {
        for (const auto& c : calls) {
            if (c == call) {
                return true;
            }
        }
        return false;
    }
};

// Writes the enumerator's number, so journal texts such as the one from PrepareForGameMode change
// when GameMode's values are renumbered.
inline std::string ModeText(GameMode mode) {
    return std::to_string(static_cast<int>(mode));
}

class FakeWordGame final : public IModeWordGame {
public:
    explicit FakeWordGame(Journal& journal) : journal_(journal) {}
    void RegisterControllers() override { journal_.Add("word.register"); }
    void ReinitHintController() override { journal_.Add("word.hints"); }
    void Activate() override { journal_.Add("word.activate"); }
    void InitializeUIController() override { journal_.Add("word.ui"); }
    void StartSagaLevel(std::int32_t level) override { journal_.Add("word.saga " + std::to_string(level)); }
    // A click refused with livesAllow set to false is journaled as well, so only the returned
    // value tells the two outcomes apart.
    bool OnMainScreenPlayClicked() override {
        journal_.Add("word.play");
        return livesAllow;
    }
    void ShowHud() override { journal_.Add("word.hud"); }
    bool IsFirstLevel() const override { return firstLevel; }
    bool IsLevelInProgress() const override { return inProgress; }
    std::int32_t PuzzleConfigId() const override { return 77; }
    std::string LevelId() const override { return "L12"; }

    bool livesAllow = true;
    bool firstLevel = false;
    bool inProgress = true;

private:
    Journal& journal_;
};

class FakeScene final : public IGameModeScene {
public:
    explicit FakeScene(Journal& journal) : journal_(journal) {}
    // The flag is kept as well as journaled, so IsVistaraUIActive follows the last call. It starts
    // out true: the view counts as shown until something hides it.
    void SetVistaraActive(bool active) override {
        vistaraActive = active;
        journal_.Add(active ? "vistara.show" : "vistara.hide");
    }
    bool IsVistaraUIActive() const override { return vistaraActive; }
    void ShowBanner() override { journal_.Add("banner"); }
    void PlayLevelLoadingSound() override { journal_.Add("sound level_loading"); }
    void UnloadUnusedAssets() override { journal_.Add("unload"); }
    void UpdateTasksButtonIndicator() override { journal_.Add("tasks.indicator"); }
    void ShowBottomBar(bool show) override { journal_.Add(show ? "bottombar.show" : "bottombar.hide"); }
    void PlayLoadingCircle(bool on) override { journal_.Add(on ? "circle on" : "circle off"); }
    // The entry is written before the outcome is chosen, so a failing or held run is journaled
    // too. failInterstitials is tested first and wins over holdInterstitials. The failure travels
    // in the returned task instead of being thrown by the call, so the caller meets it where it
    // awaits.
    Task<> ShowPreLevelInterstitialsAsync(LevelType levelType) override {
        journal_.Add("interstitials " + std::to_string(static_cast<int>(levelType)));
        if (failInterstitials) {
            return Task<>::FromException(std::make_exception_ptr(InvalidOperationException("no interstitial")));
        }
        // A held task finishes only once the test completes `interstitials`, which lets the test
        // look at the journal while the caller is still waiting.
        return holdInterstitials ? interstitials.Task() : Task<>::CompletedTask();
    }
    // Reports before it returns, so the caller must be prepared for `ready` or `failed` to run
    // inside this call. One of the two runs, or neither when throwOnLoad is set, because that flag
    // is tested first and wins over failLoad.
    void LoadWordGame(std::function<void(std::shared_ptr<IModeWordGame>)> ready,
                      std::function<void(const std::string&)> failed) override {
        journal_.Add("screen.load");
        if (throwOnLoad) {
            throw InvalidOperationException("no backgrounds");
        }
        if (failLoad) {
            failed("no screen");
        } else {
            // A word game already in place is reused, so a test can put in its own before the
            // load, say with livesAllow set to false. Without one, a fake with default flags is
            // made.
            if (!wordGame) {
                wordGame = std::make_shared<FakeWordGame>(journal_);
            }
            ready(wordGame);
        }
    }
    // Drops only the scene's own reference: a word game that someone else still holds lives on.
    // The next load makes a new fake, so flags set on the old one do not carry over.
    void ReleaseWordGame() override {
        journal_.Add("screen.release");
        wordGame.reset();
    }
    std::int32_t SelectedSagaLevel() const override { return 9; }
    void InitAndExitNovel() override { journal_.Add("novel"); }
    void EndRunningFarmScript() override { journal_.Add("farm.endscript"); }

    bool vistaraActive = true;
    bool failLoad = false;
    // The interstitials fail, or the screen's load throws before it could report (its backgrounds).
    bool failInterstitials = false;
    bool throwOnLoad = false;
    bool holdInterstitials = false;
    TaskCompletionSource<> interstitials;
    std::shared_ptr<FakeWordGame> wordGame;

private:
    Journal& journal_;
};

class FakePopups final : public IGameModePopups {
public:
    explicit FakePopups(Journal& journal) : journal_(journal) {}
    bool Exists() const override { return true; }
    void PrepareForGameMode(GameMode mode) override { journal_.Add("popups.prepare " + ModeText(mode)); }
    bool HasActivePopup() const override { return activePopup; }
    void OpenPopup(std::int32_t popupId) override { journal_.Add("popup.open " + std::to_string(popupId)); }
    // Neither this nor ForceCloseAllPopups clears activePopup, so HasActivePopup keeps answering
    // true until the test resets the flag.
    void CloseActivePopup() override { journal_.Add("popup.close"); }
    void ForceCloseAllPopups() override { journal_.Add("popups.closeall"); }
    void CancelChoicesPopup() override { journal_.Add("choices.cancel"); }
    void CancelReChoice() override { journal_.Add("rechoice.cancel"); }

    bool activePopup = false;

private:
    Journal& journal_;
};

class FakeFarms final : public IGameModeFarms {
public:
    explicit FakeFarms(Journal& journal) : journal_(journal) {}
    bool Exists() const override { return true; }
    Task<> SwitchFarmsAsync() override {
        journal_.Add("farms.switch");
        // A default exception_ptr is null and counts as no error, so the switch succeeds unless a
        // test sets one.
        if (farmError) {
            return Task<>::FromException(farmError);
        }
        return Task<>::CompletedTask();
    }
    // The quotes keep an empty id visible, as in "farms.room ''". A room that does not load gives
    // a finished task holding false, not an exception.
    Task<bool> SwitchToSeasonRoomFarmAsync(const std::string& farmId) override {
        journal_.Add("farms.room '" + farmId + "'");
        return Task<bool>::FromResult(roomLoads);
    }
    bool HasActiveFarm() const override { return true; }
    void ReturnToPlayVistara() override { journal_.Add("farm.returnToPlay"); }
    void TutorialCheckRun() override { journal_.Add("farm.tutorialCheck"); }
    std::string CurrentSeasonalRoomFarm() const override { return "room_active"; }
    void ForceEnableTaskIcons() override { journal_.Add("room.taskIcons"); }

    std::exception_ptr farmError;
    bool roomLoads = true;

private:
    Journal& journal_;
};

class FakeApp final : public IGameModeApp {
public:
    explicit FakeApp(Journal& journal) : journal_(journal) {}
    // Joins the parts that are present into one entry: name "x" with parameter 3 and no funnel
    // gives "placement x 3", and a funnel with trigger "t" adds " t".
    void InvokePlacement(const std::string& name, std::optional<std::int32_t> parameter,
                         std::shared_ptr<const Funnel> funnel) override {
        std::string call = "placement " + name;
        // Tests for presence, not value, so a parameter of 0 is still written.
        if (parameter) {
            call += " " + std::to_string(*parameter);
        }
        // The funnel may be null or may lack a trigger, and both are checked before the
        // dereference.
        if (funnel && funnel->Trigger()) {
            call += " " + *funnel->Trigger();
        }
        journal_.Add(call);
    }
    // The journal gets the name alone. The parameters are kept in `events`, for tests that check
    // them.
    void LogEvent(const std::string& name, const std::vector<Analytics::AnalyticsParameter>& parameters) override {
        journal_.Add("event " + name);
        events.push_back({name, parameters});
    }
    // Goes to the journal only: `events` gets no item, although the text looks like one written by
    // LogEvent.
    void LogPrivacyAccepted() override { journal_.Add("event GDPR_accepted"); }
    std::string GameFunnelId() const override { return "funnel-1"; }
    void UpdateAnalyticsPlayerData() override { journal_.Add("analytics.playerData"); }
    void GrantUnlimitedLives() override { journal_.Add("lives.unlimited"); }
    bool IsTaskTutorialRequired() const override { return taskTutorialRequired; }
    std::int32_t LastWonLevel() const override { return lastWonLevel; }
    std::int32_t CompletedTaskCount() const override { return completedTasks; }
    bool IsFirstRun() const override { return firstRun; }
    std::string DifficultyGroup() const override { return group; }
    void SetHasNextLevelButton(bool value) override { journal_.Add(value ? "nextButton yes" : "nextButton no"); }
    void DeleteSave() override { journal_.Add("save.delete"); }
    void MarkFirstRunStarted() override { journal_.Add("firstRun.started"); }
    void AcceptToSVersion(std::int32_t version) override { journal_.Add("tos " + std::to_string(version)); }
    void OpenUrl(const std::string& url) override { journal_.Add("browser " + url); }

    struct Sent {
        std::string name;
        std::vector<Analytics::AnalyticsParameter> parameters;
    };
    std::vector<Sent> events;
    bool taskTutorialRequired = true;
    std::int32_t lastWonLevel = 0;
    std::int32_t completedTasks = 0;
    bool firstRun = false;
    std::string group = "B";

private:
    Journal& journal_;
};

// A game manager's services of fresh fakes that all write into `journal`, with a messenger of their own and no
// log.
inline GameManager::Services FakeServices(Journal& journal) {
    // Designated initializers must follow the order in which Services declares its members, so a
    // reordering there has to be repeated here.
    return GameManager::Services{.scene = std::make_shared<FakeScene>(journal),
                                 .popups = std::make_shared<FakePopups>(journal),
                                 .farms = std::make_shared<FakeFarms>(journal),
                                 .app = std::make_shared<FakeApp>(journal),
                                 .messenger = std::make_shared<StrongReferenceMessenger>(),
                                 .logger = std::make_shared<Logging::NullLogger>()};
}

} // namespace Corvella::App::Modes::Testing
