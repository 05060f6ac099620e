/*
 * Hands out one shared view, created on the first call and thread-safely.
 */
#include "ads/core/NullAdView.h"

namespace Corvella::Ads {

const std::shared_ptr<NullAdView>& NullAdView::Instance() {
    static const std::shared_ptr<NullAdView> instance = std::make_shared<NullAdView>();
    return instance;
}

} // namespace Corvella::Ads
