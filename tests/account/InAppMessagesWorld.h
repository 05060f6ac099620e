#pragma once

// The in-app messages feature over the framework's fakes: a manual clock, the player record, the configuration as
// built records ("inapps"), the player's segments settable, and the popups shown recorded.

#include "account/InAppMessagesFeature.h"
#include "framework/core/TaskCompletionSource.h"

#include "features/framework/FrameworkTestSupport.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

constexpr std::int32_t InAppsVersionCode = 120;

inline std::int64_t InAppsUnixNow(const ManualClock& clock) {
    return std::chrono::duration_cast<std::chrono::seconds>(clock.UtcNow().time_since_epoch()).count();
}

inline InAppMessageDto InfoMessage(std::int32_t id) {
    InAppMessageDto message;
    message.id = id;
    message.n = "Message " + std::to_string(id);
    message.sg = Segments::LogicGate::Or;
    message.s = std::vector<std::int32_t>{0};
    message.type = InAppTypes::Message;
    message.ht = "title_" + std::to_string(id);
    message.bt = "body_" + std::to_string(id);
    message.ct = "ok_" + std::to_string(id);
    message.img = "inapps/" + std::to_string(id) + ".png";
    message.a = InAppCtaTypes::CloseInapp;
    message.cm = InAppCloseModes::Show;
    return message;
}

class InAppMessagesWorld : public Features::Testing::FrameworkFixture {
public:
    void Configure(std::vector<InAppMessageDto> messages) {
        InAppConfig config;
        config.sg = Segments::LogicGate::Or;
        config.s = std::vector<std::int32_t>{0};
        config.c.emplace();
        for (auto& message : messages) {
            config.c->push_back(std::move(message));
        }
        records->Set("inapps", config);
    }

    std::shared_ptr<InAppMessagesFeature> Start() {
        context.reset();
        feature = Features::AbstractFeature::Create<InAppMessagesFeature>(
            Context(), InAppMessagesFeature::DefaultOptions(), InAppsVersionCode,
            [this](InAppMessageTexts texts, CancellationToken) -> Task<bool> {
                if (!popupShows) {
                    return Task<bool>::FromResult(false);
                }
                shown.push_back(texts);
                if (holdOpen) {
                    open.emplace_back();
                    return open.back().Task();
                }
                return Task<bool>::FromResult(true);
            });
        Pump(feature->InitializeAsync({}));
        return feature;
    }

    std::string Saved() const {
        std::string text;
        player->Features().TryGetValue(InAppMessagesFeature::FeatureTag, text);
        return text;
    }

    std::shared_ptr<InAppMessagesFeature> feature;
    std::vector<InAppMessageTexts> shown;
    // false: the presenter finds no popup to show a message in.
    bool popupShows = true;
    // true: a shown message stays open until its source in `open` is completed (the player's close).
    bool holdOpen = false;
    std::vector<TaskCompletionSource<bool>> open;
};

} // namespace Corvella::Tillora::Testing
