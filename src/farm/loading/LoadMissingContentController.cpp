/*
 * Loads the active farm's missing locations through the farm loader and judges the outcome by
 * whether the location the player needs is in the scene, not by the load's result. A download
 * passes its progress through Report to the popup, hands new locations to the content controller
 * and the active farm, then hides the popup and reports a failure if that location is still
 * absent. Separately, the completion event of farm loads drives the retry count, and the lobby
 * message starts the caching of another farm. Start makes both registrations and OnDestroy ends
 * them.
 */
#include "farm/loading/LoadMissingContentController.h"

#include "features/framework/product/FlowMessages.h"

#include "framework/app/Messenger.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/platform/ComponentUtility.h"

#include "platform/engine/Time.h"

#include <cmath>
#include <sstream>

namespace Corvella::Tillora {
namespace {

// The controller as the loader's progress receiver, while it exists.
class ProgressForward final : public FloatProgress {
public:
    // Holds an object pointer, not ownership: the loader may keep this receiver longer than the
    // scene keeps the controller, and reports arriving after that are dropped.
    explicit ProgressForward(Engine::ObjectPtr<LoadMissingContentController> target) : target_(std::move(target)) {}
    void Report(float value) override {
        if (target_) {
            target_->Report(value);
        }
    }

private:
    Engine::ObjectPtr<LoadMissingContentController> target_;
};

} // namespace

LoadMissingContentController::LoadMissingContentController(std::shared_ptr<const MissingContentServices> services)
    : services_(std::move(services)) {
    if (!services_) {
        throw ArgumentNullException("services");
    }
}

// Only the services are shared with the copy. Its progress, loading flag, retry count and
// subscription start at their defaults, and it registers for itself in Start.
LoadMissingContentController::LoadMissingContentController(const LoadMissingContentController& other)
    : Behaviour(other), FloatProgress(other), services_(other.services_) {}

void LoadMissingContentController::Start() {
    Messenger::Register<BackToLobbyMessage, LoadMissingContentController>(
        *this, [](LoadMissingContentController& self, BackToLobbyMessage&) { self.AutoStartLoadNextFarmToCache(); });
    if (services_->FarmLoader) {
        // The handler captures an object pointer instead of `this`, so an event raised after the
        // controller is gone does nothing.
        Engine::ObjectPtr<LoadMissingContentController> self(this);
        loadCompleted_ =
            services_->FarmLoader->LoadFarmCompleted.Subscribe([self](const LoadFarmCompletedEventArgs& e) {
                if (self) {
                    self->OnLoadFarmCompleted(e);
                }
            });
    }
}

void LoadMissingContentController::OnDestroy() {
    Messenger::Unregister<BackToLobbyMessage>(*this);
    loadCompleted_.Dispose();
}

bool LoadMissingContentController::IsLocationLoadedById(const std::string& locationId) const {
    if (locationId.empty() || !services_->Content) {
        return false;
    }
    for (const auto& location : services_->Content->LocationsBehavioursList()) {
        if (location && location->Id() == locationId) {
            return true;
        }
    }
    return false;
}

// With no locations in the scene the answer is false, even for the decorations location, because
// that check comes first. The group of the last task wins over the farm's first location; if
// neither gives an id, the id stays empty and the lookup answers false.
bool LoadMissingContentController::IsCurrentLocationLoaded() const {
    const ContentController* content = services_->Content;
    if (!content || content->LocationsBehavioursList().empty()) {
        return false;
    }
    const std::string farm = services_->CurrentFarm ? services_->CurrentFarm() : std::string();
    std::string id;
    if (auto group = services_->LastTaskGroupForFarm ? services_->LastTaskGroupForFarm(farm) : std::nullopt) {
        id = *group;
    } else if (const auto first = content->GetFirstLocationOnTheFarm(farm)) {
        id = first->LocationId();
    }
    // Its tasks never wait for a download (the content controller agrees).
    if (id == ContentController::DecorationsLocation) {
        return true;
    }
    return IsLocationLoadedById(id);
}

void LoadMissingContentController::Report(float progress) {
    lastReportedProgress_ = progress;
    if (auto* popup = services_->Popup ? services_->Popup() : nullptr) {
        popup->Report(progress);
    }
}

// Passes the object pointer and the services by value into a static coroutine, so that the routine
// can resume and finish even if the controller is destroyed while it waits.
Task<> LoadMissingContentController::DownloadMissingContentAsync() {
    return Download(Engine::ObjectPtr<LoadMissingContentController>(this), services_);
}

Task<> LoadMissingContentController::Download(Engine::ObjectPtr<LoadMissingContentController> self,
                                              std::shared_ptr<const MissingContentServices> services) {
    Logging::ILogger* logger = services->Logger.get();
    IFarmController* farm = services->ActiveFarm ? services->ActiveFarm() : nullptr;
    if (!farm || !services->FarmLoader) {
        co_return;
    }
    const std::string farmType = services->ActiveFarmType ? services->ActiveFarmType() : std::string();
    if (self->loading_ || services->FarmLoader->IsBusy()) {
        if (logger) {
            logger->LogWarning("{Farm} load operation is pending", farmType);
        }
        co_return;
    }
    const double start = Engine::Time::RealtimeSinceStartup();
    // Set before the first co_await, so that a second call made while this one is suspended stops
    // at the pending check above.
    self->loading_ = true;
    auto timeout = std::make_shared<CancellationTokenSource>();
    // The delayed call shares ownership of the token source, so the source exists whenever the
    // timer fires.
    Engine::Coroutine limit =
        ComponentUtility::DelayedCall(*self, LoadTimeoutSeconds, [timeout] { timeout->Cancel(); });
    bool loaderBusy = false;
    try {
        const std::shared_ptr<IFarmLoadResult> current = farm->LoadResult();
        // Counted before the load: if the loader adds to this same result object, a count taken
        // afterwards would show no growth. With 2 locations before and 3 after, the scene is
        // updated; with 2 and 2 that step is skipped.
        const std::size_t before = current ? current->Locations().size() : 0;
        if (!current) {
            throw InvalidDataException("the active farm has no load result");
        }
        Task<std::shared_ptr<IFarmLoadResult>> load = services->FarmLoader->LoadAndInstantiateMissingContentAsync(
            current, std::make_shared<ProgressForward>(self), timeout->Token());
        const std::shared_ptr<IFarmLoadResult> result = co_await load;
        if (result && result->Locations().size() > before) {
            if (services->Content) {
                services->Content->SetLocations(&result->Locations());
            }
            if (services->Reinitialize) {
                services->Reinitialize(result);
            }
            // Asked again rather than reusing `farm`, since the active farm may have changed or
            // gone during the await.
            if (IFarmController* active = services->ActiveFarm ? services->ActiveFarm() : nullptr) {
                active->UpdateFarmOnNewLocationInstantiated(result);
            }
        }
        if (services->UpdateTasksButtonIndicator) {
            services->UpdateTasksButtonIndicator();
        }
    } catch (const InvalidOperationException& error) {
        if (logger) {
            logger->LogError("{Error}", error.Message());
        }
        // Keeps the popup and the failure message untouched below: this error ends the attempt
        // quietly, unlike the other exceptions, which go on to the outcome check.
        loaderBusy = true;
    } catch (const std::exception& error) {
        if (logger) {
            logger->LogError("{Error}", std::string(error.what()));
        }
    }
    // The controller may have been destroyed during the await, so its state is touched only if it
    // still exists. Stopping the timer keeps it from running on after the load has ended.
    if (self) {
        self->loading_ = false;
        if (limit) {
            self->StopCoroutine(limit);
        }
        self->lastReportedProgress_ = 0.0f;
    }
    if (!self || !self->IsActiveAndEnabled() || loaderBusy) {
        co_return;
    }
    // A load that threw still counts as good when the needed location is already there, and one
    // that returned normally counts as failed when it is not.
    const bool failed = !self->IsCurrentLocationLoaded();
    if (!services->Popup || !services->Popup()) {
        co_return;
    }
    const double elapsed = Engine::Time::RealtimeSinceStartup() - start;
    // Only a quick failure waits; a success hides the popup at once. For example, a failure after
    // 0.2504 s leaves 749.6 ms, cut to 749, so the wait is 0.749 s.
    if (failed && elapsed < 1.0 && services->RealTimeDelay) {
        // Whole milliseconds: the popup shows for at least a second.
        const double rest = std::floor((1.0 - elapsed) * 1000.0) / 1000.0;
        Task<> wait = services->RealTimeDelay(static_cast<float>(rest));
        co_await wait;
    }
    // Fetched anew because the popup may have been unloaded during the wait.
    if (IDownloadMissingContentPopup* popup = services->Popup ? services->Popup() : nullptr) {
        popup->HideCancelled();
    }
    if (!failed) {
        co_return;
    }
    // Without the reachability function the network counts as unreachable, so no analytics event
    // is sent and the message is asked for with false.
    const bool reachable = services->IsReachable && services->IsReachable();
    if (reachable && services->Analytics) {
        services->Analytics->LogEvent("poor_connection", {});
    }
    if (services->ShowLoadFailed) {
        services->ShowLoadFailed(reachable);
    }
}

void LoadMissingContentController::OnLoadFarmCompleted(const LoadFarmCompletedEventArgs&) {
    if (IsCurrentLocationLoaded()) {
        // Back to -1, so that the next failure counts as 0 and starts again from the shortest
        // delay.
        retries_ = -1;
        return;
    }
    ++retries_;
    // Counts 0 to 9 pass, which makes ten failures in a row; from the eleventh on the method stops
    // here until the count is reset.
    if (retries_ > MaxRetries - 1) {
        return;
    }
    // The delay grows by powers of 1.75: count 0 gives 1 s, count 1 gives 1.75 s, count 2 gives
    // 3.0625 s.
    const float delay = std::pow(LocationLoadRetryDelay, static_cast<float>(retries_));
    if (services_->Logger) {
        std::ostringstream text;
        text << delay;
        services_->Logger->LogInformation("Current location was not loaded, retry in {Delay}", text.str());
    }
    Engine::ObjectPtr<LoadMissingContentController> self(this);
    if (IsActiveAndEnabled()) {
        ComponentUtility::DelayedCall(*this, delay, [self] {
            if (self) {
                self->AutoStartDownloadMissingContent();
            }
        });
    }
}

// Takes the farms in the order of the data set and starts at most one background load per call,
// which nobody awaits. When each farm is current, completed or null, nothing starts.
void LoadMissingContentController::AutoStartLoadNextFarmToCache() {
    if (!services_->Farms || !services_->BackgroundLoader) {
        return;
    }
    const std::string current = services_->CurrentFarm ? services_->CurrentFarm() : std::string();
    for (const auto& farm : services_->Farms->Farms()) {
        if (!farm || farm->FarmStringType() == current ||
            (services_->IsFarmCompleted && services_->IsFarmCompleted(farm->FarmStringType()))) {
            continue;
        }
        Forget(services_->BackgroundLoader->LoadFarmInBackgroundAsync(farm->FarmStringType(), {}));
        return;
    }
}

// The start value travels inside the popup's in-data, where the popup can read it when it opens.
DownloadMissingContentPopupAction::DownloadMissingContentPopupAction(float startProgress,
                                                                     std::shared_ptr<Placement> placement,
                                                                     FunnelPtr funnel)
    : PopupAction(Popups::PopupID::missing_content_download_popup,
                  std::make_shared<DownloadMissingContentPopupInData>(startProgress), std::move(placement),
                  std::move(funnel), false) {}

} // namespace Corvella::Tillora
