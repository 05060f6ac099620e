#pragma once

// The analytics of the multiple and puzzle promotion popups and of the promotion's button: the popup opened (one
// event about the promotion, one about the offers shown), an offer opened, pressed, completed and bought with
// money, the popup closed, the button pressed. One object per showing of a popup: it holds the showing's event id
// and its purchase funnel (replaced after a purchase). The per-offer lists are texts of entries "label:value;"
// with the labels "offer_<n>"; numbers are written in the invariant form ("4.99"), whatever the device's locale.
// Main thread only.

#include "promotions/MultiplePromotionFeature.h"

#include "analytics/IAnalyticsEventLogger.h"

#include "framework/common/Funnel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Analytics {
class AnalyticsEventBuilder;
}

namespace Corvella::Tillora {

class SkuBundle;

// What a panel tells of the offer it shows.
struct PromotionOfferReport {
    MultiplePromotionOfferData Offer;
    // The kind the panel pays with (after the video fallback).
    MultiPromotionOfferType Kind = MultiPromotionOfferType::Free;
    // Coin price, the US-dollar price of the store option, or 0.
    float Cost = 0;
    // Stages claimed when the panel was set up.
    std::int32_t Purchased = 0;
    bool Claimed = false;
    // The store option's product (a Hard offer with an option) and marketing code, its US-dollar price.
    std::optional<std::string> ProductId;
    std::optional<std::string> PaymentCode;
    double PriceUsd = 0;
    bool HasPaymentOption = false;
    // The reward shown (none: no reward cells).
    std::shared_ptr<const SkuBundle> Reward;

    // "hc", "video_reward", "sc_coins" or "free", by the kind.
    std::string Currency() const;
};

enum class PromotionPopupKind { Multi, Puzzle };

class MultiplePromotionAnalytics {
public:
    MultiplePromotionAnalytics(std::shared_ptr<Analytics::IAnalyticsEventLogger> analytics, PromotionPopupKind kind,
                               std::shared_ptr<const MultiplePromotionFeature> feature, std::string gameFunnelId,
                               std::string eventId, std::shared_ptr<const Funnel> purchaseFunnel);

    const std::string& Type() const noexcept { return type_; }
    const std::shared_ptr<const Funnel>& PurchaseFunnel() const noexcept { return purchaseFunnel_; }
    // After an offer bought with money was granted.
    void SetPurchaseFunnel(std::shared_ptr<const Funnel> funnel) { purchaseFunnel_ = std::move(funnel); }

    void SendPopupOpenedA();
    // The offers shown, in the order the event describes them.
    void SendPopupOpenedB(const std::vector<PromotionOfferReport>& shown);
    void SendOfferOpened();
    // `position`: the panel's 1-based place among the popup's panels. Sends "promotion_offer_clicked" and then
    // "offer_clicked".
    void SendOfferClicked(const PromotionOfferReport& panel, std::int32_t position);
    void SendOfferCompleted(const PromotionOfferReport& panel);
    // With the new purchase funnel already set.
    void SendPromotionPurchased(const PromotionOfferReport& panel);
    void SendPopupClosed();
    // The button's press with its own funnel.
    static void SendIconClicked(Analytics::IAnalyticsEventLogger& analytics, const MultiplePromotionFeature& feature,
                                const Funnel& funnel, const std::string& gameFunnelId);

    // 1-based place of the offer in the promotion's configured offers; 0 when it is not there.
    std::int32_t GetOfferOrdinal(std::int32_t offerId) const;

    // --- the texts
    static void AppendEntry(std::string& text, const std::string& label, const std::string& value);
    static std::string OfferLabel(std::int32_t n);
    static std::string InvariantNumber(double value);
    // The reward's "reward_<k>:<SkuId name>;" and "reward_<k>:<amount>;" texts; both empty without a reward.
    static void SetOfferItemEventParams(const PromotionOfferReport& panel, std::string& types, std::string& amounts);
    static std::string TypeName(MultiPromotionOfferType type);

private:
    const MultiplePromotionData* Promotion() const;
    std::optional<std::int32_t> PromotionId() const;
    std::optional<std::string> CampaignName() const;
    std::string PlayerSegments() const;
    std::string PromotionSegments() const;
    std::string Source() const;
    std::string Trigger() const;
    std::int64_t Timer() const;
    std::optional<std::string> PurchaseFunnelId() const;
    // The identity of the promotion and the showing that "offer_opened", "offer_clicked" and "offer_completed"
    // start with, in each popup's order (the multiple popup puts `ordinal`, when given, after the campaign name).
    void AddOfferStepHead(Analytics::AnalyticsEventBuilder& event, std::optional<std::int32_t> ordinal) const;
    // "offer_clicked" or "offer_completed": the head, the offer's one-entry list under label `entry`, the ordinal,
    // the action and the purchase funnel's fields.
    void SendOfferStep(const char* name, const PromotionOfferReport& panel, std::int32_t entry, std::int32_t ordinal);

    std::shared_ptr<Analytics::IAnalyticsEventLogger> analytics_;
    PromotionPopupKind kind_;
    std::string type_;
    std::shared_ptr<const MultiplePromotionFeature> feature_;
    std::string gameFunnelId_;
    std::string eventId_;
    std::shared_ptr<const Funnel> purchaseFunnel_;
};

} // namespace Corvella::Tillora
