#include "ads/consent/NullConsentProvider.h"

namespace Corvella::Ads {

const std::shared_ptr<NullConsentProvider>& NullConsentProvider::Instance() {
    static const std::shared_ptr<NullConsentProvider> instance = std::make_shared<NullConsentProvider>();
    return instance;
}

} // namespace Corvella::Ads
