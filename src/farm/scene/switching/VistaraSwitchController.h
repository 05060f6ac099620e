#pragma once

// The single owner of the farm scenes that exist at a time: the active farm (or seasonal room), the farm kept
// hidden while a seasonal room is shown, the seasonal room itself, and a next farm instantiated in advance.
// It switches from farm to farm and into and out of a seasonal room behind the loading screen, hands the new
// farm's locations, tutorials and camera limits on, answers which farm comes next within the released
// content, detects farm completion, and starts a level from the lobby.
//
// Slots: start-up fills the active slot; a farm switch releases every slot (all farm objects destroyed) and
// fills the active slot from a new load or from the advance slot; entering a seasonal room moves the active
// farm into the previous slot (kept, hidden) and fills the active and seasonal slots with the room; leaving
// the room makes the previous farm active again while the room stays held and hidden; entering another room
// releases the held room first.
//
// One loading switch at a time: a switch asked for while another one loads is refused before it changes
// anything (logged, the fade-in script run, no popup), as the loader would refuse it.
//
// Main thread only. Owned by a std::shared_ptr (its fire-and-forget routines hold one). Update() is called once
// a frame (the loading-screen valve).

#include "farm/scene/switching/VistaraSwitchServices.h"
#include "puzzle/plugins/IVistaraSwitchController.h"

