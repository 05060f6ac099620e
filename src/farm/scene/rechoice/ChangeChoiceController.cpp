/*
 * Turns a press and hold on a finished choice into a popup for changing it. A click event starts a
 * coroutine that waits, fills a slider while the pointer and camera keep still, and then opens the
 * popup, first rolling the camera when the task has a spot for it. Regular tasks and custom choice
 * lists share the hold and part ways when it ends. The task name stored at the click has to
 * survive the hold, since the opening step reads it. SetCompleted closes the cycle: it lifts the
 * block on new clicks, saves, and gives the seasonal UI and the location's fading back.
 */
#include "farm/scene/rechoice/ChangeChoiceController.h"

#include "farm/scene/rechoice/ChangeChoiceCustomTaskHandler.h"
#include "farm/scene/rechoice/ChangeChoiceHandler.h"
#include "farm/scene/rechoice/PointerState.h"

#include "farm/camera/PinchZoom.h"
#include "farm/scene/GenericICompletion.h"

#include "placements/PlacementCollection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Tillora::Rechoice {

namespace {

constexpr const char* SliderMissing = "<color=yellow>ReChoice Slider is NULL</color>";
constexpr const char* SetupError = "<color=red>[RE-CHOICE SETUP ERROR] </color>";

// Without a main camera this yields (0, 0), so a hold that never sees one measures no movement and
// is not cancelled by it.
Engine::Vector2 MainCameraPosition() {
    if (const Engine::Camera* camera = Engine::Camera::Main()) {
        const Engine::Vector3 p = camera->GetTransform()->Position();
        return {p.x, p.y};
    }
    return {};
}

} // namespace

// A copy is a new, idle controller with the same scene references.
ChangeChoiceController::ChangeChoiceController(const ChangeChoiceController& other)
    : Engine::Behaviour(other), ICompletionAware(other), _slider(other._slider), mainCanvas(other.mainCanvas),
      services_(other.services_) {}

ChangeChoiceController::~ChangeChoiceController() = default;

void ChangeChoiceController::OnCloned(const Engine::CloneMap& map) {
    // The copy constructor took the source's pointers; without this step a clone would go on
    // driving the source's slider and canvas. The services are shared and stay as copied.
    _slider.Reset(map.Remap(_slider.Get()));
    mainCanvas.Reset(map.Remap(mainCanvas.Get()));
}

void ChangeChoiceController::Warn(const std::string& text) const {
    // Each service hook is tested before use here and below, since calling an empty std::function
    // throws.
    if (services_ && services_->Logger) {
        services_->Logger->LogWarning("{Message}", text);
    }
}

void ChangeChoiceController::Error(const std::string& text) const {
    if (services_ && services_->Logger) {
        services_->Logger->LogError("{Message}", text);
    }
}

IRechoiceFarm* ChangeChoiceController::Farm() const {
    return services_ && services_->ActiveFarm ? services_->ActiveFarm() : nullptr;
}

PinchZoom* ChangeChoiceController::Camera() const {
    return services_ && services_->Camera ? services_->Camera() : nullptr;
}

void ChangeChoiceController::SetPinchOn(bool on) const {
    if (PinchZoom* camera = Camera()) {
        camera->SetIsPinchOn(on);
    }
}

// Holds an object pointer instead of a bare this, so a popup that hides after the controller is
// gone does nothing.
std::function<void()> ChangeChoiceController::CompletedCallback() {
    return [self = Engine::ObjectPtr<ChangeChoiceController>(this)] {
        if (self) {
            self->SetCompleted();
        }
    };
}

// --- the hold ---

void ChangeChoiceController::Init() {
    if (isInited_) {
        return;
    }
    ShowSlider(false);
    ForceEnableRechoice = false;
    isInited_ = true;
    // Reinit clears isInited_ but not this flag, so a second pass through Init resets the state
    // without subscribing the handlers twice.
    if (isSubscribedForReChoice_) {
        return;
    }
    isSubscribedForReChoice_ = true;
    Engine::ObjectPtr<ChangeChoiceController> self(this);
    subscriptions_.push_back(ChangeChoiceHandler::OnClick().Subscribe([self](const std::string& task, bool button) {
        if (self) {
            self->OnReChoiceClicked(task, button);
        }
    }));
    // One handler serves the exit events of both the regular and the custom source, as either kind
    // of hold ends the same way.
    const auto unclick = [self] {
        if (self) {
            self->OnReChoiceUnclick();
        }
    };
    subscriptions_.push_back(ChangeChoiceHandler::OnExit().Subscribe(unclick));
    subscriptions_.push_back(PinchZoom::OnCamZoomChange().Subscribe([self](float zoom) {
        if (self) {
            self->OnZoomChanged(zoom);
        }
    }));
    subscriptions_.push_back(ChangeChoiceCustomTaskHandler::OnClickCustomTask().Subscribe(
        [self](const std::vector<CustomChoiceData>& choices, CameraLocationObject* spot) {
            if (self) {
                self->OnCustomReChoiceClicked(choices, spot);
            }
        }));
    subscriptions_.push_back(ChangeChoiceCustomTaskHandler::OnExit().Subscribe(unclick));
}

