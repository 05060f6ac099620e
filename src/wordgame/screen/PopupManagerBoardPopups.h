#pragma once

// The board's popups through the installed popup manager (nothing is shown while none is installed).

#include "wordgame/screen/WordBoardServices.h"

namespace Corvella::Tillora {

class PopupManagerBoardPopups final : public IBoardPopups {
public:
    bool Show(Popups::PopupID id, Popups::PopupDataPtr inData, bool allowClosure,
              std::shared_ptr<Popups::PopupEventData> eventData) override;
};

} // namespace Corvella::Tillora
