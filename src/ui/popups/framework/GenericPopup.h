#pragma once

// GenericPopup<TInData, TOutData>: a popup typed by the data it is shown with and the data it hides with.
// The manager's untyped entries check the types: a DummyPopupData in-data stands for "no in-data"; any
// other in-data of the wrong type is a programming error that is logged, and the request's callbacks then
// run as cancelled so that nobody waits for a popup that never shows. Out-data of the wrong type is
// logged and the popup stays shown.

#include "ui/popups/framework/APopup.h"

#include "framework/common/TypeNames.h"
#include "framework/core/Task.h"
#include "framework/core/TaskCompletionSource.h"
#include "platform/engine/Debug.h"

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Corvella::Popups {

template <typename TInData, typename TOutData> class GenericPopup : public APopup {
    static_assert(std::is_base_of_v<IPopupData, TInData> && std::is_base_of_v<IPopupData, TOutData>,
                  "popup data types are IPopupData classes");
    static_assert(!std::is_same_v<TInData, IPopupData> && !std::is_same_v<TOutData, IPopupData>,
                  "a generic popup names its concrete data types");

public:
    using InData = TInData;
    using OutData = TOutData;

    const std::shared_ptr<TInData>& Data() const noexcept { return data_; }
    const PopupEventDataPtr& EventData() const noexcept { return eventData_; }
    // Raised at the end of every show that started showing, and at the end of every hide.
    Event<>& Presented() noexcept { return presented_; }
    Event<>& Dismissed() noexcept { return dismissed_; }

    using APopup::Hide;
    using APopup::Show;

    bool Show(PopupDataPtr inData, PopupClosed popupClosed, PopupCloseCompleted popupClosedCompleted,
              PopupShowing onPopupShowing, std::shared_ptr<ICompletionAware> completionAware,
              PopupEventDataPtr eventData) override {
        std::shared_ptr<TInData> typed;
        if (inData && dynamic_cast<const DummyPopupData*>(inData.get()) == nullptr) {
            typed = std::dynamic_pointer_cast<TInData>(inData);
            if (!typed) {
                Engine::Debug::LogError("<color=red><b>[GENERIC POPUP SHOW]</b></color> in data for popup " +
                                            GetGameObject()->Name() + " is not type of " + TypeName<TInData>() + "!!!",
                                        this);
                RunCancelledCallbacks(popupClosed, popupClosedCompleted, this, inData);
                return false;
            }
        }
        Show(std::move(typed), std::move(popupClosed), std::move(popupClosedCompleted), std::move(onPopupShowing),
             std::move(completionAware), std::move(eventData));
        return true;
    }

    // The typed show. A show while showing only replaces the callbacks and the in-data; a show while hiding
    // shows the popup again.
    virtual void Show(std::shared_ptr<TInData> inData, PopupClosed popupClosed,
                      PopupCloseCompleted popupClosedCompleted, PopupShowing onPopupShowing,
                      std::shared_ptr<ICompletionAware> completionAware, PopupEventDataPtr eventData) {
        const bool starts = BeginShow(std::move(popupClosed), std::move(popupClosedCompleted));
        data_ = inData;
        if (!starts) {
            return;
        }
        // A show that comes while a hide still runs ends that hide (its end then leaves the shown popup alone).
        SetIsInProcessOfHiding(false);
        StartShowing();
        OnShowing(inData, completionAware);
        if (eventData) {
            eventData_ = eventData;
            TrackOpenCloseEvent(eventData_, true);
        }
        if (onPopupShowing) {
            onPopupShowing(this, inData);
        }
        presented_.Raise();
    }

    void Hide(bool cancelled, PopupDataPtr outData, PopupCloseCompleted customCloseCompleted) override {
        std::shared_ptr<TOutData> typed;
        if (outData) {
            typed = std::dynamic_pointer_cast<TOutData>(outData);
            if (!typed) {
                Engine::Debug::LogWarning("<color=red><b>[GENERIC POPUP HIDE]</b></color> out data for popup " +
                                              GetGameObject()->Name() + " is not type of " + TypeName<TOutData>() +
                                              "!!!",
                                          this);
                return;
            }
        }
        Hide(cancelled, std::move(typed), std::move(customCloseCompleted));
    }

    // The typed hide; only a showing popup hides. Dismissed is raised last in every case, also when a step
    // fails (the failure then goes on to the caller).
    virtual void Hide(bool cancelled, std::shared_ptr<TOutData> outData, PopupCloseCompleted customCloseCompleted) {
        Engine::GameObject* go = GetGameObject();
        if (!IsAlive() || go == nullptr || !go->IsAlive()) {
            return;
        }
        // A hide asked for while the last one still runs (the popup no longer showing, its object not yet
        // deactivated) changes nothing: the popup stays hiding until that hide's animation ends.
        const bool hideRunning = IsInProcessOfHiding() && go->ActiveSelf();
        SetIsInProcessOfHiding(true);
        try {
            if (!IsShowing()) {
                SetIsInProcessOfHiding(hideRunning);
            } else {
                completionOutData_ = outData;
                BeginHide(cancelled, outData, std::move(customCloseCompleted));
                StartHideAnimation(data_, outData);
                OnHiding();
                if (eventData_) {
                    TrackOpenCloseEvent(eventData_, false);
                }
            }
        } catch (...) {
            dismissed_.Raise();
            throw;
        }
        dismissed_.Raise();
    }

    // Shows the popup (not through the manager) and ends when it starts hiding: cancelled for a cancelled
    // hide, otherwise with its out-data (empty when there was none).
    Task<std::shared_ptr<TOutData>> ShowAsync(std::shared_ptr<TInData> inData) {
        TaskCompletionSource<std::shared_ptr<TOutData>> source;
        Show(
            std::move(inData),
            [source](bool cancelled, PopupDataPtr outData) {
                if (cancelled) {
                    source.TrySetCanceled();
                } else {
                    source.TrySetResult(std::dynamic_pointer_cast<TOutData>(outData));
                }
            },
            nullptr, nullptr, nullptr, nullptr);
        return source.Task();
    }
    // Hides and answers at once (it does not wait for the hide animation).
    Task<> HideAsync(bool cancelled, std::shared_ptr<TOutData> outData) {
        Hide(cancelled, std::move(outData), PopupCloseCompleted());
        return Task<>::CompletedTask();
    }

    void TrackOpenCloseEvent(const PopupEventDataPtr& eventData, bool isOpenEvent) const {
        if (eventData) {
            TrackEvent(*eventData, isOpenEvent);
        }
    }

    void DoMoveFromTopAnimReverseCompleted() override { ReverseCompleted(); }
    void DoMoveFromSideAnimReverseCompleted() override { ReverseCompleted(); }

protected:
    GenericPopup() = default;
    // A copy has the settings and no data.
    GenericPopup(const GenericPopup& other) : APopup(other) {}

    // The close-completed callback normally runs here, when the end of the hide deactivates the popup.
    void OnDisable() override {
        APopup::OnDisable();
        InvokeCompletionCallback(data_, completionOutData_);
    }

    // Subclasses fill their views here and call the base, which logs, keeps the completion object and
    // plays the opening sound.
    virtual void OnShowing(std::shared_ptr<TInData> inData, std::shared_ptr<ICompletionAware> completionAware) {
        (void)inData;
        ShowingStep(completionAware);
    }

    const std::shared_ptr<TOutData>& CompletionOutData() const noexcept { return completionOutData_; }

private:
    template <typename T> static std::string TypeName() { return TypeNames::ShortName(typeid(T)); }

    void ReverseCompleted() {
        DeActivate();
        RestoreContainer();
        InvokeCompletionCallback(data_, completionOutData_);
        CompleteHide(data_, completionOutData_);
    }

    std::shared_ptr<TInData> data_;
    std::shared_ptr<TOutData> completionOutData_;
    PopupEventDataPtr eventData_;
    Event<> presented_;
    Event<> dismissed_;
};

// A popup with no in-data or out-data of its own.
class DummyPopup : public GenericPopup<DummyPopupData, DummyPopupData> {
public:
    DummyPopup() = default;
    DummyPopup(const DummyPopup& other) = default;
};

} // namespace Corvella::Popups
