#pragma once

// The popups the level screen opens and closes, by id with their in-data and event data. The popup manager
// serves it (PopupManagerWordGamePopups); tests use a fake.

#include "ui/popups/IPopupData.h"
#include "ui/popups/PopupEventData.h"
#include "ui/popups/PopupID.h"

#include <memory>

namespace Corvella::Tillora {

class IWordGamePopups {
public:
    virtual ~IWordGamePopups() = default;
    virtual bool Show(Popups::PopupID id, Popups::PopupDataPtr inData,
                      std::shared_ptr<Popups::PopupEventData> eventData) = 0;
    // A popup is showing.
    virtual bool HasActivePopup() const = 0;
    virtual void CloseActivePopup() = 0;
    virtual void ForceCloseAllPopups() = 0;
    // "Levels are being downloaded." (header "Loading Error", button "Ok").
    virtual void ShowNextLevelLoadingErrorPopup() = 0;
};

} // namespace Corvella::Tillora
