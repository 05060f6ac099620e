/*
 * Sets up the configurations and features the collections tests run against, and records the
 * messages they cause. The constructor parses three configurations into the records and registers
 * one listener; a test may then write saved state into the player, and Start makes the features
 * over it. Collection, Event and Cards go through pointers that Start fills, so they need Start
 * first, while Amount reads the player alone and works before it. Messages pass from the messenger
 * through the listener into heard, in order of arrival, until TakeHeard empties it.
 */
#include "challenges/collections/CollectionsTestSupport.h"

#include "challenges/CollectionMessages.h"
#include "challenges/collections/CollectionsMessages.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/json/FieldBasedJson.h"
#include "player/skus/SkuId.h"

namespace Corvella::Tillora::Testing {

const char* const AlbumTestConfig = R"({"sg":1,"s":[0],"c":[
  {"id":1,"sg":1,"s":[0],"n":"Garden","st":1704067200,"et":2082758400,"o":1,"ln":{"s":"Garden"},"b":{"skus":[1,300]},"i":[
    {"id":1,"mp":1,"url":"collections/garden/1.png"},{"id":2,"mp":1},{"id":3,"mp":2},{"id":4,"mp":2},
    {"id":5,"mp":3},{"id":6,"mp":3,"g":true}]},
  {"id":2,"sg":1,"s":[0],"n":"Bare","st":1704067200,"et":2082758400,"o":2,"b":{"skus":[1,10]}}]})";

// "d" is the 7 days in seconds (7 * 86400 = 604800), and "ir" lists pairs of item and copies:
// [1,1,2,1] is one copy of item 1 and one of item 2. With milestones paid in order, the third
// gives item 1 a copy beyond the single one it needs.
const char* const EventsTestConfig = R"({"sg":1,"s":[0],"dx":["fallback_sku","1,50"],"c":[
  {"id":1,"sg":1,"s":[0],"n":"Garden days","st":1704067200,"et":2082758400,"d":604800,"csid":1,"iurl":"collections/garden/token.png",
   "dx":["items_in_level_count","2"],"t":[{"id":"collection_challenge_trigger","xs":"1"}],
   "m":[{"t":3,"r":{"skus":[1,50]},"ir":[1,1,2,1]},{"t":3,"r":{"skus":[1,100]},"ir":[3,1,4,1,6,1]},
        {"t":2,"r":{"skus":[46,1]},"ir":[5,1,6,1,1,1]}]}]})";

// Two golden duplicates (2 * 50) or ten regular ones (10 * 10) make up exactly one price.
const char* const WildCardsTestConfig = R"({"sg":1,"s":[0],"c":[
  {"id":1,"sg":1,"s":[0],"n":"Wild cards","st":1704067200,"et":2082758400,"wcp":100,"rdv":10,"gdv":50,"ioc":1,"r":{"skus":[46,1]}}]})";

// Writes seven message types into one list, so a test can check order and number across types. A
// further type needs its base and Receive here, and a matching Register and Unregister in the
// world's constructor and destructor.
struct CollectionsWorld::Listener final : IRecipient<CollectableItemAddedMessage>,
                                          IRecipient<CollectionsCampaignRewardCollectedMessage>,
                                          IRecipient<CollectionEventsCampaignProgressChangedMessage>,
                                          IRecipient<CollectionEventsCampaignStartedMessage>,
                                          IRecipient<CollectionEventsMilestoneRewardCollectedMessage>,
                                          IRecipient<CollectionsWildCardsCampaignProgressChangedMessage>,
                                          IRecipient<CollectionsWildCardsCampaignRewardCollectedMessage> {
    explicit Listener(std::vector<std::string>& heard) : heard_(&heard) {}
    void Receive(CollectableItemAddedMessage& m) override { heard_->push_back(m.ToString()); }
    void Receive(CollectionsCampaignRewardCollectedMessage& m) override { heard_->push_back(m.ToString()); }
    void Receive(CollectionEventsCampaignProgressChangedMessage& m) override { heard_->push_back(m.ToString()); }
    void Receive(CollectionEventsCampaignStartedMessage& m) override { heard_->push_back(m.ToString()); }
    void Receive(CollectionEventsMilestoneRewardCollectedMessage& m) override { heard_->push_back(m.ToString()); }
    void Receive(CollectionsWildCardsCampaignProgressChangedMessage& m) override { heard_->push_back(m.ToString()); }
    void Receive(CollectionsWildCardsCampaignRewardCollectedMessage& m) override { heard_->push_back(m.ToString()); }

private:
    // Points at the world's own vector, which is declared before listener_ and so is built earlier
    // and destroyed later.
    std::vector<std::string>* heard_;
};

