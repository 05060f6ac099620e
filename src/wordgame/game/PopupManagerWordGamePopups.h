#pragma once

// The level screen's popups through the installed popup manager (nothing is shown while none is installed).

#include "wordgame/game/IWordGamePopups.h"

namespace Corvella::Tillora {

class PopupManagerWordGamePopups final : public IWordGamePopups {
public:
    bool Show(Popups::PopupID id, Popups::PopupDataPtr inData,
              std::shared_ptr<Popups::PopupEventData> eventData) override;
    bool HasActivePopup() const override;
    void CloseActivePopup() override;
    void ForceCloseAllPopups() override;
    void ShowNextLevelLoadingErrorPopup() override;
};

} // namespace Corvella::Tillora