void ChangeChoiceController::Reinit() {
    // The coroutines are stopped before the flags are cleared; otherwise an old hold could run on
    // beside a new one while holding_ says there is none.
    StopAllCoroutines();
    reChoiceCoroutine_ = {};
    holding_ = false;
    isInited_ = false;
    Init();
}

void ChangeChoiceController::OnDestroy() {
    subscriptions_.clear();
    isSubscribedForReChoice_ = false;
    holding_ = false;
}

void ChangeChoiceController::OnReChoiceClicked(const std::string& taskId, bool buttonClick) {
    // Stays set from the start of the camera roll until SetCompleted, so clicks in between cannot
    // overwrite the task that is being opened.
    if (rechoicesBlockerActive_) {
        return;
    }
    // A new hold replaces a running one (the running one is cancelled before the new task is stored).
    CancelReChoice();
    reChoiceTask_ = taskId;
    // A button click skips the delay and the slider and opens the change at once.
    if (buttonClick) {
        ChangeChoice();
        return;
    }
    StartHold(false);
}

void ChangeChoiceController::OnCustomReChoiceClicked(const std::vector<CustomChoiceData>& choices,
                                                     CameraLocationObject* cameraSpot) {
    // Tested first because front() below is undefined on an empty list.
    if (choices.empty()) {
        Error("Fake re-choices data is not valid");
        return;
    }
    if (rechoicesBlockerActive_) {
        return;
    }
    CancelReChoice();
    customChoices_ = choices;
    customChoiceCameraSettings_.Reset(cameraSpot);
    // The popup is built from customChoices_; this name serves the hold, which gives up with a
    // warning when the task name is empty.
    reChoiceTask_ = choices.front().taskName;
    StartHold(true);
}

void ChangeChoiceController::StartHold(bool custom) {
    holding_ = true;
    reChoiceCoroutine_ = StartCoroutine(ReChoiceCoroutine(Engine::ObjectPtr<ChangeChoiceController>(this), custom));
    // An empty handle means that no routine was started, so the flag is taken back and a later
    // click has nothing to cancel.
    if (!reChoiceCoroutine_) {
        holding_ = false;
    }
}

// Used by every ending that does not open the popup. A completed hold must not come through here,
// because it would clear the task name that ChangeChoice reads next.
void ChangeChoiceController::ResetHold() {
    reChoiceTask_.clear();
    if (Engine::UI::Slider* slider = _slider.Get()) {
        slider->SetValueWithoutNotify(0.0f);
    }
    ShowSlider(false);
}

void ChangeChoiceController::CancelReChoice() {
    // With no hold running the stored task name is left alone, so the call is harmless before any
    // click.
    if (!holding_) {
        return;
    }
    ResetHold();
    holding_ = false;
    StopCoroutine(reChoiceCoroutine_);
    reChoiceCoroutine_ = {};
}

// Asked once after the delay and then once per frame of the fill. Exactly one pointer must be
// down: lifting it gives 0 and a second finger gives 2, and both cancel.
bool ChangeChoiceController::CancelCondition() {
    if (PointerState::Count() != 1) {
        return true;
    }
    if (!farmSettings_) {
        Error("no camera settings");
        // Without settings there is no limit to compare with, so only the pointer count can cancel
        // the hold.
        return false;
    }
    const Engine::Vector2 now = MainCameraPosition();
    // Straight-line distance from where the hold began, not the path travelled: a move of 3 in x
    // and 4 in y gives 5. A shift equal to the threshold still passes, and a drag that returns to
    // its start counts as none.
    cameraShift_ = std::hypot(now.x - cameraStartPoint_.x, now.y - cameraStartPoint_.y);
    return cameraShift_ > farmSettings_->RechoiceCameraMoveTrashold();
}

