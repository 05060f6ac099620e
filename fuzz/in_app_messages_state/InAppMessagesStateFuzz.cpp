// The in-app messages' outside inputs: the saved feature state ("InApps") and the remote configuration ("inapps").
// Any saved text restores the feature without an error escaping; a shown message's use is saved and restored the
// same. Any configuration loads only messages with a background address, one per id, and answers every query
// without an error escaping.

#include "FuzzSupport.h"

#include "tests/account/InAppMessagesWorld.h"

#include "framework/json/FieldBasedJson.h"

#include <set>
#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

using World = Tillora::Testing::InAppMessagesWorld;

void SavedMessagesState(const std::string& text) {
    World world;
    InAppMessageDto once = Tillora::Testing::InfoMessage(101);
    once.tl = InAppLoginTrigger::Once;
    world.Configure({once, Tillora::Testing::InfoMessage(115)});
    world.player->Features().SetValue(InAppMessagesFeature::FeatureTag, text);
    world.Start();
    for (const std::int32_t id : {101, 115}) {
        if (const auto action = world.feature->CreateInAppMessageAction(id, nullptr)) {
            world.Pump(action->RunAsync({}));
        }
    }
    world.feature->Update();
    const auto before = world.feature->TryGetUsageInfo(101);
    world.Start();
    const auto after = world.feature->TryGetUsageInfo(101);
    Fuzz::Check(before == after, "a saved use did not restore the same");
}

void MessagesConfiguration(const std::string& text) {
    InAppConfig config;
    try {
        config = Json::FieldBased::FromJson<InAppConfig>(text);
    } catch (const std::exception&) {
        return;
    }
    World world;
    world.records->Set("inapps", config);
    world.Start();
    std::set<std::int32_t> ids;
    for (const std::int32_t id : world.feature->LoadedIds()) {
        Fuzz::Check(ids.insert(id).second, "an id loaded twice");
        const InAppMessageDto* message = world.feature->TryGetInApp(id);
        Fuzz::Check(message != nullptr, "a loaded id has no message");
        Fuzz::Check(!message->img.value_or("").empty() || !message->imgd.value_or("").empty(),
                    "a message without a background loaded");
        if (const auto action = world.feature->CreateInAppMessageAction(id, nullptr)) {
            Fuzz::Check(world.feature->HasActiveInApp(id), "an inactive message got an action");
            world.Pump(action->RunAsync({}));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::AsText(data, size));
    SavedMessagesState(text);
    MessagesConfiguration(text);
    return 0;
}
