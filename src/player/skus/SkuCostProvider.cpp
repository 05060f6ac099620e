/*
 * Loads coin prices asynchronously into a table keyed by SKU and answers price lookups from it.
 * The table is held by shared pointer, so a load still running can finish after the provider is
 * gone. Loading and Reset both end in Table::Reset, which replaces the rows as a whole. The table
 * has no lock of its own, so lookups must not overlap with a rebuild.
 */
#include "player/skus/SkuCostProvider.h"

#include "backend/data/IDataProvider.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/NullLogger.h"

namespace Corvella::Tillora {

SkuCostProvider::SkuCostProvider(ConfigAccess configAccess, std::shared_ptr<Logging::ILogger> logger)
    : configAccess_(std::move(configAccess)), table_(std::make_shared<Table>()) {
    // Tests the member, since the parameter has already been moved from.
    if (!configAccess_) {
        throw ArgumentNullException("configAccess");
    }
    // Substitutes a NullLogger for a missing logger, because Table::Reset logs without a null
    // test.
    table_->logger = logger ? std::move(logger) : Logging::NullLogger::Instance();
}

SkuCostProvider::ConfigAccess SkuCostProvider::FromDataProvider(std::shared_ptr<Data::IDataProvider> dataProvider) {
    if (!dataProvider) {
        throw ArgumentNullException("dataProvider");
    }
    // The closure shares ownership of the data provider, keeping it alive as long as a copy of the
    // function exists.
    return [dataProvider = std::move(dataProvider)](CancellationToken token) {
        return Data::IDataProviderExtensions::GetDataAsync<SkuCostConfig>(*dataProvider, std::move(token));
    };
}

void SkuCostProvider::Initialize(CancellationToken cancellationToken) {
    Forget(InitializeAsync(std::move(cancellationToken)));
}

Task<> SkuCostProvider::InitializeAsync(CancellationToken cancellationToken) {
    return LoadAsync(table_, configAccess_, std::move(cancellationToken));
}

// Static, with parameters taken by value: the coroutine keeps its own table pointer and data
// source across the wait. References to the provider's members could dangle, as Initialize does
// not wait for the task.
Task<> SkuCostProvider::LoadAsync(std::shared_ptr<Table> table, ConfigAccess configAccess,
                                  CancellationToken cancellationToken) {
    auto reading = configAccess(cancellationToken);
    const std::shared_ptr<SkuCostConfig> config = co_await reading;
    // Tested after the wait, because another load or a Reset may have filled the table meanwhile.
    // A load that brings no rows leaves it empty, so a later load can still fill it. A failed read
    // throws at the co_await, before the table is touched.
    if (table->rows.empty()) {
        table->Reset(config.get());
    }
}

void SkuCostProvider::Reset(const SkuCostConfig* config) {
    table_->Reset(config);
}

void SkuCostProvider::Table::Reset(const SkuCostConfig* config) {
    rows.clear();
    if (config == nullptr || !config->costsArray) {
        return;
    }
    for (const std::optional<SkuCost>& row : *config->costsArray) {
        if (!row) {
            continue;
        }
        // try_emplace keeps the existing row: with prices 50 and then 70 for one SKU, 50 stays and
        // the second row is only logged.
        if (!rows.try_emplace(row->skuId, SkuCostInfo(*row)).second) {
            logger->LogWarning("[SkuCosts] Duplicate sku cost for {0}", ToString(row->skuId));
        }
    }
}

// A result of 0 can also come from a known SKU priced at 0 or an amount below 1; Contains tells
// these cases from a missing row.
std::int64_t SkuCostProvider::GetCost(SkuId sku, std::int32_t amount, std::int32_t bundleIndex) const {
    const auto found = table_->rows.find(sku);
    return found == table_->rows.end() ? 0 : found->second.GetCost(amount, bundleIndex);
}

bool SkuCostProvider::TryGetCostInfo(SkuId sku, SkuCostInfo& costInfo) const {
    const auto found = table_->rows.find(sku);
    if (found == table_->rows.end()) {
        costInfo = SkuCostInfo();
        return false;
    }
    costInfo = found->second;
    return true;
}

// Returns a copy, so a later Reset does not change what the caller holds.
std::optional<SkuCostInfo> SkuCostProvider::GetCostInfo(SkuId sku) const {
    const auto found = table_->rows.find(sku);
    if (found == table_->rows.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool SkuCostProvider::Contains(SkuId sku) const {
    return table_->rows.contains(sku);
}

bool SkuCostProvider::TryGetCost(SkuItem skuItem, std::int64_t& coinCost) const {
    coinCost = 0;
    const auto found = table_->rows.find(static_cast<SkuId>(skuItem.Sku));
    if (found == table_->rows.end()) {
        return false;
    }
    coinCost = found->second.GetCost(skuItem.Amount);
    // No tier is passed, so pack prices play no part here. A SKU whose unit price is 0 gives false
    // even though Contains finds it.
    return coinCost > 0;
}

} // namespace Corvella::Tillora
