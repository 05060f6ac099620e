#pragma once

// PopupManager: the one place through which every popup is shown, hidden, preloaded and released. Each
// popup is registered under a PopupID, either as a popup that lives in the scene or as a template (a UI
// layout served by the addressable system) that is loaded on first use and built under the popup
// container. The manager keeps the stack of active popups (the last shown is on top), refuses double shows,
// answers a store request that cannot be served with a message popup, raises a static event for every
// popup shown and closed, and releases loaded popups when the game mode changes. A popup shown while a popup
// that stays under the popups it opens is showing (a store) is drawn over it (PopupStacking.h): its canvas is
// lifted for that show and gets its own order back at its next show over nothing higher.
//
// A request that is refused before it reaches a popup (an id still loading, an id without entry) runs no
// callback: Show returns false and the caller must not wait. Every accepted request ends in its
// callbacks: a refusal after the lookup (failed load, double show, store not usable, wrong in-data) runs
// the closed and close-completed callbacks as cancelled. A failed template load gives its handle back, so
// the next request loads again.
//
// A scene component; main thread only. The services come from PopupEnvironment.

#include "ui/popups/framework/APopup.h"
#include "ui/popups/framework/PopupServices.h"

#include "ui/popups/IPopupManager.h"
#include "ui/popups/PopupID.h"

#include "framework/core/Event.h"
#include "framework/core/Task.h"
#include "platform/assets/AddressableAssets.h"
#include "platform/assets/Asset.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UILayoutLoader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Corvella::Popups {

// One registry entry.
struct PopupInfo {
    PopupID popupId = PopupID::none;
    // The game modes in which a loaded instance stays loaded.
    GameMode preserveOn = GameMode::None;
    // The template (a UI layout); empty for a popup that lives in the scene.
    Engine::AssetReference popupRef;
    // The scene popup, or the popup of the loaded instance.
    Engine::ObjectPtr<APopup> popup;
    Engine::ObjectPtr<Engine::GameObject> popInstance;
    Engine::AsyncOperationHandle<std::shared_ptr<const Engine::DataAsset>> loadHandle;
    EventSubscription loadSubscription;
    // A hide was asked for while there was no popup, and its cancelled flag.
    bool hideAfterLoad = false;
    bool cancelledAfterLoad = false;
    bool isCreating = false;

    bool IsAddressable() const { return !popupRef.RuntimeKey().empty(); }
    bool HasInstance() const { return popInstance && popup; }
    bool IsActive() const;
    bool IsInitializingAddressable() const noexcept { return isCreating; }
    // The entry keeps a loaded instance in `mode`: the mode has no bit outside `preserveOn`.
    bool KeepsMode(GameMode mode) const noexcept;
    bool ShouldReleaseOnClose(GameMode mode) const noexcept { return !KeepsMode(mode); }
    bool ShouldPreloadForGameMode(GameMode mode) const noexcept { return KeepsMode(mode); }
};

// One show or load request.
struct PopupLoadData {
    PopupID id = PopupID::none;
    PopupDataPtr inData;
    PopupClosed popupClosed;
    PopupCloseCompleted popupClosedCompleted;
    PopupShowing onPopupShowing;
    std::shared_ptr<ICompletionAware> completionAware;
    PopupEventDataPtr popupEventData;
    // Carried for the popups that offer closing; the manager does not act on it.
    bool alowClosure = true;
};

// Runs when a load request has an outcome: the popup, or null.
using PopUpLoadedEventHandler = std::function<void(APopup* popup, const PopupLoadData& request)>;

class PopupManager : public Engine::Behaviour, public IPopupManager {
public:
    PopupManager();
    PopupManager(const PopupManager&) = delete;
    PopupManager& operator=(const PopupManager&) = delete;
    ~PopupManager() override;

    // The registry and the parent of built templates (scene settings).
    std::vector<PopupInfo> popupInfos;
    Engine::ObjectPtr<Engine::GameObject> popupContainer;

    // How templates are built; the framework's popup types are known to the default one.
    void SetLayoutLoader(std::shared_ptr<const Engine::UI::UILayoutLoader> loader) {
        layoutLoader_ = std::move(loader);
    }

    bool IsInited() const noexcept { return isInited_; }
    // Raised after a popup has been shown, and when a popup is removed from the stack. Static, so that
    // listeners may subscribe before the manager exists.
    static Event<PopupID>& PopUpShowEvent();
    static Event<PopupID>& PopUpClosed();

    // Showing and loading. True when the request was accepted (the popup may still be loading); false, with
    // no callback run, for an id that is loading or has no entry, or when the lookup failed.
    bool Show(PopupID id, PopupDataPtr inData = nullptr, PopupClosed popupClosed = nullptr,
              PopupCloseCompleted popupClosedCompleted = nullptr, PopupShowing onPopupShowing = nullptr,
              std::shared_ptr<ICompletionAware> completionAware = nullptr, PopupEventDataPtr eventData = nullptr);
    bool Show(PopupID id, PopupDataPtr inData, PopupClosed popupClosed, PopupCloseCompleted popupClosedCompleted,
              PopupShowing onPopupShowing, std::shared_ptr<ICompletionAware> completionAware, bool alowClosure,
              PopupEventDataPtr eventData);
    // Shows only when the text is a member name; false otherwise.
    bool Show(std::string_view id);
    // Text that is not a member name is shown as `none`.
    bool Show(std::string_view id, PopupDataPtr inData, PopupClosed popupClosed,
              PopupCloseCompleted popupClosedCompleted, PopupShowing onPopupShowing,
              std::shared_ptr<ICompletionAware> completionAware, PopupEventDataPtr eventData);
    // Loads (or finds) the popup without showing it; false when the id has no entry.
    bool LoadPopup(PopupID id, PopUpLoadedEventHandler handler);
    bool LoadPopup(std::string_view id, PopUpLoadedEventHandler handler);