// Registers the listener before any feature exists, so messages sent during Start are heard too; a
// test that wants only later ones calls TakeHeard after Start.
CollectionsWorld::CollectionsWorld(const char* albumConfig, const char* eventsConfig, const char* wildCardsConfig)
    : listener_(std::make_unique<Listener>(heard)) {
    records->Set("collections", Json::FieldBased::FromJson<CollectionsConfig>(albumConfig));
    records->Set("collection_events", Json::FieldBased::FromJson<CollectionEventsConfig>(eventsConfig));
    records->Set("wild_cards", Json::FieldBased::FromJson<CollectionsWildCardsConfig>(wildCardsConfig));
    MessengerExtensions::Register<CollectableItemAddedMessage>(*messenger, *listener_);
    MessengerExtensions::Register<CollectionsCampaignRewardCollectedMessage>(*messenger, *listener_);
    MessengerExtensions::Register<CollectionEventsCampaignProgressChangedMessage>(*messenger, *listener_);
    MessengerExtensions::Register<CollectionEventsCampaignStartedMessage>(*messenger, *listener_);
    MessengerExtensions::Register<CollectionEventsMilestoneRewardCollectedMessage>(*messenger, *listener_);
    MessengerExtensions::Register<CollectionsWildCardsCampaignProgressChangedMessage>(*messenger, *listener_);
    MessengerExtensions::Register<CollectionsWildCardsCampaignRewardCollectedMessage>(*messenger, *listener_);
}

CollectionsWorld::~CollectionsWorld() {
    // The world lets go of the helper while the features and the messenger it was started with are
    // still there.
    helper.reset();
    // The messenger belongs to the base and is still there when listener_ is destroyed, so each
    // registration made in the constructor ends here first.
    MessengerExtensions::Unregister<CollectableItemAddedMessage>(*messenger, *listener_);
    MessengerExtensions::Unregister<CollectionsCampaignRewardCollectedMessage>(*messenger, *listener_);
    MessengerExtensions::Unregister<CollectionEventsCampaignProgressChangedMessage>(*messenger, *listener_);
    MessengerExtensions::Unregister<CollectionEventsCampaignStartedMessage>(*messenger, *listener_);
    MessengerExtensions::Unregister<CollectionEventsMilestoneRewardCollectedMessage>(*messenger, *listener_);
    MessengerExtensions::Unregister<CollectionsWildCardsCampaignProgressChangedMessage>(*messenger, *listener_);
    MessengerExtensions::Unregister<CollectionsWildCardsCampaignRewardCollectedMessage>(*messenger, *listener_);
}

// Follows the dependencies: analytics goes into all three features, the album into the events and
// the wild cards, and all three into the helper. Saved state and imageLoader must be set before
// the call.
void CollectionsWorld::Start() {
    analytics = std::make_shared<CollectionsAnalytics>(sent, player);
    Features::FeatureOptions albumOptions;
    albumOptions.ContentKey = "Collections";
    // The fixed seed keeps the album's random choices the same from run to run.
    album = Features::AbstractFeature::Create<CollectionsFeature>(Context(), albumOptions, analytics,
                                                                  std::make_shared<SeededRandom>(7));
    auto triggers = std::make_shared<CollectionEventsTriggerFactory>(
        std::make_shared<Features::DefaultTriggerFactory>(timeProvider), player);
    Features::FeatureOptions eventOptions;
    eventOptions.Tag = "CollectionEvents";
    eventOptions.ContentKey = "Collections";
    events = Features::AbstractFeature::Create<TilloraCollectionEventsFeature>(Context(), album, imageLoader, triggers,
                                                                               eventOptions, analytics);
    wildCards =
        Features::AbstractFeature::Create<CollectionsWildCardsFeature>(Context(), album, albumOptions, analytics);
    helper = std::make_shared<CollectionsHelper>(album, events, wildCards, player);
    helper->Start();
    // Analytics had to exist before the features that take it, so it can be told of these two only
    // now, still ahead of their initialization.
    analytics->SetWildCardsFeature(wildCards);
    analytics->SetCollectionEventsFeature(events);
    // The album goes first because starting the events can already add to it: a saved event that
    // ran out with 4 items pays its first milestone of 3 during Start, 50 coins and a copy each of
    // items 1 and 2.
    Pump(album->InitializeAsync({}));
    Pump(events->InitializeAsync({}));
    Pump(wildCards->InitializeAsync({}));
}

// The found flag is dropped; the pointer starts null, and callers check it instead.
std::shared_ptr<CollectionsCampaign> CollectionsWorld::Collection(std::int32_t id) const {
    std::shared_ptr<CollectionsCampaign> campaign;
    album->TryGetCampaign(id, campaign);
    return campaign;
}

std::shared_ptr<CollectionEventsCampaign> CollectionsWorld::Event() const {
    return events->ActiveCampaign();
}

std::shared_ptr<CollectionsWildCardsCampaign> CollectionsWorld::Cards() const {
    return wildCards->ActiveCampaign();
}

std::shared_ptr<const Funnel> CollectionsWorld::MakeFunnel(const std::string& source) const {
    return Funnel::Create(source, "tap", "Collections");
}

std::int64_t CollectionsWorld::Amount(SkuId sku) const {
    return player->Inventory().GetAmount(sku);
}

// The text stays empty when the player's store holds nothing under the feature's key.
std::string CollectionsWorld::Stored(const Features::AbstractFeature& feature) const {
    std::string text;
    player->Features().TryGetValue(feature.SerializationKey(), text);
    return text;
}

// Swapping empties heard without replacing the vector itself, so the listener's pointer stays good
// and later messages land in the same place.
std::vector<std::string> CollectionsWorld::TakeHeard() {
    std::vector<std::string> taken;
    taken.swap(heard);
    return taken;
}

} // namespace Corvella::Tillora::Testing
