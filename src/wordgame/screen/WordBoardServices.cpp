/*
 * Answers whether tile styles can be used and routes delayed callbacks, checking each optional
 * service for null first.
 */
#include "wordgame/screen/WordBoardServices.h"

#include "store/tiles/TileFeature.h"
#include "ui/popups/framework/PopupServices.h"

namespace Corvella::Tillora {

bool WordBoardServices::TileFeatureOn() const {
    return tileFeature && tileFeature->IsInitializedAndEnabled();
}

// The callback is moved into just one of the two paths.
void WordBoardServices::CallAfter(float seconds, std::function<void()> callback) const {
    if (coroutines) {
        coroutines->CallAfter(seconds, std::move(callback));
    } else {
        Popups::PopupEnvironment::CallAfter(seconds, std::move(callback));
    }
}

} // namespace Corvella::Tillora
