#pragma once

// The personal offers ("po", saved under "PersonalOffer"): time-limited offers of one option of the PO payment
// page (type 2), each answering one game event (a trigger: out of coins, store closed, level completed, ...). At
// most one offer per group is current; a group starts no new offer before its state's next offer time (start +
// cooldown), and a state started in repeat mode `Once` refuses every `Once` candidate, across restarts too. The
// feature is on for players in segment 51 only.
//
// Exactly once: the feature consumes the PO page. OnPurchase adds the reward, marks the states of the purchased
// option bought and writes the state into the player's feature store in one change before it returns, so the save
// the purchase manager writes before it confirms the transaction holds both; a kill before that save delivers the
// transaction again and it is granted once. A reward the inventory refuses changes no state. Main thread only.

#include "store/features/PersonalOffer.h"
#include "store/features/PersonalOfferFeatureState.h"
#include "store/features/PersonalOfferState.h"
#include "store/features/PersonalOfferTriggerState.h"

#include "features/config/schema/PromotionsSchema.h"
#include "features/framework/CampaignFeature.h"
#include "store/PurchaseResult.h"

#include "framework/common/Funnel.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct PersonalOfferServices {
    // The PO page's option of a group as the player's segments see it now (the one on sale, else the option of
    // that id); null: none.
    std::function<PersonalOffer::OptionPtr(std::int32_t group)> FindOption;
    // The PO page's options as the player's segments see them now, read once per selection (none: FindOption for
    // each candidate).
    std::function<std::vector<PersonalOffer::OptionPtr>()> PageOptions;
    // The PO page's option of that id (a saved state names its option so); null: none.
    std::function<PersonalOffer::OptionPtr(std::int32_t optionId)> FindOptionById;
    // Completes once the payment pages are read (none: they are).
    std::function<Task<>(CancellationToken)> WaitPaymentPages;
    // Starts prewarming an image by id and address at background priority, without timeout (none: no prewarming).
    std::function<void(const std::string& id, const std::string& url)> StartPrewarm;
    // Downloads an image by id and address at foreground priority within the timeout (none: nothing to wait for).
    std::function<Task<>(const std::string& id, const std::string& url, std::chrono::seconds timeout,
                         CancellationToken)>
        DownloadImage;
    // The folder the offers' images are in ("po_images_folder").
    std::function<std::string()> ImagesFolder;
    // The app runs in degraded mode: the offers take their degraded image.
    std::function<bool()> IsDegraded;
    // The game mode the player is in, the source of the icon's funnel.
    std::function<std::string()> GameModeId;
};

// The offer funnel's events; the feature reports, the game sends.
class IPersonalOfferAnalytics {
public:
    virtual ~IPersonalOfferAnalytics() = default;
    virtual void SendOfferCreated(const PersonalOffer& offer, const std::shared_ptr<const Funnel>& funnel) = 0;
    virtual void SendIconClicked(const PersonalOffer& offer, const std::shared_ptr<const Funnel>& funnel) = 0;
    virtual void SendOfferOpened(const PersonalOffer& offer, const std::string& placement,
                                 const std::shared_ptr<const Funnel>& funnel) = 0;
    virtual void SendOfferClicked(const PersonalOffer& offer, const std::string& placement,
                                  const std::shared_ptr<const Funnel>& funnel) = 0;
    // `placement` none: the purchase named no placement.
    virtual void SendOfferPurchased(const PersonalOffer& offer, const Store::PurchaseResult& result,
                                    const std::optional<std::string>& placement) = 0;
};

