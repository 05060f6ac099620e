/*
 * Moves the game between farm scenes and seasonal rooms by filling, parking and emptying slots
 * that pair a load result with its scene object. The public switch calls screen the request and
 * set `switching_`, an outer coroutine owns the time-out and the clean-up, an internal step
 * prepares the slots, and `SwitchFarmInternal` does the load both kinds share and reports through
 * a completion source. Releasing has to come before a new load fills the active slot, because the
 * slots are the handle by which old scene objects get destroyed. A per-frame `Update` runs beside
 * this and closes the loading screen once a farm is active and its timer has run out.
 */
#include "farm/scene/switching/VistaraSwitchController.h"

#include "farm/camera/CameraLocationObjectSettings.h"
#include "farm/data/FarmExtensions.h"
#include "farm/scene/location/LocationBehaviour.h"
#include "farm/scene/location/LocationSceneServices.h"
#include "player/profile/Player.h"
#include "player/tools/ProductMessages.h"
#include "story/tutorials/TutorialDataHolder.h"

#include "framework/app/EngineCancellationTokenSource.h"
#include "framework/app/Messenger.h"
#include "framework/core/Exceptions.h"

#include <exception>
#include <utility>

namespace Corvella::Tillora {

// A cancellation source that cancels itself after a time-out counted on the update provider (none: never),
// and that can also be cancelled by hand.
class VistaraSwitchController::Timeout {
public:
    Timeout(float seconds, IUpdateProvider* updates) {
        if (updates) {
            engine_ = std::make_unique<EngineCancellationTokenSource>(seconds, *updates);
            // Linking lets either side end the work: the engine countdown running out or a call to
            // `Cancel`. Without an update provider the default source stays, and just the manual
            // call is left.
            source_ = CancellationTokenSource::CreateLinkedTokenSource(engine_->Token());
        }
    }
    CancellationToken Token() const { return source_.Token(); }
    void Cancel() { source_.Cancel(); }

private:
    // Kept as a member so the countdown lives as long as the source linked to it. Declared first,
    // it is destroyed last, after the linked source.
    std::unique_ptr<EngineCancellationTokenSource> engine_;
    CancellationTokenSource source_;
};

namespace {

const char* const NoSpotWarning = "there are no completed tasks. Setting default CamLocation";

// Rethrowing is the standard way to look inside an `exception_ptr`. The pointer must not be null,
// since rethrowing a null one is undefined behaviour; the callers pass one taken inside a catch
// block.
std::string ErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace

VistaraSwitchController::VistaraSwitchController(VistaraSwitchServices services, Engine::GameObject* farmsRoot,
                                                 Engine::GameObject* nextFarmRoot,
                                                 Engine::GameObject* switchToNextFarmEffect)
    : services_(std::move(services)), farmsRoot_(farmsRoot), nextFarmRoot_(nextFarmRoot),
      switchToNextFarmEffect_(switchToNextFarmEffect) {
    // The checks read the member, not the parameter, which has already been moved from at this
    // point.
    if (!services_.Farms) {
        throw ArgumentNullException("Farms");
    }
    if (!services_.Loader) {
        throw ArgumentNullException("Loader");
    }
}

// Defined here and not in the header because `Timeout` is complete only in this file, and
// destroying the `unique_ptr` to it needs the complete type.
VistaraSwitchController::~VistaraSwitchController() = default;

IFarmController* VistaraSwitchController::CurrentFarmController() const {
    return active_.Controller();
}
IFarmController* VistaraSwitchController::PreviousFarmController() const {
    return previous_.Controller();
}
IFarmController* VistaraSwitchController::SeasonalRoom() const {
    return seasonal_.Controller();
}

std::string VistaraSwitchController::PreviousFarmType() const {
    return previous_.type.empty() ? std::string(Player::DEFAULT_FARM_ID) : previous_.type;
}

std::string VistaraSwitchController::CurrentFarmType() const {
    return services_.CurrentFarm ? services_.CurrentFarm() : std::string();
}

std::optional<std::string> VistaraSwitchController::SeasonalRoomFarmType() const {
    if (!seasonal_.Controller()) {
        return std::nullopt;
    }
    return seasonal_.type;
}

std::optional<std::int64_t> VistaraSwitchController::ActiveFarmShovelsNeed() const {
    const IFarmController* farm = CurrentFarmController();
    if (farm == nullptr) {
        return std::nullopt;
    }
    return farm->ShovelsNeed();
}

// --- start-up ---

void VistaraSwitchController::Initialize(const std::shared_ptr<IFarmLoadResult>& loadResult) {
    // Cleared even when the result is null, so a later switch takes the path with the loading
    // screen.
    firstLoad_ = false;
    if (!loadResult) {
        services_.Logger->LogError("The farm switch controller was given no load result");
        return;
    }
    active_.result = loadResult;
    active_.go.Reset(loadResult->FarmGo());
    active_.type = loadResult->FarmId();
    activeFarmType_ = active_.type;
    // A room opened at start-up is not recorded as the farm to go back to.
    if (CurrentGameMode() != GameMode::SeasonRoom) {
        previousFarmLoadResult_ = loadResult;
    }
}

// --- switching to a farm ---

Task<IFarmController*> VistaraSwitchController::SwitchFarmsAsync(const std::string& farmId) {
    MarkFarmVisited(farmId);
    if (IFarmController* farm = active_.Controller(); farm && active_.type == farmId) {
        HideLoadingPopup();
        return Task<IFarmController*>::FromResult(farm);
    }
    // A farm already waiting in the advance slot needs no loader, so a busy loader does not block
    // the switch to it. A switch that is still running blocks it all the same.
    const bool fromAdvance = nextFarmLoadResult_ && nextFarmLoadResult_->FarmId() == farmId;
    if (switching_ || (!fromAdvance && services_.Loader->IsBusy())) {
        RefuseOverlappingSwitch(farmId);
        // Refusal arrives as a faulted task, so an awaiting caller sees an exception here, whereas
        // the seasonal entry point answers a refusal with a null farm.
        return Task<IFarmController*>::FromException(std::make_exception_ptr(
            InvalidOperationException("A farm switch to " + farmId + " was asked for while another farm loads")));
    }
    switching_ = true;
    return SwitchFarmsOuter(shared_from_this(), farmId);
}

Task<IFarmController*> VistaraSwitchController::SwitchFarmsOuter(Self self, std::string farmId) {
    // The time-out lives in this coroutine's frame until the inner task has finished; were it
    // destroyed earlier, the countdown behind the token would end with it. The by-value `farmId`
    // and `self` stay alive for the same span.
    auto timeout = self->CreateTimeout(SwitchTimeoutSeconds);
    IFarmController* farm = nullptr;
    std::exception_ptr failure;
    try {
        auto inner = self->SwitchFarmsInternal(farmId, timeout->Token());
        farm = co_await inner;
    } catch (...) {
        // The exception is stored and not passed on at once, so that the flag is cleared and the
        // loading screen handled on the failure path too, before the caller sees it.
        failure = std::current_exception();
    }
    self->switching_ = false;
    self->HideLoadingPopup();
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return farm;
}

Task<IFarmController*> VistaraSwitchController::SwitchFarmsInternal(const std::string& farmId,
                                                                    CancellationToken token) {
    if (IFarmController* farm = active_.Controller(); farm && active_.type == farmId) {
        LookUpCameraSpot(farm, farmId);
        HideLoadingPopup();
        return Task<IFarmController*>::FromResult(farm);
    }
    Completion completion;
    // The very first load releases the slots but brings up no loading screen of its own. For a
    // farm in the advance slot neither happens here: the old farm stays visible while the
    // transition effect plays, and `SwitchFarmInternal` releases it afterwards.
    if (firstLoad_) {
        ReleaseFarms();
        firstLoad_ = false;
    } else if (!(nextFarmLoadResult_ && nextFarmLoadResult_->FarmId() == farmId)) {
        ReleaseFarms();
        ShowLoadingScreen();
    }
    // Started without being awaited; its outcome reaches the caller through `completion`. That is
    // why it takes a shared pointer and its own copy of the id, which outlive this call.
    SwitchFarmInternal(shared_from_this(), farmId, completion, std::move(token));
    return completion.Task();
}

void VistaraSwitchController::RefuseOverlappingSwitch(const std::string& farmId) {
    RunFadeIn();
    services_.Logger->LogError("The switch to {Farm} is refused: another farm loads", farmId);
}

// --- the seasonal room ---

Task<IFarmController*> VistaraSwitchController::SwitchToSeasonRoomFarmAsync(const std::string& farmId) {
    // Going to a farm or room still held in a slot only swaps slots, so it is allowed while the
    // loader is busy.
    const bool held =
        (previous_.Controller() && previous_.type == farmId) || (seasonal_.Controller() && seasonal_.type == farmId);
    if (switching_ || (!held && services_.Loader->IsBusy())) {
        RefuseOverlappingSwitch(farmId);
        return Task<IFarmController*>::FromResult(nullptr);
    }
    switching_ = true;
    return SwitchToSeasonRoomOuter(shared_from_this(), farmId);
}

Task<IFarmController*> VistaraSwitchController::SwitchToSeasonRoomOuter(Self self, std::string farmId) {
    auto timeout = self->CreateTimeout(SwitchTimeoutSeconds);
    const CancellationToken token = timeout->Token();
    IFarmController* farm = nullptr;
    bool failed = false;
    try {
        if (self->services_.Popups) {
            self->services_.Popups->ForceCloseAllPopups();
        }
        // This call is not a coroutine, so the slots have already been rearranged when it returns.
        // The room's texts are then awaited first and the room itself second, and a failure of
        // either counts as a failed room.
        auto inner = self->SwitchToSeasonRoomInternal(farmId, token);
        if (self->services_.Localization) {
            auto texts = self->services_.Localization->UpdateVistaraLocalizationProviderAsync(farmId, token);
            co_await texts;
        }
        farm = co_await inner;
    } catch (...) {
        failed = true;
        self->services_.Logger->LogError("The seasonal room {Farm} could not be shown: {Error}", farmId,
                                         ErrorText(std::current_exception()));
    }
    self->switching_ = false;
    // A failure is turned into a null farm and not rethrown. If the farm left behind is still
    // held, it becomes the active slot again, which also allows the `HideLoadingPopup` below to
    // take effect.
    if (failed) {
        farm = nullptr;
        if (self->previous_.Controller()) {
            self->active_ = self->previous_;
            self->activeFarmType_ = self->previous_.type;
            // The saved current farm names the farm shown again, not the room that failed.
            if (self->services_.SetCurrentFarm) {
                self->services_.SetCurrentFarm(self->previous_.type);
            }
        }
        // When the mode before this one was already a seasonal room, the player gets neither the
        // message nor the change back to the Vistara mode.
        if (self->PreviousGameMode() != GameMode::SeasonRoom) {
            if (self->services_.Popups) {
                self->services_.Popups->ShowMessagePopup(
                    self->Localized("message.popup.loading_error", "Loading Error"),
                    self->Localized("message.popup.seasonal_room_load_err",
                                    "Seasonal room download incomplete. Please check your internet connection"),
                    "Ok");
            }
            if (IGameManager* manager = self->services_.GameManager ? self->services_.GameManager() : nullptr) {
                GameModeSwitch flags;
                flags.runInApps = false;
                manager->SwitchGameMode(GameMode::Vistara, flags);
            }
        }
    }
    self->HideLoadingPopup();
    co_return farm;
}

// Makes a held farm or room active again without loading. The slot must have a live controller,
// because the camera settings are read from it unchecked; both callers test this first.
void VistaraSwitchController::ActivateHeld(Slot& held, bool roomShown) {
    SwitchVistaraFarmAndSeasonRoomVisibility(roomShown);
    IFarmController* farm = held.Controller();
    LookUpCameraSpot(farm, held.type);
    HideLoadingPopup();
    if (services_.SetCurrentFarm) {
        services_.SetCurrentFarm(held.type);
    }
    active_ = held;
    activeFarmType_ = held.type;
    // Hands the locations, tutorials and activation notice on again, because the last scene to be
    // applied was a different one.
    ApplyLoadResult(roomShown ? seasonalFarmLoadResult_ : previousFarmLoadResult_);
    if (services_.SetCameraSettings) {
        services_.SetCameraSettings(farm->FarmCameraSettings());
    }
}

Task<IFarmController*> VistaraSwitchController::SwitchToSeasonRoomInternal(const std::string& farmId,
                                                                           CancellationToken token) {
    if (previous_.Controller() && previous_.type == farmId) {
        Slot farm = previous_;
        ActivateHeld(farm, false);
        return Task<IFarmController*>::FromResult(farm.Controller());
    }
    if (seasonal_.Controller() && seasonal_.type == farmId) {
        Slot room = seasonal_;
        ActivateHeld(room, true);
        seasonalLoaded_.Raise();
        return Task<IFarmController*>::FromResult(room.Controller());
    }
    // The old room goes first: once the new one overwrites `seasonal_`, this slot could no longer
    // reach the old object to destroy it.
    ReleaseSeasonalRoom();
    Completion completion;
    // Coming from a farm, this parks it with its objects intact, so the way back is a slot swap
    // through `ActivateHeld` and not a load. The active slot is then emptied, which keeps the
    // loading screen from being closed while the room loads.
    previous_ = active_;
    active_.Clear();
    if (firstLoad_) {
        firstLoad_ = false;
        SwitchVistaraFarmAndSeasonRoomVisibility(true);
        SwitchFarmInternal(shared_from_this(), farmId, completion, std::move(token));
    } else {
        // The screen comes up before the farm is hidden, so the player does not see an empty
        // scene. The seasonal slot is empty at this point, so the visibility call merely hides the
        // parked farm.
        ShowLoadingScreen();
        SwitchVistaraFarmAndSeasonRoomVisibility(true);
        SwitchFarmInternal(shared_from_this(), farmId, completion, std::move(token));
    }
    return completion.Task();
}

// --- the common load ---

Task<> VistaraSwitchController::SwitchFarmInternal(Self self, std::string farmId, Completion completion,
                                                   CancellationToken token) {
    // The reference stays valid across the awaits because `self` keeps the controller alive.
    const VistaraSwitchServices& services = self->services_;
    self->loadingTimer_ = 0.0f;
    self->activeFarmType_ = farmId;
    if (services.SetCurrentFarm) {
        services.SetCurrentFarm(farmId);
    }
    if (services.SetLastFarmVisitDate) {
        services.SetLastFarmVisitDate(farmId);
    }
    // Read once before the first await, so a change of game mode during the load cannot send the
    // later steps down a different path.
    const bool seasonMode = self->CurrentGameMode() == GameMode::SeasonRoom;
    std::exception_ptr failure;
    bool busy = false;
    bool farmFailure = false;
    try {
        // For a room the texts are fetched by `SwitchToSeasonRoomOuter`, so they are not requested
        // a second time here.
        if (!seasonMode && services.Localization) {
            auto texts = services.Localization->UpdateVistaraLocalizationProviderAsync(farmId, token);
            co_await texts;
        }
        std::shared_ptr<IFarmLoadResult> result;
        if (self->nextFarmLoadResult_ && self->nextFarmLoadResult_->FarmId() == farmId) {
            services.Logger->LogInformation("[SmoothFarmLoad] next farm (" + farmId +
                                            ") is pre-instantiated, activate it without loading");
            if (Engine::GameObject* effect = self->switchToNextFarmEffect_.Get()) {
                Engine::GameObject::Instantiate(*effect, self->farmsRoot_.Get());
                // Holds the old farm on screen for 1700 ms while the effect plays; releasing it
                // before the wait would leave the effect over an empty scene. Without a delay
                // service the swap follows at once.
                if (services.Delay) {
                    auto wait = services.Delay(std::chrono::milliseconds(EffectMilliseconds), token);
                    co_await wait;
                }
            }
            // Leaves the advance slot alone, which is why the result can still be taken from it on
            // the next line.
            self->ReleaseFarms();
            result = self->nextFarmLoadResult_;
            if (Engine::GameObject* go = result->FarmGo()) {
                go->SetParent(self->farmsRoot_.Get(), false);
            }
            for (const auto& location : result->Locations()) {
                if (location && location->IsAlive()) {
                    location->ResetAllStatesUnsafe();
                    if (LocationBehaviour* scene = PlayerLocationServices::ComponentOf(location.get())) {
                        scene->UpdateLocationFadeDueToProgression();
                    }
                }
            }
            // Emptied once the farm has moved to the active slot, so the same result is not taken
            // for a waiting farm again and another one can be prepared.
            self->nextFarmLoadResult_.reset();
        } else {
            services.Logger->LogInformation("[SmoothFarmLoad] next farm (" + farmId +
                                            ") isn't pre-instantiated, show loading screen");
            // A preload still under way is cancelled before the full load is asked of the same
            // loader. Dropping the source also lets `PreloadNextFarmContent` start again later.
            if (self->preloadNextFarmCts_) {
                self->preloadNextFarmCts_->Cancel();
                self->preloadNextFarmCts_.reset();
            }
            std::shared_ptr<FloatProgress> progress =
                services.LoadingScreen ? services.LoadingScreen->Progress() : nullptr;
            auto load = services.Loader->LoadAndInstantiateFarmAsync(farmId, progress, token);
            result = co_await load;
        }
        if (!result) {
            throw LoadFarmException(farmId, "the loader gave no result");
        }
        // An incomplete room is rejected outright, while an incomplete farm is kept and shown with
        // the download popup further down. The object is destroyed by hand because no slot holds
        // it yet, so no release would find it.
        if (seasonMode && result->IsIncomplete()) {
            if (Engine::GameObject* go = result->FarmGo()) {
                Engine::Object::Destroy(go);
            }
            throw LoadFarmException(farmId, "Seasonal view load result is incomplete");
        }
        // The slot is filled before the controller is checked, because `Controller()` reads
        // through the slot. An object without a controller therefore stays in the slot, where the
        // next `ReleaseFarms` destroys it.
        self->active_.result = result;
        self->active_.go.Reset(result->FarmGo());
        self->active_.type = farmId;
        self->ApplyLoadResult(result);
        if (!seasonMode && result->IsIncomplete()) {
            self->HideLoadingPopupForce();
            if (services.Popups) {
                services.Popups->ShowDownloadContentPopup();
            }
        }
        IFarmController* farm = self->active_.Controller();
        if (!farm) {
            throw LoadFarmException(farmId, "the farm object has no farm controller");
        }
        if (!seasonMode) {
            self->previousFarmLoadResult_ = result;
            farm->Initialize(result, true);
        } else {
            // Both slots now refer to the same room: the active one for what is on show, the
            // seasonal one so that the room can be found again after the player has left it.
            self->seasonal_ = self->active_;
            self->seasonalFarmLoadResult_ = result;
            farm->Initialize(result, true);
            if (services.LoadSeasonalMusicAsync) {
                auto music = services.LoadSeasonalMusicAsync(result->FarmData(), token);
                co_await music;
            }
            // Looked up again after the music await, since the object may be gone by then. A
            // missing object or room component is logged and does not fail the switch.
            Engine::GameObject* room = self->seasonal_.go.Get();
            if (!room) {
                services.Logger->LogError("_seasonRoomGo == null");
            } else if (!services.InitializeSeasonRoom || !services.InitializeSeasonRoom(*room)) {
                services.Logger->LogError("The seasonal room object {Room} has no SeasonRoomController", room->Name());
            }
            self->seasonalLoaded_.Raise();
        }
        // Leaves the valve one second to count: with the default limit of 3.0 the timer starts at
        // 2.0. It is a fallback, as the outer coroutine hides the screen and resets the timer when
        // it resumes.
        self->loadingTimer_ = self->timeToForceCloseLoadingScreen_ - 1.0f;
        if (services.SetCameraSettings) {
            services.SetCameraSettings(farm->FarmCameraSettings());
        }
        // Cleared before the completion is set, so code resumed by the result does not find a
        // switch still marked as running.
        self->switching_ = false;
        completion.TrySetResult(farm);
        if (services.UpdateTasksButtonIndicator) {
            services.UpdateTasksButtonIndicator();
        }
        MessengerExtensions::Send(self->Messages(), FarmOpenedMessage(farmId));
        co_return;
    } catch (const InvalidOperationException&) {
        failure = std::current_exception();
        busy = true;
    } catch (const LoadFarmException&) {
        failure = std::current_exception();
        farmFailure = true;
    } catch (...) {
        failure = std::current_exception();
    }
    // A failed room is left out here because `SwitchToSeasonRoomOuter` shows its own message. The
    // forced variant is needed since the active slot is usually empty after a failure, and
    // `HideLoadingPopup` would then do nothing.
    if (!busy && !seasonMode) {
        self->HideLoadingPopupForce();
        if (services.Popups) {
            services.Popups->ShowDownloadContentPopup();
        }
    }
    self->RunFadeIn();
    // The two foreseen kinds are logged by their text; anything else is logged with the exception
    // itself.
    if (busy || farmFailure) {
        services.Logger->LogError("The farm {Farm} could not be switched to: {Error}", farmId, ErrorText(failure));
    } else {
        services.Logger->LogError(failure, "The farm switch to {Farm} failed", farmId);
    }
    self->switching_ = false;
    completion.TrySetException(failure);
}

// Passes a scene's data to the rest of the game; a null result changes nothing, so what was set
// before stays in force.
void VistaraSwitchController::ApplyLoadResult(const std::shared_ptr<IFarmLoadResult>& result) {
    if (!result) {
        return;
    }
    if (services_.Content) {
        // The receiver gets the address of a list inside the result, not a share in its ownership.
        // The result has to stay alive until another list or null is set.
        services_.Content->SetLocations(&result->Locations());
    }
    if (services_.SetTutorials) {
        services_.SetTutorials(result->Tutorials());
    }
    if (services_.FarmActivated) {
        services_.FarmActivated(result);
    }
}

// --- releasing and showing ---

void VistaraSwitchController::ReleaseFarms() {
    // Users of the old farm are told to let go before its objects are destroyed and its result is
    // dropped below, so they are not left with a pointer into a freed list.
    if (services_.Content) {
        services_.Content->SetLocations(nullptr);
    }
    if (services_.FarmActivated) {
        services_.FarmActivated(nullptr);
    }
    // Covers three slots; the farm prepared in advance is not among them and survives.
    // `activeFarmType_` also keeps its value, so after a release it can name a farm that no longer
    // exists.
    for (Slot* slot : {&active_, &previous_, &seasonal_}) {
        if (Engine::GameObject* go = slot->go.Get()) {
            Engine::Object::Destroy(go);
        }
    }
    previous_.Clear();
    active_.Clear();
    seasonalFarmLoadResult_.reset();
    seasonal_.Clear();
    previousFarmLoadResult_.reset();
}

void VistaraSwitchController::ReleaseSeasonalRoom() {
    if (Engine::GameObject* go = seasonal_.go.Get()) {
        Engine::Object::Destroy(go);
    }
    seasonal_.Clear();
    // Runs even when no room was held, so the hook must cope with having nothing to release.
    if (services_.ReleaseSeasonalMusic) {
        services_.ReleaseSeasonalMusic();
    }
}

void VistaraSwitchController::SwitchVistaraFarmAndSeasonRoomVisibility(bool roomShown) {
    if (roomShown) {
        if (Engine::GameObject* room = seasonal_.go.Get()) {
            room->SetActive(true);
        }
    }
    if (Engine::GameObject* farm = previous_.go.Get()) {
        farm->SetActive(!roomShown);
    }
}

// --- the loading-screen valve ---

void VistaraSwitchController::ShowLoadingScreen() {
    if (services_.LoadingScreen) {
        services_.LoadingScreen->ShowLoadingScreen();
    }
    // Arms the valve in `Update`, even if there is no loading screen service.
    isLoadingPopupOpened_ = true;
    // Stamped on opening so the first tick counts from now. Otherwise a screen opened at 60 s
    // after a last tick at 10 s would start with 50 s on its timer and close almost at once.
    lastTickTime_ = services_.EngineTime ? std::optional<float>(services_.EngineTime()) : std::nullopt;
}

void VistaraSwitchController::Update() {
    if (!isLoadingPopupOpened_ || !services_.EngineTime) {
        return;
    }
    const float now = services_.EngineTime();
    if (now < nextTime_) {
        return;
    }
    // Tested before the time is added, so closing takes one tick more than the limit suggests:
    // with ticks one second apart and a limit of 3, the timer reads 1, 2, 3 and the fourth tick
    // closes. While no farm is active the call does nothing, and each later tick tries again.
    if (loadingTimer_ >= timeToForceCloseLoadingScreen_) {
        HideLoadingPopup();
    } else {
        // The time since the last tick, so that each second of the valve is a second of the frame clock.
        loadingTimer_ += now - lastTickTime_.value_or(now);
    }
    lastTickTime_ = now;
    // Steps on from the old deadline and not from the current time. With the clock at 100 and the
    // deadline at 40, ticks come every frame until it catches up; this does not hurry the valve,
    // because the timer adds real elapsed time and not a fixed second per tick.
    nextTime_ += static_cast<float>(interval_);
}

void VistaraSwitchController::HideLoadingPopup() {
    // Without an active farm the screen stays up, so that it does not open onto an empty scene in
    // the middle of a load.
    if (active_.Controller()) {
        HideLoadingPopupForce();
    }
}

void VistaraSwitchController::HideLoadingPopupForce() {
    loadingTimer_ = 0.0f;
    isLoadingPopupOpened_ = false;
    if (services_.LoadingScreen) {
        services_.LoadingScreen->HideLoadingScreen();
    }
}

// --- the next farm in advance ---

void VistaraSwitchController::PreloadNextFarmContent(const std::string& farmId) {
    // One preload at a time: while a source is held, further calls are ignored, whichever farm
    // they name.
    if (preloadNextFarmCts_) {
        return;
    }
    // Held as a member so that the time-out outlasts this call and a full load can cancel the
    // preload.
    preloadNextFarmCts_ = CreateTimeout(SwitchTimeoutSeconds);
    services_.Loader->PreloadFarm(farmId, preloadNextFarmCts_->Token());
}

void VistaraSwitchController::PreInstantiateFarm(const std::string& farmId) {
    if (!IsPlayerInSegmentList(SmoothLoadSegmentsKey)) {
        services_.Logger->LogInformation("[SmoothFarmLoad] farm " + farmId + " pre-instantiate is skipped by segment");
        return;
    }
    // Nothing to do for a farm that is already on show or already waiting in the advance slot.
    if ((active_.Controller() && active_.type == farmId) ||
        (nextFarmLoadResult_ && nextFarmLoadResult_->FarmId() == farmId)) {
        return;
    }
    // The time-out only bounds the start: the source is gone once the load runs.
    auto timeout = CreateTimeout(PreInstantiateTimeoutSeconds);
    PreInstantiate(shared_from_this(), farmId, timeout->Token());
}

Task<> VistaraSwitchController::PreInstantiate(Self self, std::string farmId, CancellationToken token) {
    self->services_.Logger->LogInformation("[SmoothFarmLoad] farm pre-instantiate " + farmId + " start");
    if (self->services_.Analytics) {
        self->services_.Analytics->LogEvent("farm_smooth_transition_attempt", {{"farm_name", farmId}});
    }
    std::exception_ptr failure;
    try {
        // Parented under the next-farm root and given no progress object, as this load runs behind
        // the farm being played.
        auto load =
            self->services_.Loader->LoadAndInstantiateFarmAsync(farmId, nullptr, self->nextFarmRoot_.Get(), token);
        // Assigned only when the load succeeds; after an exception the slot keeps what it had, and
        // a later switch to this farm goes through the ordinary load.
        self->nextFarmLoadResult_ = co_await load;
    } catch (...) {
        failure = std::current_exception();
    }
    // The failure ends here, in the log, because the starter does not await this task and nobody
    // else would see it.
    if (failure) {
        self->services_.Logger->LogError("[SmoothFarmLoad] farm pre-instantiate " + farmId +
                                         " failed: " + ErrorText(failure));
    }
}

// --- helpers ---

void VistaraSwitchController::LookUpCameraSpot(IFarmController* farm, const std::string& farmId) {
    if (!farm) {
        return;
    }
    const std::string task = services_.LastTaskForFarm ? services_.LastTaskForFarm(farmId) : std::string();
    CameraLocationObjectSettings spot;
    if (task.empty() || !farm->TryGetCameraObject(task, spot)) {
        services_.Logger->LogWarning(NoSpotWarning);
    }
}

void VistaraSwitchController::RunFadeIn() {
    if (services_.RunScript) {
        services_.RunScript(FadeInScript, "FadeIn");
    }
}

std::unique_ptr<VistaraSwitchController::Timeout> VistaraSwitchController::CreateTimeout(float seconds) const {
    // The time-out borrows the update provider without owning it, so it must not outlive the
    // controller's services. The coroutines ensure this by holding a shared pointer to the
    // controller.
    return std::make_unique<Timeout>(seconds, services_.UpdateProvider.get());
}

GameMode VistaraSwitchController::CurrentGameMode() const {
    IGameManager* manager = services_.GameManager ? services_.GameManager() : nullptr;
    return manager ? manager->CurrentGameMode() : GameMode::Vistara;
}

GameMode VistaraSwitchController::PreviousGameMode() const {
    IGameManager* manager = services_.GameManager ? services_.GameManager() : nullptr;
    // With no game manager the answer is `None`, which differs from the seasonal mode, so a failed
    // room still shows its error message.
    return manager ? manager->PreviousGameMode() : GameMode::None;
}

IMessenger& VistaraSwitchController::Messages() const {
    return services_.Messenger ? *services_.Messenger : *Messenger::Default();
}

std::string VistaraSwitchController::Localized(const std::string& key, const std::string& fallback) const {
    return services_.Localize ? services_.Localize(key, fallback) : fallback;
}

} // namespace Corvella::Tillora
