#include "wordgame/screen/WordBoardServices.h"

namespace Corvella::Tillora {

void WordBoardServices::CallAfter(float seconds, std::function<void()> callback) const {
    if (coroutines) {
        coroutines->CallAfter(seconds, std::move(callback));
    } else {
        Popups::PopupEnvironment::CallAfter(seconds, std::move(callback));
    }
}

} // namespace Corvella::Tillora
