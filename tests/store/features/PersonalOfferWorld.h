#pragma once

// Personal offers over the framework's fakes: a manual clock, the player (level 20) in segments 0 and 51, the PO
// payment page 102 read from its text, the analytics and the prewarmed images recorded.
//
// Options of page 102 (type PO) by group: 1 "Offer chest" ("po.one", 10201) at 1.99 for 500 coins, 2 "Big offer"
// ("po.two", 10202) at 4.99 for 1500 coins in sale mode Percent (40), 3 "Piggy offer" ("po.three", 10203) at 0.99 for a
// piggy, 100 coins and a hammer. Group 9 has no option.

#include "store/features/PersonalOfferFeature.h"

#include "features/framework/FrameworkTestSupport.h"

#include "store/pages/PaymentPageCollection.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

// What the feature reported, one line per event: "created 7", "purchased 7 <placement or ->", ...
class PersonalOfferEventLog final : public IPersonalOfferAnalytics {
public:
    void SendOfferCreated(const PersonalOffer& offer, const std::shared_ptr<const Funnel>&) override;
    void SendIconClicked(const PersonalOffer& offer, const std::shared_ptr<const Funnel>&) override;
    void SendOfferOpened(const PersonalOffer& offer, const std::string& placement,
                         const std::shared_ptr<const Funnel>&) override;
    void SendOfferClicked(const PersonalOffer& offer, const std::string& placement,
                          const std::shared_ptr<const Funnel>&) override;
    void SendOfferPurchased(const PersonalOffer& offer, const Store::PurchaseResult& result,
                            const std::optional<std::string>& placement) override;
    std::vector<std::string> lines;
};

struct PersonalOfferDef {
    std::int32_t id = 0;
    std::int32_t gid = 0;
    PersonalOfferTrigger tr = PersonalOfferTrigger::OutOfCoins;
    std::int32_t ppo = 1;
    // Active time and cooldown, minutes.
    std::int32_t tt = 60;
    std::int32_t tc = 120;
    PersonalOfferRepeatMode r = PersonalOfferRepeatMode::Always;
    std::int32_t tx = 0;
    std::int32_t l = 0;
};

class PersonalOfferWorld : public Features::Testing::FrameworkFixture {
public:
    PersonalOfferWorld();

    static PersonalOfferCampaignDto OfferOf(const PersonalOfferDef& def);
    void Configure(std::vector<PersonalOfferCampaignDto> offers);
    void Configure(std::vector<PersonalOfferDef> offers);
    // A new feature over the configuration and the player's saved state, initialized (its fetch run).
    std::shared_ptr<PersonalOfferFeature> Start();
    // The feature fetched again.
    void Refetch();
    // The id of the offer answering the trigger, 0 for none.
    std::int32_t Ask(PersonalOfferTrigger trigger);
    std::string SavedState() const;
    void Save(const std::string& text);
    std::int64_t Coins() const;
    void Advance(std::chrono::minutes minutes);
    // The store hands over a purchase of the option (of `coins` coins) with the payload.
    void Deliver(std::int32_t optionId, std::int64_t coins, std::optional<std::string> payload);
    // The lines logged by the feature at warning level and below that contain the text.
    std::size_t Logged(const std::string& text) const;

    std::shared_ptr<PaymentPageCollection> pages;
    std::shared_ptr<PersonalOfferEventLog> events = std::make_shared<PersonalOfferEventLog>();
    // What the feature reports to (the event log unless replaced before Start).
    std::shared_ptr<IPersonalOfferAnalytics> analytics = events;
    std::vector<std::pair<std::string, std::string>> prewarmed;
    bool degraded = false;
    // "po_images_folder" as the offers read it.
    std::string imagesFolder = "https://images.test/po/";
    std::shared_ptr<PersonalOfferFeature> feature;
};

} // namespace Corvella::Tillora::Testing