void ChangeChoiceController::ShowSlider(bool visible) {
    Engine::UI::Slider* slider = _slider.Get();
    if (slider == nullptr) {
        Warn(SliderMissing);
        return;
    }
    if (Engine::GameObject* go = slider->GetGameObject()) {
        go->SetActive(visible);
    }
}

void ChangeChoiceController::UpdateSlider(float timer) {
    Engine::UI::Slider* slider = _slider.Get();
    if (slider == nullptr) {
        Warn(SliderMissing);
        return;
    }
    // The speed factor can fill the slider before the hold ends. Say the press time were 1 and the
    // speed 2: a timer of 0.25 shows 0.5, and 0.5 already shows a full slider, while the popup
    // still waits for the timer to reach 1. The clamp keeps later values at 1.
    slider->SetValueWithoutNotify(std::clamp(timer / _PRESS_TIMER * SliderSpeed, 0.0f, 1.0f));
    const Engine::UI::Canvas* canvas = mainCanvas.Get();
    const auto* rect =
        canvas != nullptr ? dynamic_cast<const Engine::UI::RectTransform*>(canvas->GetTransform()) : nullptr;
    Engine::Vector2 local{};
    // The pointer goes from screen to canvas space and on to world space, where the offset lifts
    // the slider above it. If there is no canvas or the conversion fails, the slider still fills
    // but stays where it was.
    if (rect != nullptr && Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                               *rect, PointerState::ScreenPosition(), local)) {
        const Engine::Vector3 world = rect->TransformPoint({local.x, local.y, 0});
        slider->GetTransform()->SetPosition({world.x, world.y + DEVICE_ARROW_OFFSET, world.z});
    }
}

Engine::Routine ChangeChoiceController::ReChoiceCoroutine(Engine::ObjectPtr<ChangeChoiceController> self, bool custom) {
    if (const IRechoiceFarm* farm = self->Farm()) {
        self->farmSettings_ = farm->CameraSettings();
    } else {
        self->farmSettings_ = nullptr;
    }
    if (self->farmSettings_) {
        self->cameraShift_ = 0.0f;
        // Taken before the delay, so camera movement during the delay counts towards the threshold
        // too.
        self->cameraStartPoint_ = MainCameraPosition();
    }
    Engine::WaitForSecondsRealtime delay{_RECHOICE_DELAY};
    co_await delay;
    // The controller can be destroyed while the routine is suspended, so self is tested after each
    // wait before it is used.
    if (!self) {
        co_return;
    }
    // The routine ends itself below: it is forgotten, not stopped.
    const auto end = [&self] {
        self->holding_ = false;
        self->reChoiceCoroutine_ = {};
    };
    // A short tap or the start of a drag ends here, before the slider has been shown.
    if (self->CancelCondition()) {
        self->ResetHold();
        end();
        co_return;
    }
    if (self->reChoiceTask_.empty()) {
        self->Warn(std::string(SetupError) +
                   " Task Re-choice was not set up or the Location did not pass the Validation");
        self->ResetHold();
        end();
        co_return;
    }
    float timer = 0.0f;
    if (Engine::UI::Slider* slider = self->_slider.Get()) {
        slider->SetValueWithoutNotify(0.0f);
    }
    self->ShowSlider(true);
    for (;;) {
        if (timer >= _PRESS_TIMER) {
            // The hold is marked as ended before the popup opens. A click that arrives later then
            // finds holding_ false, and CancelReChoice neither stops this routine nor clears the
            // task name.
            end();
            if (custom) {
                self->OpenChoicePopupFromCustom();
            } else {
                self->ChangeChoice();
            }
            co_return;
        }
        if (self->CancelCondition()) {
            self->ResetHold();
            end();
            co_return;
        }
        // Added after the checks, so the timer is tested at the top of the next frame's pass, and
        // a hold whose time is up opens even if the pointer is lifted in that same frame.
        timer += Engine::Time::DeltaTime();
        self->UpdateSlider(timer);
        Engine::NextFrame next;
        co_await next;
        if (!self) {
            co_return;
        }
    }
}

// --- opening ---

