#pragma once

// What the day calendars' tests share: a feature context on a manual clock set to noon UTC of a fixed day, the
// messages of the calendars as their texts, and readers of the player's balances and saved states.

#include "features/framework/FrameworkTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "player/skus/SkuId.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/common/DateTimeUtility.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

using namespace std::chrono_literals;

constexpr auto CalendarCoins = static_cast<std::int64_t>(SkuId::Coins);
constexpr auto CalendarHammer = static_cast<std::int64_t>(SkuId::Hammer);

// The texts of the messages that came, in order.
struct CalendarMessageLog {
    std::vector<std::string> texts;
    std::size_t Count(const std::string& prefix) const {
        std::size_t n = 0;
        for (const auto& text : texts) {
            n += text.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return n;
    }
};

class DayCalendarFixture : public ::testing::Test, public Features::Testing::FrameworkFixture {
protected:
    DayCalendarFixture() {
        clock->SetUtcNow(Day0());
        services->Add<Analytics::IAnalyticsProvider>(analytics);
    }
    ~DayCalendarFixture() override { MessengerExtensions::UnregisterAll(*messenger, log); }

    // 2026-03-10 12:00 UTC.
    static UtcTime Day0() { return std::chrono::sys_days{std::chrono::year{2026} / 3 / 10} + 12h; }
    template <typename TMessage> void Log() {
        MessengerExtensions::Register<TMessage>(
            *messenger, log, [](CalendarMessageLog& l, TMessage& m) { l.texts.push_back(m.ToString()); });
    }
    std::int64_t Amount(SkuId sku) const { return player->Inventory().GetAmount(sku); }
    std::string Saved(const std::string& key) const {
        std::string text;
        player->Features().TryGetValue(key, text);
        return text;
    }
    void Save(const std::string& key, const std::string& text) { player->Features().SetValue(key, text); }
    static std::int64_t Unix(UtcTime time) { return DateTimeUtility::ToUnixTimestamp(time); }
    // A fresh feature context over the same player and records (a restart).
    void Restart() { context.reset(); }
    // The texts of the events of that name, in order.
    std::vector<std::string> Events(const std::string& name) const {
        std::vector<std::string> texts;
        for (const auto& event : analytics->Events()) {
            if (event.Name == name) {
                texts.push_back(event.ToString());
            }
        }
        return texts;
    }

    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    CalendarMessageLog log;
};

} // namespace Corvella::Tillora::Testing
