/*
 * Fills the popup's two options and hides the popup when the farm is chosen. OnShowing subscribes
 * to the view and calls Setup; the room option is filled straight away, the farm option after the
 * transition icons arrive. A farm click travels from the second button's event through the view's
 * OnFarmSelected to the popup's Hide. The view needs its services before the popup is shown, as
 * neither option is set up without them.
 */
#include "tasks/seasonal/SeasonalOptionsScreenPopup.h"

#include "platform/engine/Debug.h"

#include "framework/core/TaskUtilities.h"

namespace Corvella::Tillora {

// The event, the loaded icons and the cancellation source are not shared, so destroying one view
// does not cancel the load of its copy.
SeasonalOptionsScreenPopupView::SeasonalOptionsScreenPopupView(const SeasonalOptionsScreenPopupView& other)
    : Behaviour(other), _button1(other._button1), _button2(other._button2), services_(other.services_) {}

void SeasonalOptionsScreenPopupView::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _button1.Reset(map.Remap(_button1.Get()));
    _button2.Reset(map.Remap(_button2.Get()));
}

// Each button keeps its own pointer to the services, so a change has to go through here to reach
// all three objects.
void SeasonalOptionsScreenPopupView::SetServices(std::shared_ptr<const SeasonalServices> services) {
    services_ = std::move(services);
    for (SeasonalOptionsScreenPopupButtonView* button : {_button1.Get(), _button2.Get()}) {
        if (button != nullptr) {
            button->SetServices(services_);
        }
    }
}

void SeasonalOptionsScreenPopupView::Awake() {
    // Only the second button is watched, because it is the one set up with the current farm. The
    // room button handles its click by itself.
    if (SeasonalOptionsScreenPopupButtonView* button = _button2.Get()) {
        const Engine::ObjectPtr<SeasonalOptionsScreenPopupView> self(this);
        currentFarmSelected_ = button->OnCurrentFarmSelected.Subscribe([self] {
            if (SeasonalOptionsScreenPopupView* view = self.Get()) {
                view->OnFarmSelected.Raise();
            }
        });
    }
}

void SeasonalOptionsScreenPopupView::OnDestroy() {
    currentFarmSelected_.Dispose();
    destroyed_.Cancel();
    _farmsTransitionData.reset();
}

// Writes room only when it returns true; on false the caller's value is untouched.
bool SeasonalOptionsScreenPopupView::TryGetActiveAndValidSeasonal(SeasonalRoomPtr& room) const {
    const auto feature = services_ ? services_->FeatureOrNull() : nullptr;
    if (!feature || !feature->IsInitializedAndEnabled()) {
        return false;
    }
    SeasonalRoomPtr active = feature->ActiveSeasonalRoom();
    // services_ needs no check here: a null one would have left feature null and ended the call
    // above.
    if (!active || !active->IsActive() || services_->IsFarmCompleted(active->FarmId())) {
        return false;
    }
    room = std::move(active);
    return true;
}

// The logger is captured by value, so a failure can still be reported after the view is destroyed.
void SeasonalOptionsScreenPopupView::Setup() {
    const auto logger = services_ ? services_->Lobby.Logger : nullptr;
    Forget(SetupAsync(), [logger](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            if (logger) {
                logger->LogError("The seasonal options could not be set up: {0}", std::string(e.what()));
            }
        }
    });
}

// A plain function and not a coroutine: the room option is filled and shown before it returns,
// without waiting for the icons.
Task<> SeasonalOptionsScreenPopupView::SetupAsync() {
    SeasonalRoomPtr room;
    if (TryGetActiveAndValidSeasonal(room) && _button1) {
        _button1->SetupSeasonal(room);
        _button1->ShowView();
    }
    const Engine::ObjectPtr<SeasonalOptionsScreenPopupView> self(this);
    return LoadIconsThenSetupFarm(self, services_, destroyed_.Token());
}

// Not a member: the view may be gone when the icons arrive.
Task<> SeasonalOptionsScreenPopupView::LoadIconsThenSetupFarm(Engine::ObjectPtr<SeasonalOptionsScreenPopupView> self,
                                                              std::shared_ptr<const SeasonalServices> services,
                                                              CancellationToken token) {
    if (!services || !services->FarmTransitionIcons) {
        co_return;
    }
    std::shared_ptr<const FarmTransitionIconsDataSet_SO> icons;
    try {
        icons = co_await services->FarmTransitionIcons(token);
    } catch (...) {
        // Any failure leaves the map unset: the current-farm option stays hidden.
        co_return;
    }
    // The view may have been destroyed during the wait, so it is looked up only now. The arguments
    // are taken by value because the coroutine must own them across that wait.
    SeasonalOptionsScreenPopupView* view = self.Get();
    if (view == nullptr || !icons) {
        co_return;
    }
    view->_farmsTransitionData = icons;
    view->farmsTransitionIconsMap = icons->GetFarmTransitionIcons();
    const FarmDataPtr active = services->Lobby.Farms.ActiveFarmData ? services->Lobby.Farms.ActiveFarmData() : nullptr;
    if (!active || !view->_button2) {
        co_return;
    }
    // A farm with no entry leaves this empty. The button then keeps its present image but still
    // gets its title and is shown.
    std::optional<FarmTransitionImage> icon;
    if (auto found = view->farmsTransitionIconsMap->find(active->FarmStringType());
        found != view->farmsTransitionIconsMap->end()) {
        icon = found->second;
    }
    view->_button2->SetupCurrentFarm(active, icon);
    view->_button2->ShowView();
}

void SeasonalOptionsScreenPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _view.Reset(map.Remap(_view.Get()));
}

void SeasonalOptionsScreenPopup::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                                           std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, std::move(completionAware));
    SeasonalOptionsScreenPopupView* view = _view.Get();
    if (view == nullptr) {
        // The base has already run its showing step, so only the options are skipped.
        Engine::Debug::LogError("Seasonal New Screen Popup view is NULL", this);
        return;
    }
    const Engine::ObjectPtr<SeasonalOptionsScreenPopup> self(this);
    // Subscribed before Setup, so the handler is in place by the time the farm option can be
    // shown.
    farmSelected_ = view->OnFarmSelected.Subscribe([self] {
        if (SeasonalOptionsScreenPopup* popup = self.Get()) {
            popup->Hide(false);
        }
    });
    view->Setup();
}

void SeasonalOptionsScreenPopup::OnHiding() {
    // OnShowing subscribes each time, so the old subscription is dropped here to keep one handler
    // per showing.
    farmSelected_.Dispose();
    GenericPopup::OnHiding();
}

} // namespace Corvella::Tillora
