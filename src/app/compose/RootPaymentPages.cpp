/*
 * Looks the payment pages up in the root on each call and keeps no copy, so a question asked too
 * early answers null and the same question can succeed later.
 */
#include "app/compose/RootPaymentPages.h"

#include "app/root/AM.h"

#include "features/framework/IFeatureContext.h"
#include "store/pages/PaymentPageCollection.h"

#include <utility>

namespace Corvella::App {

std::shared_ptr<Tillora::PaymentPageCollection> RootPaymentPages() {
    AM* root = AM::AliveInstance();
    return root ? root->GetService<Tillora::PaymentPageCollection>() : nullptr;
}

std::shared_ptr<const Tillora::PaymentPageOption>
FindRootPageOption(const std::weak_ptr<Features::IFeatureContext>& context, Tillora::PaymentPageTypes page,
                   std::int32_t group) {
    const auto pages = RootPaymentPages();
    const auto held = context.lock();
    const auto segments = held ? held->Segments() : nullptr;
    const auto query = segments ? segments->Query() : nullptr;
    if (!pages || !query) {
        return nullptr;
    }
    Tillora::PaymentPageCollection::OptionPtr option;
    // The result of the try is not checked: option starts empty and is returned as the lookup
    // leaves it.
    pages->GetPaymentOptions(page, *query).TryGetOptionByGroup(group, option);
    return option;
}

Task<> WaitForRootPaymentPages(CancellationToken token) {
    const auto pages = RootPaymentPages();
    // An empty collection counts as not yet read, so a count of 0 starts the reading while 1 or
    // more completes at once.
    if (!pages || pages->Count() > 0) {
        return Task<>::CompletedTask();
    }
    return pages->InitializeAsync(std::move(token));
}

} // namespace Corvella::App
