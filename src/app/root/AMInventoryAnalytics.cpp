/*
 * Turns inventory awards and consumptions into analytics events and keeps the profile in step with
 * them. Each handler drops cheat transactions first, then builds its event only if there is an
 * event manager. The profile updates do not depend on that manager, so they still happen when
 * nothing can be reported.
 */
#include "app/root/AMInventoryAnalytics.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/product/TilloraAnalyticsExtensions.h"

namespace Corvella::App {

namespace {

// Gives none for a transaction without a funnel, which keeps the callers from dereferencing a
// missing one.
std::optional<std::string> TransactionId(const Tillora::InventoryEventArgs& args) {
    if (!args.Funnel()) {
        return std::nullopt;
    }
    return args.Funnel()->Id();
}

} // namespace

void AMInventoryAnalytics::OnBundleAwarded(const Tillora::SkuBundleAwardedEventArgs& args) {
    if (args.IsCheat()) {
        return;
    }
    if (sources_.EventManager) {
        Analytics::AnalyticsEventBuilder event(*sources_.EventManager, "bundle_awarded");
        Tillora::AnalyticsExtensions::AddGameFunnel(event, sources_.AppInfo.get());
        event.AddParameter("transaction_id", TransactionId(args))
            .AddParameter("sender", args.Sender())
            .AddParameter("bonus_type", args.BonusType())
            .AddParameter("isPurchase", args.IsPurchase())
            .AddParameter("coin_cost", args.CoinCost())
            .AddParameter("bundle_ser", args.BundleGuid())
            .Send();
    }
    // Stands outside the event manager's test so that an awarded bundle marks the profile as
    // changed even when no event is sent.
    if (sources_.Profile.SetChanged) {
        sources_.Profile.SetChanged();
    }
}

void AMInventoryAnalytics::OnSkuAwarded(const Tillora::SkuItemAwardedEventArgs& args) {
    if (args.IsCheat() || args.Sku() == Tillora::SkuId::Brilliance || !sources_.EventManager) {
        return;
    }
    // The builder is kept as a named object, not one chain, so that the optional popup id can be
    // added before Send.
    Analytics::AnalyticsEventBuilder event(*sources_.EventManager, "inventory_awarded");
    Tillora::AnalyticsExtensions::AddGameFunnel(event, sources_.AppInfo.get());
    event.AddParameter("transaction_id", TransactionId(args))
        .AddParameter("sku_id", Tillora::ToString(args.Sku()))
        .AddParameter("sku_amount", args.SkuAmount())
        .AddParameter("sender", args.Sender())
        .AddParameter("coin_cost", args.CoinCost())
        .AddParameter("bonus_type", args.BonusType())
        .AddParameter("isPurchase", args.IsPurchase())
        .AddParameter("bundle_ser", args.BundleGuid());
    if (args.PopupId() >= 1) {
        event.AddParameter("popup_id", args.PopupId());
    }
    event.Send();
}

void AMInventoryAnalytics::OnSkuConsumed(const Tillora::SkuItemConsumedEventArgs& args) {
    if (args.IsCheat()) {
        return;
    }
    if (sources_.EventManager) {
        Analytics::AnalyticsEventBuilder event(*sources_.EventManager, "inventory_consumed");
        Tillora::AnalyticsExtensions::AddGameFunnel(event, sources_.AppInfo.get());
        event.AddParameter("transaction_id", TransactionId(args))
            .AddParameter("sku_id", Tillora::ToString(args.Sku()))
            .AddParameter("sku_amount", args.SkuAmount())
            .AddParameter("sender", args.Sender())
            .AddParameter("bonus_type", args.BonusType())
            .AddParameter("coin_cost", args.CoinCost());
        // The level is read once and tested in the same step; without a WordLevel function, or
        // outside the word mode, the event goes out with no level parameters. ConfigId and
        // RemainingMoves are unwrapped only when set, while LevelId is passed on as the optional
        // itself.
        if (const auto level = sources_.WordLevel ? sources_.WordLevel() : std::nullopt) {
            if (level->ConfigId) {
                event.AddParameter("level_config_id", *level->ConfigId);
            }
            event.AddParameter("level_id", level->LevelId);
            if (level->RemainingMoves) {
                event.AddParameter("remaining_moves", *level->RemainingMoves);
            }
        }
        event.Send();
    }
    const auto& profile = sources_.Profile;
    // Both the getter and the setter are needed, since the counter is read, raised and written
    // back. Other SKUs never touch it.
    if (args.Sku() == Tillora::SkuId::Coins && profile.CoinsSpent && profile.SetCoinsSpent) {
        // The sum is the running total, and it is also what the event reports: with 500 spent
        // before and 30 consumed now, 530 is stored and "amount" is 530, not 30.
        const std::int64_t spent = profile.CoinsSpent() + args.SkuAmount();
        profile.SetCoinsSpent(spent);
        if (sources_.EventManager) {
            Analytics::AnalyticsEventBuilder(*sources_.EventManager, "coins_spent")
                .AddParameter("amount", spent)
                .Send();
        }
    }
}

} // namespace Corvella::App
