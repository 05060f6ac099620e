/*
 * Keeps the configured pages in two containers that share the same page objects: a list in
 * configuration order and an index by page id. A load, or a direct reset, fills both together, and
 * everything else only reads them. Lookups by id use the index, while lookups by type and the
 * option search over all pages walk the list, so configuration order decides between candidates.
 * Product data is attached to the options that exist at that moment, so it has to be attached
 * again after a rebuild.
 */
#include "store/pages/PaymentPageCollection.h"

#include "backend/data/IDataProvider.h"
#include "player/state/Player2.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"

namespace Corvella::Tillora {

PaymentPageCollection::PaymentPageCollection(std::shared_ptr<const IConfiguration> gameConfig,
                                             std::shared_ptr<Data::IDataProvider> configAccess,
                                             std::shared_ptr<Player2> player, std::shared_ptr<IClock> clock,
                                             std::shared_ptr<Logging::ILogger> logger)
    : gameConfig_(std::move(gameConfig)), configAccess_(std::move(configAccess)), player_(std::move(player)),
      clock_(std::move(clock)), logger_(std::move(logger)) {
    if (!gameConfig_)
        throw ArgumentNullException("gameConfig");
    if (!configAccess_)
        throw ArgumentNullException("configAccess");
    if (!player_)
        throw ArgumentNullException("player");
    // Has to follow the player check, because the fallback reads the clock from player_.
    if (!clock_)
        clock_ = player_->Clock();
    if (!clock_)
        throw ArgumentNullException("clock");
    // Unlike the clock, the logger may still be null after this; FindProduct therefore tests it
    // before use.
    if (!logger_)
        logger_ = player_->Logger();
}

void PaymentPageCollection::Initialize(CancellationToken cancellationToken) {
    Forget(InitializeAsync(std::move(cancellationToken)));
}

// Not a coroutine: the ownership check runs during the call, so its exception reaches the caller
// directly and not through the task.
Task<> PaymentPageCollection::InitializeAsync(CancellationToken cancellationToken) {
    // lock() gives null when no std::shared_ptr owns the object, where shared_from_this() would
    // throw std::bad_weak_ptr.
    std::shared_ptr<PaymentPageCollection> self = weak_from_this().lock();
    if (!self) {
        throw InvalidOperationException("PaymentPageCollection must be held in a std::shared_ptr");
    }
    return LoadAsync(std::move(self), std::move(cancellationToken));
}

// Static, with self taken by value, so that the coroutine frame owns a reference across the await.
// A member coroutine would hold only a bare this pointer.
Task<> PaymentPageCollection::LoadAsync(std::shared_ptr<PaymentPageCollection> self,
                                        CancellationToken cancellationToken) {
    Task<std::shared_ptr<PaymentConfig>> read =
        Data::IDataProviderExtensions::GetDataAsync<PaymentConfig>(*self->configAccess_, cancellationToken);
    const std::shared_ptr<PaymentConfig> config = co_await read;
    // Tested after the await, since Reset or another load may have filled the pages meanwhile. Of
    // two overlapping loads, the first to build pages wins and the second changes nothing.
    if (config && self->pages_.empty()) {
        self->Reset(config.get());
    }
}

// Pages handed out earlier live on with their holders but are no longer found here. The new
// options carry no product data until SetProductInfo runs again.
void PaymentPageCollection::Reset(const PaymentConfig* config) {
    pages_.clear();
    byId_.clear();
    if (config == nullptr || !config->pages) {
        return;
    }
    pages_.reserve(config->pages->size());
    for (const auto& element : *config->pages) {
        if (!RecordPresent(element)) {
            continue;
        }
        const PaymentPageDto& record = RecordOf(element);
        // Checked before the page is built, so both containers hold the same pages: ids 3, 5, 3
        // give the pages 3 and 5, with the first record of 3.
        if (byId_.contains(record.id)) {
            continue;
        }
        auto page = std::make_shared<PaymentPage>(gameConfig_, player_, clock_, logger_, record);
        // The index takes its copy before the list moves the pointer away; in the other order it
        // would store null.
        byId_.emplace(record.id, page);
        pages_.push_back(std::move(page));
    }
}

std::shared_ptr<const Store::Product>
PaymentPageCollection::FindProduct(const Store::ProductCollection& products,
                                   const std::optional<std::string>& productId) const {
    // An option without a product id is an ordinary case and is not logged.
    if (!productId || productId->empty()) {
        return nullptr;
    }
    auto product = products.WithID(*productId);
    if (!product && logger_) {
        logger_->LogError("[Payments] Product {ProductId} does not exist", *productId);
    }
    return product;
}

void PaymentPageCollection::SetProductInfo(const Store::ProductCollection* iapProducts) {
    if (iapProducts == nullptr) {
        return;
    }
    for (const PagePtr& page : pages_) {
        for (const OptionPtr& option : *page) {
            const auto product = FindProduct(*iapProducts, option->ProductId());
            const auto previous = FindProduct(*iapProducts, option->PrevProductId());
            // The raw pointers are only lent for this call; the two locals keep the products alive
            // until it returns.
            option->SetProducts(product.get(), previous.get(), iapProducts->SubscriptionManager());
        }
    }
}

bool PaymentPageCollection::TryGetPaymentPage(std::int32_t ppId, PagePtr& pp) const {
    const auto found = byId_.find(ppId);
    pp = found == byId_.end() ? nullptr : found->second;
    return pp != nullptr;
}

// With two pages of one type, only the earlier is found here; the later one can still be reached
// by its id.
bool PaymentPageCollection::TryGetPaymentPage(PaymentPageTypes ppType, PagePtr& pp) const {
    for (const PagePtr& page : pages_) {
        if (page->Type() == ppType) {
            pp = page;
            return true;
        }
    }
    pp = nullptr;
    return false;
}

bool PaymentPageCollection::TryGetPaymentOption(std::int32_t ppId, std::int32_t ppoId, OptionPtr& ppo) const {
    PagePtr page;
    if (!TryGetPaymentPage(ppId, page)) {
        ppo = nullptr;
        return false;
    }
    return page->TryGetOption(ppoId, ppo);
}

bool PaymentPageCollection::TryGetPaymentOptionByGroup(PaymentPageTypes ppType, std::int32_t ppoGroupId,
                                                       OptionPtr& ppo) const {
    PagePtr page;
    if (!TryGetPaymentPage(ppType, page)) {
        // The page is never asked in this case, so the output has to be cleared here.
        ppo = nullptr;
        return false;
    }
    return page->TryGetOptionByGroup(ppoGroupId, ppo);
}

PaymentPageQuery PaymentPageCollection::GetPaymentOptions(PaymentPageTypes ppType,
                                                          const Segments::ISegmentQuery& query) const {
    PagePtr page;
    if (!TryGetPaymentPage(ppType, page)) {
        return PaymentPageQuery();
    }
    std::int32_t segment = 0;
    // The result can be ignored: without a match the segment is 0, which the query then uses.
    page->TryGetFirstMatchingSegment(query, segment);
    return PaymentPageQuery(std::move(page), segment);
}

PaymentPageCollection::OptionPtr PaymentPageCollection::GetPaymentOption(PaymentPageTypes ppType,
                                                                         std::int32_t ppoId) const {
    PagePtr page;
    OptionPtr option;
    if (TryGetPaymentPage(ppType, page)) {
        page->TryGetOption(ppoId, option);
    }
    return option;
}

PaymentPageCollection::OptionPtr PaymentPageCollection::GetPaymentOption(std::int32_t ppoId) const {
    OptionPtr option;
    for (const PagePtr& page : pages_) {
        if (page->TryGetOption(ppoId, option)) {
            return option;
        }
    }
    // Returns null outright, so a miss does not depend on what the last page left in option.
    return nullptr;
}

} // namespace Corvella::Tillora
