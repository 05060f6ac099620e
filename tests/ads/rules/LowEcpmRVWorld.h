/*
 * Turns short test settings into the record, saved state and services that the offers feature runs
 * on. Configure and Saved store their data first, then Start creates the feature and pumps its
 * initialization to the end. The callbacks given to the feature read this world's members when
 * they are called, so a test may change the installed apps, the save hook or the player's choice
 * after Start. They hold a pointer to the world, which therefore has to outlive their use.
 */
#pragma once

// The low-eCPM offers over a framework feature context: a campaign configured in code, the apps installed on the
// fake device, the in-app messages whose call to action the test decides (install the app, follow the link, or
// close), and the analytics' events. The offers feature is started with Start().

#include "ads/rules/LowEcpmRVFeature.h"

#include "features/framework/FrameworkTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "player/skus/SkuId.h"

#include "framework/states/screens/IInAppMessagesFeature.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

// What the player does in an offer's message.
enum class OfferChoice { Close, Install, FollowLink };

// The offers' messages: each id configured shows; the player's choice is applied when it closes.
class OfferMessages final : public States::IInAppMessagesFeature {
public:
    // An id has a message unless the test lists it in `missing`; with that set empty, every id has
    // one.
    bool HasInAppMessage(std::int32_t inAppId) const override { return missing.count(inAppId) == 0; }
    std::shared_ptr<States::IInAppMessageAction> CreateInAppMessageAction(std::int32_t inAppId,
                                                                          std::shared_ptr<const Funnel>) override {
        class Message final : public States::IInAppMessageAction {
        public:
            Message(OfferMessages& owner, std::int32_t id) : owner_(owner), id_(id) {}
            // The id is recorded before the hook runs, so the hook already finds it in `shown`.
            // The returned task is complete, so whoever awaits it continues with the player's
            // choice already applied.
            Task<> RunAsync(CancellationToken) override {
                owner_.shown.push_back(id_);
                if (owner_.onShow) {
                    owner_.onShow(id_);
                }
                return Task<>::CompletedTask();
            }

        private:
            // Held by reference: an action must not be run after its OfferMessages is gone.
            OfferMessages& owner_;
            std::int32_t id_;
        };
        return std::make_shared<Message>(*this, inAppId);
    }

    std::set<std::int32_t> missing;
    std::vector<std::int32_t> shown;
    std::function<void(std::int32_t)> onShow;
};

struct LowEcpmRVWorld : Features::Testing::FrameworkFixture {
    static constexpr std::int32_t CoinsSku = static_cast<std::int32_t>(SkuId::Coins);

    struct Item {
        std::int32_t iid;
        std::string package;
        bool generic = false;
        std::int64_t coins = 25;
    };

    // Registered in the constructor so that the provider is among the services before a test can
    // call Start.
    LowEcpmRVWorld() { services->Add<Analytics::IAnalyticsProvider>(analytics); }

    void Configure(std::vector<Item> items, std::int32_t capacity = 2, double ecpm = 0.35, bool withItems = true) {
        LowEcpmRVCampaignDto campaign;
        // Saved states in the tests name this id in cid; a state meant to be restored has to carry
        // the same number.
        campaign.id = 7;
        campaign.n = "Try apps";
        campaign.sg = Segments::LogicGate::And;
        campaign.lcap = capacity;
        campaign.ecpm = ecpm;
        // Without items the list has no value at all, which is not the same as a list with no
        // entries.
        if (withItems) {
            campaign.iawi.emplace();
            for (const Item& item : items) {
                LowEcpmRVDto dto;
                dto.iid = item.iid;
                dto.pn = item.package;
                dto.ugla = item.generic;
                // The list holds a sku id followed by its amount, so the default item pays 25
                // coins.
                dto.r.skus = std::vector<std::int64_t>{CoinsSku, item.coins};
                campaign.iawi->push_back(std::move(dto));
            }
        }
        LowEcpmRVConfig config;
        config.sg = Segments::LogicGate::And;
        config.c.emplace();
        config.c->push_back(std::move(campaign));
        records->Set("lowEcpmRV", config);
    }
    // The player's key starts with a capital letter and the record's key in Configure with a small
    // one. SavedState has to read the same key as is written here.
    void Saved(const std::string& text) { player->Features().SetValue("LowEcpmRV", text); }
    std::string SavedState() const {
        std::string text;
        player->Features().TryGetValue("LowEcpmRV", text);
        return text;
    }

    std::shared_ptr<LowEcpmRV::LowEcpmRVFeature> Start() {
        // This local hides the fixture's member of the same name for the rest of the method.
        LowEcpmRV::LowEcpmRVServices services;
        services.InAppMessages = messages;
        // Looks the package up at each call, so an app added to `installed` while a message is
        // open counts as installed at the next question. The second argument plays no part.
        services.IsApplicationInstalled = [this](const std::string& package, const std::string&) {
            return installed.count(package) != 0;
        };
        services.SaveNow = [this] {
            // Counted before the hook runs, so `onSave` sees a number that includes the current
            // save.
            ++saves;
            if (onSave) {
                onSave();
            }
        };
        feature = Features::AbstractFeature::Create<LowEcpmRV::LowEcpmRVFeature>(
            Context(), Features::FeatureOptions{}, std::make_shared<LowEcpmRV::LowEcpmRVAnalytics>(analytics),
            std::move(services));
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    // The result of the request is dropped, so tests check the returned pointer against null where
    // a campaign may be absent.
    std::shared_ptr<LowEcpmRV::LowEcpmRVCampaign> Campaign() {
        std::shared_ptr<LowEcpmRV::LowEcpmRVCampaign> campaign;
        feature->TryGetCampaign(campaign);
        return campaign;
    }
    std::int64_t Coins() const { return player->Inventory().GetAmount(SkuId::Coins); }
    // The player's choice in each message from now on: installs the app, follows the link, or closes.
    void Choose(OfferChoice choice) {
        // The choice stays until the hook is set again. Following the link is reported to the
        // feature; installing only changes the fake device, where the feature has to find it out
        // by asking. Close matches neither branch and changes nothing.
        messages->onShow = [this, choice](std::int32_t id) {
            if (choice == OfferChoice::FollowLink) {
                feature->LinkFollowed(id);
            } else if (choice == OfferChoice::Install) {
                for (const auto& item : Campaign()->Items()) {
                    if (item->InappIdToPresent() == id) {
                        installed.insert(item->AndroidPackageName());
                    }
                }
            }
        };
    }

    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::shared_ptr<OfferMessages> messages = std::make_shared<OfferMessages>();
    std::set<std::string> installed;
    int saves = 0;
    std::function<void()> onSave;
    // Declared last, so the world lets go of its feature before the messages, installed apps and
    // save hook that the feature's callbacks use.
    std::shared_ptr<LowEcpmRV::LowEcpmRVFeature> feature;
};

} // namespace Corvella::Tillora::Testing