std::shared_ptr<TaskInfo> ChangeChoiceController::CreateNewTinfoWithChoice(const TaskInfo& from,
                                                                           std::int32_t choiceId) {
    // Works on a copy, so the farm's own record keeps its costs. With options 1, 2 and 3 at 50
    // each and choiceId 2, the copy has option 2 at 0 and the others still at 50.
    auto record = std::make_shared<TaskInfo>(from);
    // A default record supplies the reset values for the two fields below.
    const TaskInfo fresh;
    record->shovels = fresh.shovels;
    record->animation = fresh.animation;
    for (auto& slot : record->choicesList) {
        for (ChoiceInfo& choice : slot) {
            if (choice.choiceID != choiceId) {
                continue;
            }
            // Only the fields listed here survive; whatever else the option carried falls back to
            // its default. The search does not stop at the first match, so an option with the same
            // id in another slot is rebuilt as well.
            ChoiceInfo current;
            current.name = choice.name;
            current.groupName = choice.groupName;
            current.taskName = choice.taskName;
            current.ordinal = choice.ordinal;
            current.imageColor = choice.imageColor;
            current.selectionImagePath = choice.selectionImagePath;
            current.initialCoinCost = choice.initialCoinCost;
            current.changeCoinCostFromConfig = choice.changeCoinCostFromConfig;
            current.isAdsRewarded = choice.isAdsRewarded;
            current.isOnlyRv = choice.isOnlyRv;
            current.choiceID = choice.choiceID;
            current.changeCoinCost = 0;
            choice = std::move(current);
        }
    }
    return record;
}

// All the choices become options of a single slot, in the order given, and keep their change
// costs. The other task fields stay at their defaults.
std::shared_ptr<TaskInfo> ChangeChoiceController::CreateTinfoFromCustom(const std::vector<CustomChoiceData>& choices) {
    auto record = std::make_shared<TaskInfo>();
    std::vector<ChoiceInfo> slot;
    slot.reserve(choices.size());
    for (const CustomChoiceData& data : choices) {
        ChoiceInfo choice;
        choice.changeCoinCost = data.changeCoinCost;
        choice.changeCoinCostFromConfig = data.changeCoinCostFromConfig;
        choice.name = data.name;
        choice.groupName = data.groupName;
        choice.taskName = data.taskName;
        choice.initialCoinCost = data.initialCoinCost;
        choice.ordinal = data.ordinal;
        choice.isAdsRewarded = data.isAdsRewarded;
        choice.isOnlyRv = data.isOnlyRv;
        choice.imageColor = data.imageColor;
        choice.selectionImagePath = data.selectionImagePath;
        choice.choiceID = data.choiceId;
        slot.push_back(std::move(choice));
    }
    record->choicesList.push_back(std::move(slot));
    return record;
}

void ChangeChoiceController::ChangeChoice() {
    if (services_ && services_->ActivateSeasonalUI) {
        services_->ActivateSeasonalUI(false);
    }
    ShowSlider(false);
    // An early end gives the seasonal room its UI back (only the ending would otherwise).
    const auto stop = [this] {
        if (services_ && services_->ActivateSeasonalUI) {
            services_->ActivateSeasonalUI(true);
        }
    };
    // Read before the checks below; 0 stands in when there is no saved-state service.
    currentChoice_ = services_ && services_->SavedState ? services_->SavedState(reChoiceTask_) : 0;
    if (reChoiceTask_.empty()) {
        Warn(std::string(SetupError) + " Re-choice was not set up");
        stop();
        return;
    }
    IRechoiceFarm* farm = Farm();
    std::string location;
    if (farm == nullptr || !farm->TryGetLocationNameForTask(reChoiceTask_, location)) {
        stop();
        return;
    }
    tInfo_ = farm->GetTask(location, reChoiceTask_);
    if (!tInfo_) {
        Warn(std::string(SetupError) + " Task " + reChoiceTask_ + " was not found in the TasksUtility.GetTask()");
        stop();
        return;
    }
    const auto group = tInfo_->taskGroup.lock();
    // The group is held weakly. If it is gone, the location name is used instead, and SetCompleted
    // later restores the fade under whichever name was stored here.
    fadedLocation_ = group ? group->name : location;
    farm->EnableLocationAutofade(fadedLocation_, false);
    SetPinchOn(false);
    CameraLocationObjectSettings spot;
    PinchZoom* camera = Camera();
    if (camera != nullptr && farm->TryGetCameraObject(reChoiceTask_, spot)) {
        rechoicesBlockerActive_ = true;
        // The popup waits for the camera to arrive. The callback tests self because the controller
        // may be destroyed during the roll.
        camera->RollCamera(spot, GenericICompletion::Create([self = Engine::ObjectPtr<ChangeChoiceController>(this)] {
                               if (self) {
                                   self->OpenRegularPopup();
                               }
                           }));
        return;
    }
    OpenRegularPopup();
}

