#pragma once

// Every payment page of the configuration data set "pp", loaded once: lookups by page id, page type, option
// id and option group, the segment whose options a player sees, and the store's product data attached to
// every option. Pages keep their configuration order; a later page with an id already present is ignored.
//
//   auto pages = std::make_shared<PaymentPageCollection>(configuration, dataProvider, player);
//   co_await pages->InitializeAsync(token);
//   auto query = pages->GetPaymentOptions(PaymentPageTypes::Store, *segments->Query());
//   pages->SetProductInfo(&storeProducts);   // once the store has loaded its products

#include "store/pages/PaymentPage.h"
#include "store/pages/PaymentPageQuery.h"
#include "store/pages/ProductCollection.h"

#include "features/config/schema/StoreConfigs.h"
#include "features/segments/ISegmentQuery.h"

#include "framework/app/IConfiguration.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Clock.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Corvella::Data {
class IDataProvider;
} // namespace Corvella::Data

namespace Corvella::Tillora {

class Player2;

// Held in a std::shared_ptr: a load keeps the collection alive until it ends.
class PaymentPageCollection : public std::enable_shared_from_this<PaymentPageCollection> {
public:
    using PagePtr = std::shared_ptr<PaymentPage>;
    using OptionPtr = PaymentPage::OptionPtr;

    static constexpr std::string_view Tag = "Payments";

    // ArgumentNullException "gameConfig", "configAccess" or "player" (in that order). Clock and logger default
    // to the player record's.
    PaymentPageCollection(std::shared_ptr<const IConfiguration> gameConfig,
                          std::shared_ptr<Data::IDataProvider> configAccess, std::shared_ptr<Player2> player,
                          std::shared_ptr<IClock> clock = nullptr, std::shared_ptr<Logging::ILogger> logger = nullptr);

    // Starts InitializeAsync without waiting; a failure goes to the unobserved-error log.
    void Initialize(CancellationToken cancellationToken);
    // Asks the data provider for "pp"; while the collection holds no page, builds the pages from the answer.
    // A failed or cancelled request ends the task so and leaves the collection as it was.
    // InvalidOperationException when the collection is not held in a std::shared_ptr.
    Task<> InitializeAsync(CancellationToken cancellationToken);
    // Every page rebuilt from the configuration (none: no pages).
    void Reset(const PaymentConfig* config);
    // The store's product (and previous product) of every option; a product id the store does not know is
    // logged and gets no product. Nothing without a collection.
    void SetProductInfo(const Store::ProductCollection* iapProducts);

    bool TryGetPaymentPage(std::int32_t ppId, PagePtr& pp) const;
    // The first page of the type, in configuration order.
    bool TryGetPaymentPage(PaymentPageTypes ppType, PagePtr& pp) const;
    bool TryGetPaymentOption(std::int32_t ppId, std::int32_t ppoId, OptionPtr& ppo) const;
    bool TryGetPaymentOptionByGroup(PaymentPageTypes ppType, std::int32_t ppoGroupId, OptionPtr& ppo) const;
    // The first page of the type, for the segment chosen among the player's (segment 0 when none matches); an
    // empty query without such a page.
    PaymentPageQuery GetPaymentOptions(PaymentPageTypes ppType, const Segments::ISegmentQuery& query) const;
    OptionPtr GetPaymentOption(PaymentPageTypes ppType, std::int32_t ppoId) const;
    // The option with that id on the first page, in configuration order, that has one.
    OptionPtr GetPaymentOption(std::int32_t ppoId) const;

    std::size_t Count() const noexcept { return pages_.size(); }
    auto begin() const noexcept { return pages_.cbegin(); }
    auto end() const noexcept { return pages_.cend(); }

private:
    static Task<> LoadAsync(std::shared_ptr<PaymentPageCollection> self, CancellationToken cancellationToken);
    std::shared_ptr<const Store::Product> FindProduct(const Store::ProductCollection& products,
                                                      const std::optional<std::string>& productId) const;

    std::shared_ptr<const IConfiguration> gameConfig_;
    std::shared_ptr<Data::IDataProvider> configAccess_;
    std::shared_ptr<Player2> player_;
    std::shared_ptr<IClock> clock_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::vector<PagePtr> pages_;
    std::unordered_map<std::int32_t, PagePtr> byId_;
};

} // namespace Corvella::Tillora
