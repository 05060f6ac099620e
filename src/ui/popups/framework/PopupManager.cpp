/*
 * Turns requests for a popup id into a popup on screen, and keeps the stack of shown popups, last
 * shown on top. A show runs from Show through GetCreatePopupById and CreatePopup to
 * OnPopupAvailable, which pushes the popup and calls its own Show. An entry already built makes
 * that trip inside the call, while an addressable one not yet built waits for OnTemplateLoaded to
 * build it hidden from its layout. Hiding takes the popup off the stack through OnPopupHiding, and
 * the release methods later give back instance and template. Work that outlasts a call carries the
 * id, not the entry, and looks it up again.
 */
#include "ui/popups/framework/PopupManager.h"

#include "ui/popups/framework/MessagePopup.h"
#include "ui/popups/framework/PopupHolder.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupStacking.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/engine/Debug.h"

#include <algorithm>
#include <utility>

namespace Corvella::Popups {

using Engine::Debug;
using Engine::ObjectPtr;

namespace {

std::string IdText(PopupID id) {
    return PopupIDs::ToString(id);
}

// Text that is no popup id becomes none, so the string overloads built on this go on as the id
// overloads do for none: normally an unknown id that is logged there.
PopupID ParseOrNone(std::string_view id) {
    return PopupIDs::Parse(id).value_or(PopupID::none);
}

// Header and Message stay unset: ShowMessagePopup fills them only into event data it creates
// itself.
PopupEventDataPtr MessageEvent(std::string triggerPlace) {
    auto data = std::make_shared<PopupEventData>();
    data->Name = "message";
    data->IsInapp = false;
    data->TriggerPlace = std::move(triggerPlace);
    return data;
}

} // namespace

// --- entries ----------------------------------------------------------------------------------------------

bool PopupInfo::IsActive() const {
    // May be null; the dereference below is reached only after HasInstance() has said yes. A popup
    // that has begun to hide counts as inactive even while its object is still active in the
    // scene.
    APopup* shown = popup.Get();
    return HasInstance() && shown->GetGameObject()->ActiveInHierarchy() && !shown->IsInProcessOfHiding();
}

// True when the mode has no bit outside preserveOn. With preserveOn 0b011, mode 0b001 leaves 0 and
// is kept, while 0b101 leaves 0b100 and is not. A mode of 0 is kept by every entry.
bool PopupInfo::KeepsMode(GameMode mode) const noexcept {
    return (static_cast<std::int32_t>(mode) & ~static_cast<std::int32_t>(preserveOn)) == 0;
}

// --- life -------------------------------------------------------------------------------------------------

PopupManager::PopupManager() : layoutLoader_(PopupLayouts::DefaultLoader()) {}

PopupManager::~PopupManager() = default;

// One event for the whole process, made on first use and shared by all managers, so listeners can
// subscribe before a manager exists. It is raised once a popup has accepted its show.
Event<PopupID>& PopupManager::PopUpShowEvent() {
    static Event<PopupID> event;
    return event;
}

// Raised from OnPopupHiding, and only for a popup that was found on the stack.
Event<PopupID>& PopupManager::PopUpClosed() {
    static Event<PopupID> event;
    return event;
}

// Ends the subscriptions first, so a load that finishes later no longer calls back, then gives
// back the handles, including those of loads still running.
void PopupManager::OnDestroy() {
    for (PopupInfo& entry : popupInfos) {
        entry.loadSubscription.Dispose();
        entry.isCreating = false;
        ReleaseHandle(entry);
    }
}

// Does its work once, until Reinit clears the flag. It covers popups the entries already hold;
// those built from templates later are initialized in OnTemplateLoaded. The stack is emptied
// without hiding anything.
void PopupManager::Init() {
    if (isInited_) {
        return;
    }
    activePopups_.clear();
    for (PopupInfo& entry : popupInfos) {
        if (APopup* popup = entry.popup.Get()) {
            popup->Initialize(entry.popupId);
        }
    }
    isInited_ = true;
}

// The flag has to be cleared before Init, which would otherwise return at once. Built instances
// stay: their template assets are released, and Init then initializes the popups again and empties
// the stack.
void PopupManager::Reinit() {
    isInited_ = false;
    Engine::AddressableAssets* assets = Assets();
    for (PopupInfo& entry : popupInfos) {
        if (entry.popup && entry.IsAddressable() && entry.popupRef.LoadedAsset()) {
            if (assets != nullptr) {
                assets->ReleaseAsset(entry.popupRef.LoadedAsset());
            }
            entry.popupRef.SetLoadedAsset(nullptr);
        }
    }
    Init();
}

// --- lookup -----------------------------------------------------------------------------------------------

void PopupManager::RefreshDictionary() {
    // popupDict_ maps an id to its index in popupInfos and is checked on every lookup, so edits to
    // the list need no notice. Equal sizes with every pair matching prove it complete, because the
    // ids in the map are distinct.
    if (popupDict_.size() == popupInfos.size()) {
        const bool current = std::all_of(popupDict_.begin(), popupDict_.end(), [this](const auto& item) {
            return item.second < popupInfos.size() && popupInfos[item.second].popupId == item.first;
        });
        if (current) {
            return;
        }
    }
    popupDict_.clear();
    for (std::size_t i = 0; i < popupInfos.size(); ++i) {
        // The first entry with an id wins. Ids a, b, a give a→0 and b→1; the map then has two
        // items against three entries, so a list with duplicates is rebuilt on each lookup.
        popupDict_.try_emplace(popupInfos[i].popupId, i);
    }
}

// The pointer leads into popupInfos and lasts no longer than the list keeps its layout. Code that
// has run callbacks in between should ask again by id, as CreatePopup and OnTemplateLoaded do.
PopupInfo* PopupManager::Entry(PopupID id) {
    RefreshDictionary();
    const auto it = popupDict_.find(id);
    return it == popupDict_.end() ? nullptr : &popupInfos[it->second];
}

// The environment's own asset system goes before the engine-wide one. The result is null when
// neither is there, so callers must check it.
Engine::AddressableAssets* PopupManager::Assets() const {
    if (Engine::AddressableAssets* assets = PopupEnvironment::Current().addressables) {
        return assets;
    }
    return Engine::EngineAssets::IsInstalled() ? &Engine::EngineAssets::Addressables() : nullptr;
}

void PopupManager::LogErrorEvent(std::int32_t code, const std::string& message) const {
    if (const auto& events = PopupEnvironment::Current().errorEvents) {
        events->LogErrorEvent(code, message);
    }
}

// True means the entry exists and nothing threw, not that a popup came out: the result of
// CreatePopup is dropped, and failures there reach the caller as a null popup in `loaded`. For an
// unknown id `loaded` is not called, so the return value is the only sign.
bool PopupManager::GetCreatePopupById(const PopupLoadData& request, PopUpLoadedEventHandler loaded) {
    try {
        PopupInfo* entry = Entry(request.id);
        if (entry == nullptr) {
            Debug::LogError("GetCreatePopupById : No such popup " + IdText(request.id), this);
            return false;
        }
        CreatePopup(*entry, request, std::move(loaded));
        return true;
    } catch (...) {
        // Exceptions from `loaded` also end here when the popup was already built, since the
        // handler then runs inside CreatePopup.
        Debug::LogException(std::current_exception(), this);
        PopupEnvironment::Current().StopLoadingCircle();
        return false;
    }
}

// A request made while the entry is loading is turned down and its handler is not called. Show
// tests IsCreating beforehand for that reason.
bool PopupManager::CreatePopup(PopupInfo& entry, const PopupLoadData& request, PopUpLoadedEventHandler loaded) {
    if (entry.isCreating) {
        return false;
    }
    // HidePopupByID may have set these while nothing was loading. Clearing them here makes only a
    // hide requested during this load count.
    entry.hideAfterLoad = false;
    entry.cancelledAfterLoad = false;
    // Already built: the handler runs before this method returns.
    if (APopup* popup = entry.popup.Get()) {
        if (loaded) {
            loaded(popup, request);
        }
        return true;
    }
    // Neither an instance nor an address to load from. The handler still gets its null popup,
    // which for a show ends in the cancelled callbacks.
    if (!entry.IsAddressable()) {
        PopupEnvironment::Current().StopLoadingCircle();
        if (loaded) {
            loaded(nullptr, request);
        }
        return false;
    }
    // A valid handle without a popup is left over from an earlier load, for instance when the
    // popup was destroyed from elsewhere. Overwriting it would lose the handle that ReleaseHandle
    // needs, so the request is refused until it has been released.
    if (entry.loadHandle.IsValid()) {
        Debug::LogWarning("Popup " + IdText(entry.popupId) + " has not been released properly.", this);
        if (loaded) {
            loaded(nullptr, request);
        }
        return false;
    }
    // Set before the load starts, because completion can come inside the subscription below and
    // OnTemplateLoaded must be able to clear it for good.
    entry.isCreating = true;
    Debug::Log("Initializing : " + IdText(entry.popupId), this);
    // Copied now: `entry` may no longer refer to this popup once callbacks have run, so everything
    // after the load starts goes by id.
    const PopupID id = entry.popupId;
    try {
        Engine::AddressableAssets* assets = Assets();
        if (assets == nullptr) {
            throw InvalidOperationException("There is no addressable asset system to load popup templates from.");
        }
        entry.loadHandle = assets->LoadAssetAsync<Engine::DataAsset>(entry.popupRef.RuntimeKey());
        ObjectPtr<PopupManager> self(this);
        // Held as an ObjectPtr so that a container destroyed during the load shows up as null in
        // OnTemplateLoaded instead of as a stale address.
        ObjectPtr<Engine::GameObject> parent = popupContainer;
        // A load that ends at once (an unknown key) finishes the request inside this call.
        auto handle = entry.loadHandle;
        // The manager may be gone when the load ends; self is then null and the result is ignored.
        EventSubscription subscription = handle.Completed([self, id, request, loaded, parent](const auto&) {
            if (PopupManager* manager = self.Get()) {
                manager->OnTemplateLoaded(id, request, loaded, parent);
            }
        });
        // If the load has already finished, isCreating is false again and OnTemplateLoaded has
        // disposed what it found. Storing the subscription then would leave a finished one in the
        // entry.
        if (PopupInfo* current = Entry(id); current != nullptr && current->isCreating) {
            current->loadSubscription = std::move(subscription);
        }
    } catch (...) {
        Debug::LogException(std::current_exception(), this);
        // Undoes the start: without clearing the flag every later request would be refused as
        // still loading, and without releasing the handle as not properly released.
        if (PopupInfo* current = Entry(id)) {
            current->isCreating = false;
            ReleaseHandle(*current);
        }
        if (loaded) {
            loaded(nullptr, request);
        }
    }
    // Also reached after a failure, which has been reported through loaded(nullptr) by then.
    return true;
}

// Works in three steps: build the popup, bring the entry to a finished or an empty state, then
// answer the handler. The handler comes last so that it can issue new requests for the same id.
void PopupManager::OnTemplateLoaded(PopupID id, const PopupLoadData& request, const PopUpLoadedEventHandler& loaded,
                                    const ObjectPtr<Engine::GameObject>& parent) {
    PopupInfo* entry = Entry(id);
    if (entry == nullptr) {
        return;
    }
    APopup* popup = nullptr;
    try {
        // A null result is how a failed load shows itself; the handle may or may not carry an
        // exception to explain it.
        std::shared_ptr<const Engine::DataAsset> layout = entry->loadHandle.Result();
        if (!layout) {
            const std::exception_ptr failure = entry->loadHandle.OperationException();
            Debug::LogError("Addressable popup <color=yellow><b>" + IdText(id) + "</b></color> not found.    " +
                                (failure ? ExceptionMessage(failure) : std::string()),
                            this);
            LogErrorEvent(11, IdText(id));
        } else if (!parent) {
            Debug::LogWarning(
                "Addressable popup <color=yellow><b>" + IdText(id) + "</b></color> parent is destroyed or null.", this);
            LogErrorEvent(12, IdText(id));
        } else {
            entry->popupRef.SetLoadedAsset(layout);
            // Build throws an InvalidDataException for a layout with a bad member or path. The
            // catch below turns that into a null popup, and the clean-up after it releases the
            // template.
            Engine::GameObject* instance = layoutLoader_ ? layoutLoader_->Build(layout->Data(), parent.Get()) : nullptr;
            if (instance == nullptr) {
                Debug::LogError("POPUPLOAD FAILED - instantiate failed : " + IdText(id), this);
            } else {
                // Recorded before the popup is looked for, so that the clean-up can destroy an
                // instance that turns out to have none.
                entry->popInstance.Reset(instance);
                popup = instance->GetComponent<APopup>();
                // The popup need not sit on the root: a layout can have a PopupHolder there that
                // points to a popup deeper in the tree.
                if (popup == nullptr) {
                    if (auto* holder = instance->GetComponent<Lexiweave::PopupHolder>()) {
                        popup = holder->Popup();
                    }
                }
                if (popup != nullptr) {
                    // Built hidden: the popup's object waits for its show; the rest of the instance stays as
                    // laid out.
                    if (popup->GetGameObject() != instance) {
                        instance->SetActive(true);
                    }
                    popup->GetGameObject()->SetActive(false);
                    entry->popup.Reset(popup);
                    popup->Initialize(id);
                    // Carries out a hide that HidePopupByID noted during the load. The handler is
                    // still answered afterwards; if the popup is then in the process of hiding,
                    // OnPopupAvailable refuses the show.
                    if (entry->hideAfterLoad) {
                        popup->Hide(entry->cancelledAfterLoad);
                    }
                } else {
                    Debug::LogError("POPUPLOAD FAILED - component Popup not found : " + IdText(id), this);
                }
            }
        }
    } catch (...) {
        Debug::LogException(std::current_exception(), this);
        popup = nullptr;
    }
    PopupEnvironment::Current().StopLoadingCircle();
    // Looked up again because Initialize and Hide have run popup code since the first lookup.
    if (PopupInfo* current = Entry(id)) {
        current->isCreating = false;
        current->loadSubscription.Dispose();
        // The second test catches a popup that was destroyed or released while it was being
        // initialized or hidden. The local pointer would still look valid, so it is set to null
        // before the handler sees it.
        if (popup == nullptr || !current->popup) {
            // A failed load leaves nothing behind, so that the next request loads again.
            popup = nullptr;
            current->popup.Reset();
            if (Engine::GameObject* instance = current->popInstance.Get()) {
                Engine::Object::Destroy(instance);
            }
            current->popInstance.Reset();
            ReleaseHandle(*current);
        }
    }
    if (!loaded) {
        return;
    }
    try {
        loaded(popup, request);
    } catch (...) {
        // Nobody is left to answer: the failure is logged and the waiting caller released.
        Debug::LogException(std::current_exception(), this);
        PopupEnvironment::Current().StopLoadingCircle();
        APopup::RunCancelledCallbacks(request.popupClosed, request.popupClosedCompleted, popup, request.inData);
    }
}

// --- showing ----------------------------------------------------------------------------------------------

bool PopupManager::Show(PopupID id, PopupDataPtr inData, PopupClosed popupClosed,
                        PopupCloseCompleted popupClosedCompleted, PopupShowing onPopupShowing,
                        std::shared_ptr<ICompletionAware> completionAware, PopupEventDataPtr eventData) {
    // Same as the overload below with alowClosure set to true.
    return Show(id, std::move(inData), std::move(popupClosed), std::move(popupClosedCompleted),
                std::move(onPopupShowing), std::move(completionAware), true, std::move(eventData));
}

// False means the request was dropped or failed at once. True only means it was taken up: a later
// refusal is told through the cancelled callbacks, so callers that wait for an answer need both.
bool PopupManager::Show(PopupID id, PopupDataPtr inData, PopupClosed popupClosed,
                        PopupCloseCompleted popupClosedCompleted, PopupShowing onPopupShowing,
                        std::shared_ptr<ICompletionAware> completionAware, bool alowClosure,
                        PopupEventDataPtr eventData) {
    // The request is dropped, not queued, and its callbacks are not run.
    if (IsCreating(id)) {
        Debug::LogWarning("The popup with id is being loaded " + IdText(id), this);
        return false;
    }
    // Played as soon as the show is requested, before it is known whether the popup can be loaded
    // or shown.
    if (id == PopupID::not_enough_coins) {
        PopupEnvironment::Current().PlaySound(Audio::AudioIndex::negative_sound);
    }
    PopupLoadData request;
    request.id = id;
    request.inData = std::move(inData);
    request.popupClosed = std::move(popupClosed);
    request.popupClosedCompleted = std::move(popupClosedCompleted);
    request.onPopupShowing = std::move(onPopupShowing);
    request.completionAware = std::move(completionAware);
    request.popupEventData = std::move(eventData);
    request.alowClosure = alowClosure;
    ObjectPtr<PopupManager> self(this);
    return GetCreatePopupById(request, [self](APopup* popup, const PopupLoadData& loaded) {
        if (PopupManager* manager = self.Get()) {
            manager->OnPopupAvailable(popup, loaded);
        }
    });
}

// Unlike the longer string overload, this one returns false for an unknown text without logging
// and without trying the id none.
bool PopupManager::Show(std::string_view id) {
    const auto parsed = PopupIDs::Parse(id);
    return parsed && Show(*parsed);
}

bool PopupManager::Show(std::string_view id, PopupDataPtr inData, PopupClosed popupClosed,
                        PopupCloseCompleted popupClosedCompleted, PopupShowing onPopupShowing,
                        std::shared_ptr<ICompletionAware> completionAware, PopupEventDataPtr eventData) {
    return Show(ParseOrNone(id), std::move(inData), std::move(popupClosed), std::move(popupClosedCompleted),
                std::move(onPopupShowing), std::move(completionAware), std::move(eventData));
}

// Last step of a show, with the popup built or null. The request is either refused, which runs its
// cancelled callbacks, or pushed on the stack and handed to the popup.
void PopupManager::OnPopupAvailable(APopup* popup, const PopupLoadData& request) {
    const PopupServices& services = PopupEnvironment::Current();
    services.StopLoadingCircle();
    const auto refuse = [&request](APopup* refused) {
        APopup::RunCancelledCallbacks(request.popupClosed, request.popupClosedCompleted, refused, request.inData);
    };
    if (popup == nullptr) {
        Debug::LogError("[PopupController] Popup with id " + IdText(request.id) + " does not exist", this);
        refuse(nullptr);
        return;
    }
    // Tested here as well as in ShowStore, since the store can be requested directly through Show
    // and the connection can drop while the template loads. The message popup takes the store's
    // place and the store request ends as cancelled.
    if (request.id == PopupID::store) {
        if (!services.IsInternetReachable()) {
            ShowMessagePopup(
                services.Localized("message.popup_bad.internet.title", "No Internet connection"),
                services.Localized("message.popup_bad.internet.text", "In order to purchase connect to the Internet."),
                "Ok", 0, nullptr, MessageEvent("OnShowStore::PopupLoaded_StoreNoInternet"));
            refuse(popup);
            return;
        }
        if (!services.purchasing || !services.purchasing->IsInitialized()) {
            ShowMessagePopup(services.Localized("message.popup.slow_connection", "Slow connection"),
                             services.Localized("message.popup.store_not_init",
                                                "Store is not initialized yet. Please try again a bit later."),
                             "Ok", 0, nullptr, MessageEvent("OnShowStore::PopupLoaded_StoreNotInited"));
            refuse(popup);
            return;
        }
    }
    // Compared by object, not by id. Without showOnce the same popup may be on the stack more than
    // once, which is why removals search from the top.
    const bool onStack = std::any_of(activePopups_.begin(), activePopups_.end(),
                                     [popup](const ObjectPtr<APopup>& entry) { return entry.Get() == popup; });
    if (popup->showOnce && onStack) {
        Debug::LogWarning("Trying to show popup more than once : " + IdText(request.id), this);
        refuse(popup);
    } else if (popup->IsInProcessOfHiding()) {
        Debug::LogWarning("Trying to show popup more than once HIDING IS ON: " + IdText(request.id), this);
        refuse(popup);
    } else {
        // Pushed before the popup's Show, so that code running inside it already finds this popup
        // on the stack. The price is that takeBack must remove the entry when the show fails.
        AddActivePopup(*popup);
        ObjectPtr<APopup> shown(popup);
        const auto takeBack = [this, &shown] {
            const auto it = std::find_if(activePopups_.rbegin(), activePopups_.rend(),
                                         [&shown](const ObjectPtr<APopup>& entry) { return entry == shown; });
            if (it != activePopups_.rend()) {
                // Turns the reverse iterator into a forward one to the same element. For a stack
                // A, B, A the search stops at index 2; it.base() would be the end, and
                // std::next(it).base() is index 2.
                activePopups_.erase(std::next(it).base());
            }
        };
        bool accepted = false;
        try {
            accepted = popup->Show(request.inData, request.popupClosed, request.popupClosedCompleted,
                                   request.onPopupShowing, request.completionAware, request.popupEventData);
        } catch (...) {
            // A show that failed is no show: its entry goes again.
            takeBack();
            // Passed on to whoever called the handler. After a load, OnTemplateLoaded logs it and
            // runs the cancelled callbacks; for a popup already built, GetCreatePopupById logs it
            // and makes Show return false.
            throw;
        }
        if (accepted) {
            PopUpShowEvent().Raise(request.id);
        } else {
            // The popup refused its in-data (and released the request's callbacks): its entry goes again.
            takeBack();
        }
    }
    // Reached after a refusal for showOnce or hiding too, but not after a missing popup, a store
    // refusal or a show that threw.
    TryToShowBanner(request.id);
}

// Loads and builds without showing. The handler takes the place of OnPopupAvailable, so nothing
// goes on the stack and no show event is raised.
bool PopupManager::LoadPopup(PopupID id, PopUpLoadedEventHandler handler) {
    PopupLoadData request;
    request.id = id;
    request.popupEventData = std::make_shared<PopupEventData>();
    request.popupEventData->Name = IdText(id);
    request.popupEventData->IsInapp = false;
    request.popupEventData->TriggerPlace = "PopupManager::LoadPopup";
    return GetCreatePopupById(request, std::move(handler));
}

bool PopupManager::LoadPopup(std::string_view id, PopUpLoadedEventHandler handler) {
    return LoadPopup(ParseOrNone(id), std::move(handler));
}

void PopupManager::TryToShowBanner(PopupID id) {
    if (id != PopupID::out_of_shovels && id != PopupID::booster_buy) {
        return;
    }
    if (const auto& ads = PopupEnvironment::Current().ads) {
        ads->ShowBanner();
    }
}

// --- hiding -----------------------------------------------------------------------------------------------

void PopupManager::HidePopupByID(PopupID id, bool cancelled) {
    PopupInfo* entry = Entry(id);
    if (entry == nullptr) {
        Debug::LogWarning("HidePopupByID : No such popup " + IdText(id), this);
        return;
    }
    if (APopup* popup = entry->popup.Get()) {
        popup->Hide(cancelled);
    } else {
        // Not built yet: the wish is kept for OnTemplateLoaded. If no load is running it has no
        // effect, because the next CreatePopup clears it.
        entry->hideAfterLoad = true;
        entry->cancelledAfterLoad = cancelled;
    }
}

void PopupManager::HidePopupByID(std::string_view id, bool cancelled) {
    HidePopupByID(ParseOrNone(id), cancelled);
}

void PopupManager::OnPopupHiding(APopup& popup) {
    Debug::Log("[POPUP] " + IdText(popup.ID()) + " closed.", this);
    const auto it = std::find_if(activePopups_.rbegin(), activePopups_.rend(),
                                 [&popup](const ObjectPtr<APopup>& entry) { return entry.Get() == &popup; });
    // A popup that is not on the stack, such as one hidden straight after loading, raises no close
    // event.
    if (it == activePopups_.rend()) {
        return;
    }
    // Removes the topmost entry of this popup, and does so before the event so that listeners see
    // the stack without it.
    activePopups_.erase(std::next(it).base());
    PopUpClosed().Raise(popup.ID());
}

// The result says whether the stack held anything, not whether something closed: a top popup that
// does not allow closing by the back button still gives true. Only the top entry is considered.
bool PopupManager::CloseActivePopup() {
    if (activePopups_.empty()) {
        return false;
    }
    if (APopup* top = activePopups_.back().Get(); top != nullptr && top->CanAndroidBackClosePopup()) {
        top->Hide(true);
    }
    return true;
}

void PopupManager::ForceCloseAllPopups() {
    if (activePopups_.empty()) {
        return;
    }
    // Iterates over a copy, because hiding can lead to OnPopupHiding, which erases from
    // activePopups_ and would invalidate the loop.
    const std::vector<ObjectPtr<APopup>> popups = activePopups_;
    for (const ObjectPtr<APopup>& entry : popups) {
        if (APopup* popup = entry.Get()) {
            popup->Hide(false);
        }
    }
    // Drops what did not remove itself, such as entries whose popup has been destroyed.
    activePopups_.clear();
}

// --- memory -----------------------------------------------------------------------------------------------

void PopupManager::Release(PopupID id) {
    PopupInfo* entry = Entry(id);
    if (entry == nullptr) {
        Debug::LogError("Release : No such popup " + IdText(id), this);
        return;
    }
    // Not forced, so an entry that keeps the current game mode stays loaded.
    ReleaseEntry(*entry, false);
}

void PopupManager::Release(std::string_view id) {
    Release(ParseOrNone(id));
}

// Answers in advance what an unforced ReleaseEntry would spare: entries that are not addressable,
// and those that keep the current mode. The two conditions have to be changed together. Without a
// game manager no addressable entry stays.
bool PopupManager::StaysLoadedOnClose(PopupID id) {
    const PopupInfo* entry = Entry(id);
    if (entry == nullptr) {
        return false;
    }
    const PopupServices& services = PopupEnvironment::Current();
    return !entry->IsAddressable() ||
           (services.gameManager && entry->KeepsMode(services.gameManager->CurrentGameMode()));
}

// `force` skips the game mode test and nothing else: entries that are not addressable or have no
// instance are left alone either way.
void PopupManager::ReleaseEntry(PopupInfo& entry, bool force) {
    const PopupServices& services = PopupEnvironment::Current();
    if (!force && services.gameManager && entry.KeepsMode(services.gameManager->CurrentGameMode())) {
        return;
    }
    if (!entry.IsAddressable() || !entry.HasInstance()) {
        return;
    }
    // The references and the instance go before the template handle, so the entry no longer holds
    // anything built from the layout when that is released.
    entry.popup.Reset();
    if (Engine::GameObject* instance = entry.popInstance.Get()) {
        Engine::Object::Destroy(instance);
    }
    entry.popInstance.Reset();
    ReleaseHandle(entry);
}

void PopupManager::ReleaseHandle(PopupInfo& entry) {
    if (entry.loadHandle.IsValid()) {
        if (Engine::AddressableAssets* assets = Assets()) {
            assets->Release(entry.loadHandle);
        }
    }
    // Emptied even when there was no asset system to release it to. An empty handle is what lets
    // CreatePopup load this entry again.
    entry.loadHandle = {};
    entry.popupRef.SetLoadedAsset(nullptr);
}

// Frees built popups that are not on view and do not keep `mode`, and preloads those that do. With
// preserveOn 0b01, mode 0b10 releases an idle instance and mode 0b01 loads a missing one.
void PopupManager::PrepareForGameMode(GameMode mode) {
    for (std::size_t i = 0; i < popupInfos.size(); ++i) {
        PopupInfo& entry = popupInfos[i];
        if (!entry.IsAddressable()) {
            continue;
        }
        if (entry.HasInstance() && !entry.IsActive() && !entry.KeepsMode(mode)) {
            // Forced because ReleaseEntry would otherwise test the game manager's current mode,
            // which can differ from the mode being prepared.
            ReleaseEntry(entry, true);
        } else if (!entry.HasInstance() && entry.KeepsMode(mode)) {
            PopupLoadData request;
            request.id = entry.popupId;
            // No handler: the popup is built and stays hidden until a show finds it ready. An
            // entry already loading is left to finish.
            CreatePopup(entry, request, nullptr);
        }
    }
}

// --- queries ----------------------------------------------------------------------------------------------

APopup* PopupManager::ActivePopup() const {
    // Can be null with a stack that is not empty, when the top popup has been destroyed without
    // leaving the stack.
    return activePopups_.empty() ? nullptr : activePopups_.back().Get();
}

bool PopupManager::HasActivePopup(PopupID id) const {
    return std::any_of(activePopups_.begin(), activePopups_.end(),
                       [id](const ObjectPtr<APopup>& entry) { return entry && entry->ID() == id; });
}

bool PopupManager::IsExists(PopupID id) {
    return Entry(id) != nullptr;
}

bool PopupManager::IsCreating(PopupID id) {
    const PopupInfo* entry = Entry(id);
    return entry != nullptr && entry->isCreating;
}

// Counts stack entries of exactly this class; a popup of a derived class does not count for its
// base.
std::int32_t PopupManager::CountPopupsOfType(std::type_index type) const {
    return static_cast<std::int32_t>(
        std::count_if(activePopups_.begin(), activePopups_.end(), [type](const ObjectPtr<APopup>& entry) {
            if (!entry) {
                return false;
            }
            // typeid needs the object itself to give its dynamic type; applied to the pointer it
            // would give APopup* for every entry.
            const APopup& popup = *entry.Get();
            return std::type_index(typeid(popup)) == type;
        }));
}

// Null stands both for an unknown id and for a popup not loaded; only the unknown id is logged.
// Nothing is loaded here.
APopup* PopupManager::GetPopupByIdIfLoaded(PopupID id) {
    PopupInfo* entry = Entry(id);
    if (entry == nullptr) {
        Debug::LogWarning("GetPopupByIdIfLoaded : No such popup " + IdText(id), this);
        return nullptr;
    }
    return entry->popup.Get();
}

APopup* PopupManager::GetPopupByIdIfLoaded(std::string_view id) {
    return GetPopupByIdIfLoaded(ParseOrNone(id));
}

// The order is worked out before the push, against the popups shown earlier.
void PopupManager::AddActivePopup(APopup& popup) {
    StackOverShownPopups(popup);
    activePopups_.emplace_back(&popup);
}

// Gives the popup's canvas a sorting order that puts it over shown popups which open others over
// themselves. liftedCanvases_ remembers each lifted canvas with its own order and the one given,
// so repeated shows start from the own order instead of climbing.
void PopupManager::StackOverShownPopups(APopup& popup) {
    // Has to come before `record` is taken, since erasing would invalidate that iterator.
    std::erase_if(liftedCanvases_, [](const LiftedCanvas& lifted) { return !lifted.canvas; });
    auto* canvas = popup.GetComponent<Engine::UI::Canvas>();
    if (canvas == nullptr || !canvas->OverrideSorting()) {
        // Drawn within the layer of whatever holds it.
        return;
    }
    const auto record = std::find_if(liftedCanvases_.begin(), liftedCanvases_.end(),
                                     [canvas](const LiftedCanvas& lifted) { return lifted.canvas == canvas; });
    // A canvas whose order changed since it was lifted owns that order now.
    const std::int32_t own = record != liftedCanvases_.end() && record->given == canvas->SortingOrder()
                                 ? record->own
                                 : canvas->SortingOrder();
    std::vector<ShownPopupSorting> shown;
    shown.reserve(activePopups_.size());
    for (const Engine::ObjectPtr<APopup>& entry : activePopups_) {
        APopup* other = entry.Get();
        // The popup can be on the stack already when it is shown again, and must not be stacked
        // over itself.
        if (other == nullptr || other == &popup) {
            continue;
        }
        if (const auto* otherCanvas = other->GetComponent<Engine::UI::Canvas>();
            otherCanvas != nullptr && otherCanvas->OverrideSorting()) {
            // A popup that was itself lifted has to count too. If A opens B and B opens C, B
            // stands at a raised order, and C must be compared with that even when B does not set
            // opensPopupsOverItself.
            const bool drawnOverOne =
                std::any_of(liftedCanvases_.begin(), liftedCanvases_.end(), [otherCanvas](const LiftedCanvas& lifted) {
                    return lifted.canvas.Get() == otherCanvas && lifted.given == otherCanvas->SortingOrder();
                });
            shown.push_back({otherCanvas->SortingLayerName(), otherCanvas->SortingOrder(),
                             other->opensPopupsOverItself || drawnOverOne});
        }
    }
    const std::int32_t order = SortingOrderOverShown(canvas->SortingLayerName(), own, shown);
    // Set even when it equals `own`: a canvas still at the order of an earlier lift gets its own
    // order back this way.
    canvas->SetSortingOrder(order);
    if (order != own) {
        Debug::Log("[POPUP] " + IdText(popup.ID()) + " drawn over the popup that opened it at " +
                       std::to_string(order) + " (its own order " + std::to_string(own) + ").",
                   this);
    }
    // Without a lift there is nothing to remember; a record left here would make a later, equal
    // order look like a lifted one.
    if (order == own) {
        if (record != liftedCanvases_.end()) {
            liftedCanvases_.erase(record);
        }
    } else if (record != liftedCanvases_.end()) {
        record->own = own;
        record->given = order;
    } else {
        liftedCanvases_.push_back({Engine::ObjectPtr<Engine::UI::Canvas>(canvas), own, order});
    }
}

// In stack order, the top one last. Entries of destroyed popups come out as null, so callers must
// check.
std::vector<APopup*> PopupManager::ActivePopups() const {
    std::vector<APopup*> popups;
    popups.reserve(activePopups_.size());
    for (const ObjectPtr<APopup>& entry : activePopups_) {
        popups.push_back(entry.Get());
    }
    return popups;
}

// --- ready-made popups ------------------------------------------------------------------------------------

bool PopupManager::ShowMessagePopup(std::string headerText, std::string messageText, std::string buttonText,
                                    std::int32_t coins, PopupClosed popupClosed, PopupEventDataPtr eventData) {
    // Must run before the texts are moved into the in-data below, or the event would get emptied
    // strings. Event data passed in by the caller is left as it is.
    if (!eventData) {
        eventData = std::make_shared<PopupEventData>();
        eventData->Header = headerText;
        eventData->Message = messageText;
        eventData->Name = "message";
    }
    auto inData = std::make_shared<MessagePopupInData>(std::move(messageText), std::move(headerText),
                                                       std::move(buttonText), coins, nullptr, std::nullopt);
    return Show(PopupID::message, std::move(inData), std::move(popupClosed), nullptr, nullptr, nullptr,
                std::move(eventData));
}

// Shared path of the fixed messages: an "Ok" button, no coins and no event data, so that
// ShowMessagePopup creates it from the localized texts.
bool PopupManager::ShowShortMessage(const std::string& headerKey, const std::string& headerDefault,
                                    const std::string& messageKey, const std::string& messageDefault,
                                    PopupClosed closed) {
    const PopupServices& services = PopupEnvironment::Current();
    return ShowMessagePopup(services.Localized(headerKey, headerDefault),
                            services.Localized(messageKey, messageDefault), "Ok", 0, std::move(closed));
}

bool PopupManager::ShowLowDiskSpacePopup() {
    return ShowShortMessage("message.popup.low_disc_space", "Low disk space", "message.popup.device_out_of_space",
                            "Your device is running out of space. The app might not function properly.", nullptr);
}

bool PopupManager::ShowNoInternetPurchasePopup() {
    return ShowShortMessage("message.popup_bad.internet.title", "No Internet connection",
                            "message.popup_bad.internet.text", "In order to purchase connect to the Internet.",
                            nullptr);
}

bool PopupManager::ShowNoInternetPopup(PopupClosed closedHandler) {
    return ShowShortMessage("message.popup_bad.internet.title", "No Internet connection",
                            "message.popup_bad.purchase.text", "Please check your internet connection.",
                            std::move(closedHandler));
}

bool PopupManager::ShowAdsNotReadyPopup(PopupClosed closedHandler) {
    return ShowShortMessage("message.popup.ads_not_ready.title", "Sorry", "message.popup.ads_not_ready.message",
                            "This video is not available at the moment, try again later!", std::move(closedHandler));
}

bool PopupManager::ShowNextLevelLoadingErrorPopup() {
    return ShowShortMessage("message.popup.loading_error", "Loading Error", "message.popup.levels_loading_error",
                            "Levels are being downloaded.", nullptr);
}

bool PopupManager::ShowSignInError() {
    return ShowShortMessage("message.popup.sign_in_error", "Sign - In Error", "message.popup.something_wrong",
                            "Oops something went wrong! Please try again.", nullptr);
}

bool PopupManager::ShowSomethingWendWrondPopup(PopupClosed closedHandler) {
    return ShowShortMessage("message.popup.sorry", "Sorry!", "message.popup.unable_process_request",
                            "We were unable to process this request, please try again later or contact support "
                            "through the settings gear.",
                            std::move(closedHandler));
}

// Does not use ShowShortMessage because it brings event data naming its trigger place.
bool PopupManager::ShowStoreNotInitializedPopup() {
    const PopupServices& services = PopupEnvironment::Current();
    return ShowMessagePopup(services.Localized("message.popup.slow_connection", "Slow connection"),
                            services.Localized("message.popup.store_not_init",
                                               "Store is not initialized yet. Please try again a bit later."),
                            "Ok", 0, nullptr, MessageEvent("PopupManager::StoreNotInitialized"));
}

// The task ends when the popup's close callback runs. The callback holds a copy of the completion
// source, which refers to the same task, and TrySetResult tolerates being called a second time.
Task<> PopupManager::ShowSomethingWendWrondPopupAsync() {
    TaskCompletionSource<> closed;
    if (!ShowSomethingWendWrondPopup([closed](bool, PopupDataPtr) { closed.TrySetResult(); })) {
        // Nothing will be shown, so there is nothing to wait for.
        closed.TrySetResult();
    }
    return closed.Task();
}

// True can also mean that a message was shown in place of the store. The sender is recorded before
// the checks, so it is set even when the store does not open. The connection is tested first, so
// an offline player gets the message about that.
bool PopupManager::ShowStore(const std::string& sender, PopupDataPtr storeInData) {
    const PopupServices& services = PopupEnvironment::Current();
    if (services.purchasing) {
        services.purchasing->SetStoreSource(sender);
    }
    if (!services.IsInternetReachable()) {
        return ShowNoInternetPurchasePopup();
    }
    if (!services.purchasing || !services.purchasing->IsInitialized()) {
        return ShowStoreNotInitializedPopup();
    }
    auto eventData = std::make_shared<PopupEventData>();
    eventData->Name = "store";
    eventData->TriggerPlace = "InventoryController::ShowStore";
    eventData->Trigger = "auto_opened";
    return Show(PopupID::store, std::move(storeInData), nullptr, nullptr, nullptr, nullptr, std::move(eventData));
}

// Only answers and explains; it opens no offer. It uses the environment's manager, which may be
// null: the answer is then the same, but no message is shown.
bool PopupManager::CanOpenPurchaseOffer() {
    const PopupServices& popups = PopupEnvironment::Current();
    PopupManager* manager = PopupEnvironment::Manager();
    if (!popups.IsInternetReachable()) {
        if (manager != nullptr) {
            manager->ShowNoInternetPopup(nullptr);
        }
        return false;
    }
    if (!popups.purchasing || !popups.purchasing->IsInitialized()) {
        if (manager != nullptr) {
            manager->ShowStoreNotInitializedPopup();
        }
        return false;
    }
    return true;
}

// False does not always come with a message: a null service and a busy store are only logged. It
// tests the service passed in, not the environment's.
bool PopupManager::ShowStoreErrorIfCannotPurchase(Tillora::IPurchasingApi* purchasingService) {
    if (purchasingService == nullptr) {
        Debug::LogWarning("Store reference is NULL", this);
        return false;
    }
    if (!PopupEnvironment::Current().IsInternetReachable()) {
        ShowNoInternetPurchasePopup();
        return false;
    }
    if (!purchasingService->IsInitialized()) {
        ShowStoreNotInitializedPopup();
        return false;
    }
    if (purchasingService->IsBusy()) {
        Debug::LogWarning("Store is busy", this);
        return false;
    }
    return true;
}

} // namespace Corvella::Popups