class PersonalOfferFeature final : public Features::CampaignListFeature<PersonalOfferConfig, PersonalOfferFeatureState,
                                                                        PersonalOffer, PersonalOfferCampaignDto> {
public:
    using OfferPtr = std::shared_ptr<PersonalOffer>;
    static constexpr const char* FeatureTag = "PersonalOffer";
    static constexpr std::int32_t PaymentPage = 2;
    static constexpr std::int32_t PopupId = 24;
    static constexpr std::int32_t FeatureSegment = 51;
    static constexpr std::int32_t UpdateIntervalMs = 1000;

    // Required, tag and key "PersonalOffer", payment page 2.
    static Features::FeatureOptions DefaultOptions();

    PersonalOfferFeature(std::shared_ptr<Features::IFeatureContext> context, const Features::FeatureOptions& options,
                         PersonalOfferServices services, std::shared_ptr<IPersonalOfferAnalytics> analytics);

    // The offer that answers a game event: a current one that is due again, or a candidate it starts now (saved).
    bool TryGetOffer(PersonalOfferTrigger trigger, const std::shared_ptr<const Funnel>& funnel, OfferPtr& offer);
    // As above, then only an offer whose trigger argument is `triggerArgument`; an offer started stays current.
    bool TryGetOffer(PersonalOfferTrigger trigger, const std::shared_ptr<const Funnel>& funnel,
                     std::int32_t triggerArgument, OfferPtr& offer);
    // The configured offer of that id while it can activate; starts nothing.
    bool TryGetOffer(std::int32_t offerId, OfferPtr& offer);
    // The group's current offer while its state is active.
    bool TryGetActiveOffer(std::int32_t groupId, OfferPtr& offer);
    // The group's state and its offer, active or not; null without one.
    OfferPtr GetActiveOffer(std::int32_t groupId, const PersonalOfferState*& state) const;
    PersonalOffer::OptionPtr GetPaymentOption(std::int32_t ppoId) const;
    bool IsOfferAvailable(std::int32_t id);

    // The funnel the lobby button opens the offer with (source the game mode, trigger "icon_clicked").
    std::shared_ptr<const Funnel> SendIconClicked(const PersonalOffer& offer);
    void SendOfferOpened(const PersonalOffer& offer, const std::string& placement,
                         const std::shared_ptr<const Funnel>& funnel);
    void SendOfferClicked(const PersonalOffer& offer, const std::string& placement,
                          const std::shared_ptr<const Funnel>& funnel);

    // The purchase of a PO option: false when the inventory refuses the reward (nothing changed).
    bool ConsumePurchase(const Store::PurchaseResult& result);

    const std::map<std::int32_t, PersonalOfferState>& States() const noexcept { return states_; }
    const PersonalOfferTriggerState* TriggerState(PersonalOfferTrigger trigger) const;
    const PersonalOfferServices& Services() const noexcept { return services_; }
    using CampaignFeature::Now;

protected:
    void OnPurchase(const Store::PurchaseResult& result) override;
    void OnUpdate() override;
    bool UpdateEnabled(const Segments::ISegmentQuery& query) override;
    bool IsTypedCampaignEnabled(const PersonalOffer* offer) const override { return offer != nullptr; }
    Task<> InitializeWithConfigAsync(std::shared_ptr<PersonalOfferConfig> config, CancellationToken token) override;
    std::shared_ptr<PersonalOfferFeatureState> GetSerializableState() override;
    Task<> FetchWithStateAsync(std::shared_ptr<PersonalOfferFeatureState> state, CancellationToken token) override;
    OfferPtr CreateCampaign(const PersonalOfferCampaignDto& record) override;

private:
    bool TrySelectActivePo(PersonalOfferTrigger trigger, OfferPtr& offer);
    void Restore(PersonalOfferFeatureState& state);
    void PrewarmImages();
    void MarkBought(PersonalOfferState& state, const Store::PurchaseResult& result,
                    const std::optional<std::string>& placement);
    void WriteStateNow();

    PersonalOfferServices services_;
    std::shared_ptr<IPersonalOfferAnalytics> analytics_;
    std::map<std::int32_t, PersonalOfferState> states_;
    std::map<PersonalOfferTrigger, PersonalOfferTriggerState> triggerStates_;
    // The old single-offer fields, written back as they were read.
    PersonalOfferFeatureState legacy_;
    // When the last started offer's active time runs out: a change is raised then.
    std::optional<UtcTime> timerEnd_;
    CancellationTokenSource prewarm_;
};

} // namespace Corvella::Tillora