void ChangeChoiceController::OpenRegularPopup() {
    // The farm is fetched again rather than passed in, since this can run some time after
    // ChangeChoice, at the end of the camera roll.
    IRechoiceFarm* farm = Farm();
    if (!tInfo_ || farm == nullptr) {
        return;
    }
    ChoicePopupRequest request;
    request.Task = CreateNewTinfoWithChoice(*tInfo_, currentChoice_);
    request.Mode = ChoiceSelectionMode::Change;
    // Worked out from the adjusted copy, so request.Task has to be filled first.
    request.RelatedChoiceId = farm->GetRelatedChoiceId(*request.Task);
    request.OnHidden = CompletedCallback();
    request.IgnoreMissingTasks = false;
    // The popup prices its options by the farm's mode as it opens: the mode comes first.
    farm->SetCurrentChoiceSelectionMode(ChoiceSelectionMode::Change);
    RunPopup(std::move(request));
}

void ChangeChoiceController::OpenChoicePopupFromCustom() {
    // Set on both paths, with or without a camera spot, and cleared by SetCompleted.
    rechoicesBlockerActive_ = true;
    SetPinchOn(false);
    PinchZoom* camera = Camera();
    // The spot is held by a pointer that can become null, so a destroyed one leads to the popup
    // opening without a roll.
    if (const CameraLocationObject* spotObject = customChoiceCameraSettings_.Get(); spotObject && camera) {
        ShowSlider(false);
        const CameraLocationObjectSettings spot(spotObject->ID(), spotObject->GetTransform(), spotObject->MinZoom(),
                                                spotObject->MaxZoom());
        camera->RollCamera(spot, GenericICompletion::Create([self = Engine::ObjectPtr<ChangeChoiceController>(this)] {
                               if (self) {
                                   self->OpenCustomPopup();
                               }
                           }));
        return;
    }
    ShowSlider(false);
    OpenCustomPopup();
}

void ChangeChoiceController::OpenCustomPopup() {
    ChoicePopupRequest request;
    request.Task = CreateTinfoFromCustom(customChoices_);
    request.Mode = ChoiceSelectionMode::Change;
    request.RelatedChoiceId = 0;
    request.OnHidden = CompletedCallback();
    // The choices come from the caller and not from a farm task, whereas the regular popup passes
    // false here.
    request.IgnoreMissingTasks = true;
    if (IRechoiceFarm* farm = Farm()) {
        farm->SetCurrentChoiceSelectionMode(ChoiceSelectionMode::CustomChange);
    }
    RunPopup(std::move(request));
}

void ChangeChoiceController::RunPopup(ChoicePopupRequest request) {
    UiActionPtr action =
        services_ && services_->MakeChoicePopupAction ? services_->MakeChoicePopupAction(std::move(request)) : nullptr;
    if (!action || services_->Placements == nullptr) {
        // Nothing would ever hide: the farm is given back at once.
        Error(std::string(SetupError) + " There is no choices popup to open");
        // Called directly because the request's OnHidden callback will not run without a popup.
        SetCompleted();
        SetPinchOn(true);
        return;
    }
    services_->Placements->InvokeImmediate(std::move(action));
    if (PinchZoom* camera = Camera()) {
        camera->ReleaseInputData();
    }
}

// --- ending ---

void ChangeChoiceController::SetCompleted() {
    rechoicesBlockerActive_ = false;
    if (services_ && services_->SaveLocal) {
        services_->SaveLocal();
    }
    if (services_ && services_->ActivateSeasonalUI) {
        services_->ActivateSeasonalUI(true);
    }
    const auto restoreFade = [self = Engine::ObjectPtr<ChangeChoiceController>(this)] {
        if (!self) {
            return;
        }
        // An empty name means that no regular change has switched a location's fading off yet, so
        // there is nothing to restore.
        if (IRechoiceFarm* farm = self->Farm(); farm != nullptr && !self->fadedLocation_.empty()) {
            farm->UpdateLocationAutofadeDueToProgression(self->fadedLocation_);
        }
    };
    if (PinchZoom* camera = Camera()) {
        // The fade comes back only once the zoom has settled; without a camera there is nothing to
        // wait for, and it is restored at once.
        camera->StabiliseZoom(GenericICompletion::Create(restoreFade));
    } else {
        restoreFade();
    }
}

} // namespace Corvella::Tillora::Rechoice