    // Hiding and closing.
    void HidePopupByID(PopupID id, bool cancelled);
    void HidePopupByID(std::string_view id, bool cancelled);
    // The back key: false with an empty stack; otherwise hides the top popup as cancelled when it allows it,
    // and answers true either way.
    bool CloseActivePopup();
    // Hides every popup on the stack (bottom to top, not cancelled) and empties the stack.
    void ForceCloseAllPopups();
    // Called by a popup that starts hiding: takes its top-most entry off the stack.
    void OnPopupHiding(APopup& popup);

    // Registry and memory.
    void Init();
    void Reinit();
    // Releases the loaded, inactive popups that `mode` does not keep and preloads those it keeps.
    void PrepareForGameMode(GameMode mode);
    // Called by a popup once it is deactivated after hiding.
    void Release(PopupID id);
    void Release(std::string_view id);
    // Whether the popup of `id` stays loaded once it has closed: a popup of the scene, or a template's instance that
    // the current game mode keeps (others are released when they close).
    bool StaysLoadedOnClose(PopupID id);

    // Queries.
    bool HasActivePopups() const noexcept { return !activePopups_.empty(); }
    std::int32_t ActivePopupsCount() const noexcept { return static_cast<std::int32_t>(activePopups_.size()); }
    // The top of the stack, or null.
    APopup* ActivePopup() const;
    bool HasActivePopup(PopupID id) const;
    bool IsExists(PopupID id);
    bool IsCreating(PopupID id);
    // Stack entries whose runtime type is exactly `type`.
    std::int32_t CountPopupsOfType(std::type_index type) const;
    template <typename T> std::int32_t CountPopupsOfType() const { return CountPopupsOfType(typeid(T)); }
    // The entry's popup (null while not loaded); null with a warning for an id without entry.
    APopup* GetPopupByIdIfLoaded(PopupID id) override;
    APopup* GetPopupByIdIfLoaded(std::string_view id);
    // Pushes the popup on the stack, its canvas drawn over a popup on it that opens popups over itself.
    void AddActivePopup(APopup& popup);
    // The stack, bottom first; a popup destroyed meanwhile reads as null.
    std::vector<APopup*> ActivePopups() const;

    // Ready-made popups. Each answers whether the request was accepted.
    bool ShowMessagePopup(std::string headerText, std::string messageText, std::string buttonText, std::int32_t coins,
                          PopupClosed popupClosed = nullptr, PopupEventDataPtr eventData = nullptr);
    bool ShowLowDiskSpacePopup();
    bool ShowNoInternetPurchasePopup();
    bool ShowNoInternetPopup(PopupClosed closedHandler);
    bool ShowAdsNotReadyPopup(PopupClosed closedHandler);
    bool ShowNextLevelLoadingErrorPopup();
    bool ShowSignInError();
    bool ShowSomethingWendWrondPopup(PopupClosed closedHandler);
    bool ShowStoreNotInitializedPopup();
    // Ends when the popup starts hiding, or at once when the request was not accepted.
    Task<> ShowSomethingWendWrondPopupAsync();
    bool ShowStore(const std::string& sender, PopupDataPtr storeInData);
    // False (after showing why) when no store purchase can be made now.
    bool ShowStoreErrorIfCannotPurchase(Tillora::IPurchasingApi* purchasingService);
    // Whether an offer's button may open its offer: the internet reachable (else the no-internet popup) and the
    // environment's purchasing service initialized (else the store-not-initialized popup); the popups show when a
    // manager runs.
    static bool CanOpenPurchaseOffer();

    // The banner after the shows that want it; DisableBanner does nothing.
    void TryToShowBanner(PopupID id);
    void DisableBanner() {}

protected:
    void OnDestroy() override;

private:
    PopupInfo* Entry(PopupID id);
    void RefreshDictionary();
    // The lookup: runs the create step of the request's entry; false when there is none or the steps failed.
    bool GetCreatePopupById(const PopupLoadData& request, PopUpLoadedEventHandler loaded);
    bool CreatePopup(PopupInfo& entry, const PopupLoadData& request, PopUpLoadedEventHandler loaded);
    void OnTemplateLoaded(PopupID id, const PopupLoadData& request, const PopUpLoadedEventHandler& loaded,
                          const Engine::ObjectPtr<Engine::GameObject>& parent);
    void OnPopupAvailable(APopup* popup, const PopupLoadData& request);
    void ReleaseEntry(PopupInfo& entry, bool force);
    void ReleaseHandle(PopupInfo& entry);
    Engine::AddressableAssets* Assets() const;
    void LogErrorEvent(std::int32_t code, const std::string& message) const;
    bool ShowShortMessage(const std::string& headerKey, const std::string& headerDefault, const std::string& messageKey,
                          const std::string& messageDefault, PopupClosed closed);

    // Draws the popup's canvas over the topmost such popup on the stack (or at its own order again).
    void StackOverShownPopups(APopup& popup);

    // A popup canvas the stacking lifted: its own order and the order it was given.
    struct LiftedCanvas {
        Engine::ObjectPtr<Engine::UI::Canvas> canvas;
        std::int32_t own = 0;
        std::int32_t given = 0;
    };

    std::vector<Engine::ObjectPtr<APopup>> activePopups_;
    std::vector<LiftedCanvas> liftedCanvases_;
    std::unordered_map<PopupID, std::size_t> popupDict_;
    bool isInited_ = false;
    std::shared_ptr<const Engine::UI::UILayoutLoader> layoutLoader_;
};

} // namespace Corvella::Popups
