#pragma once

// The application's SKU table and typed shortcuts over SKU items, bundles and the shared catalog.

#include "player/skus/SkuBundle.h"
#include "player/skus/SkuCatalog.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkuItem.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

struct SkusExtensions {
    // The catalog of the 47 application SKUs, each under its SkuId name; with makeDefault it becomes the shared
    // catalog (a second shared catalog fails with "Shared instance reference has already been set.").
    static std::shared_ptr<SkuCatalog> CreateCatalog(bool makeDefault = true);

    // Registers the id under its member name.
    static SkuCatalogBuilder& Add(SkuCatalogBuilder& builder, SkuId sku, SkuFlags flags);
    static SkuCatalogBuilder& Add(SkuCatalogBuilder& builder, SkuId sku, SkuFlags flags, std::string altName);

    // An item without flags.
    static constexpr SkuItem WithAmount(SkuId sku, std::int64_t amount) noexcept {
        return SkuItem(static_cast<std::uint16_t>(sku), amount);
    }
    static constexpr SkuId GetSku(const SkuItem& skuItem) noexcept { return static_cast<SkuId>(skuItem.Sku); }

    // The bundle operations of the same names with a typed id.
    static bool Add(SkuBundle& bundle, SkuId sku, std::int64_t amount) { return bundle.Add(WithAmount(sku, amount)); }
    static bool Remove(SkuBundle& bundle, SkuId sku) { return bundle.Remove(static_cast<std::uint16_t>(sku)); }
    static bool Contains(const SkuBundle& bundle, SkuId sku) noexcept {
        return bundle.Contains(static_cast<std::uint16_t>(sku));
    }
    static std::int64_t GetSkuAmount(const SkuBundle& bundle, SkuId sku) noexcept {
        return bundle.GetSkuAmount(static_cast<std::uint16_t>(sku));
    }
    static bool SetSkuAmount(SkuBundle& bundle, SkuId sku, std::int64_t amount) {
        return bundle.SetSkuAmount(static_cast<std::uint16_t>(sku), amount);
    }

    // Flag tests against the shared catalog; false without a shared catalog or for an id it lacks.
    static bool IsCountable(SkuId sku);
    static bool IsTimer(SkuId sku);
    static bool IsUnique(SkuId sku);
    static bool IsBooster(SkuId sku);
    static bool IsPreGameBooster(SkuId sku);
    static bool IsSerializable(SkuId sku);
    // Timer and PreGameBooster together.
    static bool IsPreGameBoosterUnlimited(SkuId sku);

    // Lives, RefillLives and LivesUnlimited, by id alone.
    static constexpr bool IsLives(SkuId sku) noexcept {
        return sku == SkuId::Lives || sku == SkuId::RefillLives || sku == SkuId::LivesUnlimited;
    }
};

} // namespace Corvella::Tillora