#include "farm/loading/FarmLoadResult.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Event.h"
#include "framework/core/Task.h"
#include "framework/core/TaskCompletionSource.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class VistaraSwitchController final : public IVistaraSwitchController,
                                      public std::enable_shared_from_this<VistaraSwitchController> {
public:
    static constexpr const char* FadeInScript = "@@fadein 0.01";
    static constexpr const char* SmoothLoadSegmentsKey = "switch_next_farm_without_loading_segments";
    static constexpr const char* StartGamePopupSegmentsKey = "start_game_popup_segments";
    static constexpr const char* FtueStartFromLevelSegmentsKey = "ftue_start_from_level_segments";
    static constexpr const char* SwitchToWordGameInProgressError = "SwitchToWordGame is already in progress";
    static constexpr float SwitchTimeoutSeconds = 30.0f;
    static constexpr float PreInstantiateTimeoutSeconds = 5.0f;
    static constexpr std::int32_t EffectMilliseconds = 1700;

    // ArgumentNullException for a missing farm data set or farm loader. `farmsRoot` parents the active farm,
    // `nextFarmRoot` the farm instantiated in advance; `switchToNextFarmEffect` (optional) is the template
    // of the transition effect.
    VistaraSwitchController(VistaraSwitchServices services, Engine::GameObject* farmsRoot,
                            Engine::GameObject* nextFarmRoot, Engine::GameObject* switchToNextFarmEffect = nullptr);
    ~VistaraSwitchController();

    // --- the slots ---
    IFarmController* CurrentFarmController() const;
    IFarmController* PreviousFarmController() const;
    IFarmController* SeasonalRoom() const;
    // The load result of the farm (or room) shown; null before start-up and after a release.
    const std::shared_ptr<IFarmLoadResult>& ActiveFarmLoadResult() const { return active_.result; }
    const std::string& ActiveFarmType() const { return activeFarmType_; }
    void SetActiveFarmType(std::string farmType) { activeFarmType_ = std::move(farmType); }
    // The farm left for a seasonal room; the default farm while none was.
    std::string PreviousFarmType() const;
    const std::shared_ptr<IFarmLoadResult>& PreviousFarmLoadResult() const { return previousFarmLoadResult_; }
    const std::shared_ptr<IFarmLoadResult>& NextFarmLoadResult() const { return nextFarmLoadResult_; }
    Engine::GameObject* FarmParentTransform() const { return farmsRoot_.Get(); }
    // The player's current farm.
    std::string CurrentFarmType() const override;
    // The farm type of the seasonal room held; none without one.
    std::optional<std::string> SeasonalRoomFarmType() const override;
    // The shovels the player lacked for the task last chosen on the active farm; none without one.
    std::optional<std::int64_t> ActiveFarmShovelsNeed() const override;
    // A loading switch runs.
    bool IsSwitching() const { return switching_; }

    // --- start-up and switching ---
    void Initialize(const std::shared_ptr<IFarmLoadResult>& loadResult);
    Task<IFarmController*> SwitchFarmsAsync(const std::string& farmId);
    // None when the seasonal room failed.
    Task<IFarmController*> SwitchToSeasonRoomFarmAsync(const std::string& farmId);
    void ReleaseFarms();
    void ReleaseSeasonalRoom();
    void SwitchVistaraFarmAndSeasonRoomVisibility(bool roomShown);

    // --- the loading-screen valve ---
    // Once a frame.
    void Update();
    void HideLoadingPopup();
    void HideLoadingPopupForce();
    bool IsLoadingPopupOpened() const { return isLoadingPopupOpened_; }
    float LoadingTimer() const { return loadingTimer_; }
    float TimeToForceCloseLoadingScreen() const { return timeToForceCloseLoadingScreen_; }
    void SetTimeToForceCloseLoadingScreen(float seconds) { timeToForceCloseLoadingScreen_ = seconds; }

    // --- the next farm in advance ---
    void PreloadNextFarmContent(const std::string& farmId);
    bool IsPreloadingNextFarm() const { return static_cast<bool>(preloadNextFarmCts_); }
    void PreInstantiateFarm(const std::string& farmId);

    // --- order and availability ---
    FarmDataPtr GetFarmData(const std::string& farmId) const;
    std::int32_t GetFarmOrderedId(const std::string& farmId) const;
    bool IsNextFarmAvailableInConfig(const std::string& farmId) const override;
    std::optional<std::string> GetNextFarmName() const;
    std::optional<std::string> GetNextFarmName(const std::string& farmId) const;
    std::optional<std::string> GetPrevFarmName() const;
    std::optional<std::string> GetPrevFarmName(const std::string& farmId) const;
    bool CheckFarmReady(const std::string& conditionFarmId) const;
    void MarkFarmVisited(const std::string& farmId);
    float FarmTasksProgress(const std::string& farmId);
    // The segment list under the configuration key is not empty and holds the player.
    bool IsPlayerInSegmentList(const std::string& key, const std::string& fallback = {}) const;

    // --- farm completion ---
    void IsFarmCompleteStory(const std::string& farmId) override;
    bool FarmCompleteHandler(const std::string& farmId) override;
    bool CheckEndFarmTutorial(const std::string& farmId) { return FarmCompleteHandler(farmId); }
    static void PushNewFarmStartedEvent(const std::string& farmId);
    // (farm id) a farm was marked completed.
    static Event<const std::string&>& NewFarmOpenedEvent();
    // A seasonal room is ready.
    Event<>& SeasonalLoaded() { return seasonalLoaded_; }

    // --- the level start ---
    void PlayGame(bool allowClosure) override;
    Task<> SwitchToWordGame(IGameManager* gameManager);
    // With the application's game manager.
    Task<> SwitchToWordGame() override;
    bool IsSwitchToWordGameInProgress() const { return switchToWordGameInProgress_; }

private:
    struct Slot {
        std::shared_ptr<IFarmLoadResult> result;
        Engine::ObjectPtr<Engine::GameObject> go;
        std::string type;
        IFarmController* Controller() const { return result && go ? result->Farm() : nullptr; }
        void Clear() {
            result.reset();
            go.Reset(nullptr);
            type.clear();
        }
    };
    using Self = std::shared_ptr<VistaraSwitchController>;
    using Completion = TaskCompletionSource<IFarmController*>;

    static Task<IFarmController*> SwitchFarmsOuter(Self self, std::string farmId);
    static Task<IFarmController*> SwitchToSeasonRoomOuter(Self self, std::string farmId);
    Task<IFarmController*> SwitchFarmsInternal(const std::string& farmId, CancellationToken token);
    Task<IFarmController*> SwitchToSeasonRoomInternal(const std::string& farmId, CancellationToken token);
    static Task<> SwitchFarmInternal(Self self, std::string farmId, Completion completion, CancellationToken token);
    static Task<> PreInstantiate(Self self, std::string farmId, CancellationToken token);
    static Task<> SwitchToWordGameInternal(Self self, IGameManager* gameManager);
    void ActivateHeld(Slot& held, bool roomShown);
    void ApplyLoadResult(const std::shared_ptr<IFarmLoadResult>& result);
    void ShowLoadingScreen();
    void LookUpCameraSpot(IFarmController* farm, const std::string& farmId);
    void RefuseOverlappingSwitch(const std::string& farmId);
    void RunFadeIn();
    class Timeout;
    std::unique_ptr<Timeout> CreateTimeout(float seconds) const;
    GameMode CurrentGameMode() const;
    GameMode PreviousGameMode() const;
    IMessenger& Messages() const;
    std::string Localized(const std::string& key, const std::string& fallback) const;

    VistaraSwitchServices services_;
    Engine::ObjectPtr<Engine::GameObject> farmsRoot_;
    Engine::ObjectPtr<Engine::GameObject> nextFarmRoot_;
    Engine::ObjectPtr<Engine::GameObject> switchToNextFarmEffect_;
    float timeToForceCloseLoadingScreen_ = 3.0f;
    Slot active_;
    std::string activeFarmType_;
    std::shared_ptr<IFarmLoadResult> nextFarmLoadResult_;
    Slot previous_;
    std::shared_ptr<IFarmLoadResult> previousFarmLoadResult_;
    std::shared_ptr<IFarmLoadResult> seasonalFarmLoadResult_;
    Slot seasonal_;
    std::int32_t interval_ = 1;
    float nextTime_ = 0.0f;
    std::optional<float> lastTickTime_;
    bool isLoadingPopupOpened_ = false;
    float loadingTimer_ = 0.0f;
    bool firstLoad_ = true;
    std::unique_ptr<Timeout> preloadNextFarmCts_;
    bool preInstantiating_ = false;
    bool switching_ = false;
    Event<> seasonalLoaded_;
    bool switchToWordGameInProgress_ = false;
};

} // namespace Corvella::Tillora
