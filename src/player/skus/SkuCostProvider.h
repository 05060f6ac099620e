#pragma once

// The coin prices of the SKUs the player can buy with coins, loaded once from the "costs" data set of the
// remote configuration. The table stays empty until the first load arrives (prices are 0 and lookups find
// nothing until then); once it holds rows, later loads leave it alone, and only Reset rebuilds it.
//
// The data set comes through `configAccess`, normally the configuration's data provider asked for SkuCostConfig:
//
//     SkuCostProvider costs(SkuCostProvider::FromDataProvider(configuration), logger);
//     costs.Initialize(token);

#include "player/skus/ISkuCostProvider.h"
#include "player/skus/SkuCostConfig.h"
#include "player/skus/SkuCostInfo.h"
#include "player/skus/SkuId.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

namespace Corvella::Data {
class IDataProvider;
} // namespace Corvella::Data

namespace Corvella::Tillora {

class SkuCostProvider final : public ISkuCostProvider {
public:
    // Reads the "costs" data set; the task faults when the data set is missing or does not parse. Null stands
    // for a data set that read as null.
    using ConfigAccess = std::function<Task<std::shared_ptr<SkuCostConfig>>(CancellationToken)>;

    // The data set as the data provider reads it under its tag. ArgumentNullException "dataProvider".
    static ConfigAccess FromDataProvider(std::shared_ptr<Data::IDataProvider> dataProvider);

    // ArgumentNullException "configAccess" without a data source. The logger may be null.
    explicit SkuCostProvider(ConfigAccess configAccess, std::shared_ptr<Logging::ILogger> logger = nullptr);

    // Starts InitializeAsync without waiting for it; its failure is not observed here.
    void Initialize(CancellationToken cancellationToken);
    // Loads the data set and, when the table is still empty, builds it. A failure or cancellation of the
    // read faults (or cancels) the task and leaves the table as it was. The load holds no reference to this
    // provider's own object, only to its table.
    Task<> InitializeAsync(CancellationToken cancellationToken);
    // Rebuilds the table: empty for no configuration or no rows; null rows are skipped; a second row for one
    // SKU is dropped with the warning "[SkuCosts] Duplicate sku cost for <name>".
    void Reset(const SkuCostConfig* config);

    // The coins for the amount (at a tier when 0 to 2); 0 for a SKU without a row.
    std::int64_t GetCost(SkuId sku, std::int32_t amount = 1, std::int32_t bundleIndex = -1) const;
    bool TryGetCostInfo(SkuId sku, SkuCostInfo& costInfo) const;
    std::optional<SkuCostInfo> GetCostInfo(SkuId sku) const;
    bool Contains(SkuId sku) const;
    // Without a row: 0 and false; an amount below 1 costs 0; otherwise amount x the unit price. True when the
    // cost is above 0.
    bool TryGetCost(SkuItem skuItem, std::int64_t& coinCost) const override;

private:
    struct Table {
        std::unordered_map<SkuId, SkuCostInfo> rows;
        std::shared_ptr<Logging::ILogger> logger;

        void Reset(const SkuCostConfig* config);
    };

    static Task<> LoadAsync(std::shared_ptr<Table> table, ConfigAccess configAccess,
                            CancellationToken cancellationToken);

    ConfigAccess configAccess_;
    std::shared_ptr<Table> table_;
};

} // namespace Corvella::Tillora
