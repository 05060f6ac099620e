#pragma once

// The root's payment pages as the promotions' features are handed them: an option of a page for the player's
// segments as they are when asked, and the wait for the pages' first reading.

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <cstdint>
#include <memory>

namespace Corvella::Features {
class IFeatureContext;
}

namespace Corvella::Tillora {
class PaymentPageCollection;
class PaymentPageOption;
enum class PaymentPageTypes : std::int32_t;
} // namespace Corvella::Tillora

namespace Corvella::App {

// The root's payment pages; none without a root or before the purchasing part registers them.
std::shared_ptr<Tillora::PaymentPageCollection> RootPaymentPages();

// The option of `group` on `page` for the segments the feature's context queries now; none before the pages or the
// segments exist, or once the context is gone.
std::shared_ptr<const Tillora::PaymentPageOption>
FindRootPageOption(const std::weak_ptr<Features::IFeatureContext>& context, Tillora::PaymentPageTypes page,
                   std::int32_t group);

// Done once the root's pages have been read (at once when they have, or when there are none).
Task<> WaitForRootPaymentPages(CancellationToken token);

} // namespace Corvella::App
