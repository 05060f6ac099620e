#pragma once

// The popup manager as the story's popup commands reach it: show a popup by id with its showing and
// close-completed callbacks, hide one, ask whether one is registered, close the topmost closable one. The
// popup types are only named here; the commands that look into a popup use the popup framework themselves.
// Main thread only.

#include "framework/core/ICompletionAware.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Corvella::Popups {
class APopup;
class IPopupData;
struct PopupEventData;
enum class PopupID : std::int32_t;
} // namespace Corvella::Popups

namespace Corvella::Story {

class IStoryPopupManager {
public:
    using PopupDataPtr = std::shared_ptr<Popups::IPopupData>;
    // Runs once when the popup has finished hiding (also, as cancelled, when an accepted show is refused
    // later).
    using PopupCloseCompleted =
        std::function<void(Popups::APopup* popup, bool cancelled, PopupDataPtr inData, PopupDataPtr outData)>;
    // Runs when the popup has started showing.
    using PopupShowing = std::function<void(Popups::APopup* popup, PopupDataPtr inData)>;

    virtual ~IStoryPopupManager() = default;

    // True when the request was accepted (the popup may still be loading); false when it was refused before
    // it reached a popup, in which case no callback runs and the caller must not wait.
    virtual bool Show(Popups::PopupID id, PopupDataPtr inData, PopupCloseCompleted popupClosedCompleted,
                      PopupShowing onPopupShowing, std::shared_ptr<ICompletionAware> completionAware,
                      std::shared_ptr<Popups::PopupEventData> eventData, bool allowClosure) = 0;
    virtual void HidePopupByID(Popups::PopupID id, bool cancelled) = 0;
    // A popup is registered under the id.
    virtual bool HasPopup(Popups::PopupID id) const = 0;
    // Closes the topmost popup when the back button may close it; true when one was closed.
    virtual bool CloseActivePopup() = 0;
};

} // namespace Corvella::Story
