// The focused-time cancellation source on a manual clock and hand-driven frames.

#include "player/tools/FocusedTimeoutSource.h"

#include "framework/app/ApplicationMessages.h"
#include "framework/app/Messenger.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

#include <list>

namespace Corvella::Tillora::Testing {
namespace {

class Frames final : public IUpdateProvider {
public:
    std::shared_ptr<IDisposable> Subscribe(std::shared_ptr<IUpdatable> updatable, std::chrono::nanoseconds) override {
        auto entry = std::make_shared<Entry>();
        entry->updatable = std::move(updatable);
        entries_.push_back(entry);
        return entry;
    }
    void Frame() {
        for (const auto& entry : std::vector<std::shared_ptr<Entry>>(entries_.begin(), entries_.end())) {
            if (entry->active)
                entry->updatable->Update();
        }
    }
    std::size_t Active() const {
        std::size_t n = 0;
        for (const auto& e : entries_)
            n += e->active ? 1 : 0;
        return n;
    }

private:
    struct Entry final : IDisposable {
        std::shared_ptr<IUpdatable> updatable;
        bool active = true;
        void Dispose() override { active = false; }
    };
    std::list<std::shared_ptr<Entry>> entries_;
};

struct TimeoutFixture {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Frames frames;
    std::pair<std::shared_ptr<Logging::LoggerFactory>, std::shared_ptr<Logging::RecordingLoggerTarget>> logging =
        Logging::RecordingLoggerTarget::CreateFactory();

    void Run(float seconds) {
        clock->Advance(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<float>(seconds)));
        frames.Frame();
    }
};

TEST(FocusedTimeoutSource, UnfocusedTimeDoesNotCount) {
    TimeoutFixture f;
    Focused::EngineCancellationTokenSource cts(Focused::TagText(std::nullopt, "ReloadVistara"), 30.0f, f.clock,
                                               f.frames, f.logging.first->CreateLogger("Timeout"));
    bool cancelled = false;
    auto registration = cts.Token().Register([&] { cancelled = true; });
    f.Run(10);
    Messenger::Send(OnApplicationFocusMessage(false, nullptr));
    for (int i = 0; i < 6; ++i)
        f.Run(10);
    Messenger::Send(OnApplicationFocusMessage(true, nullptr));
    f.Run(19);
    EXPECT_FALSE(cancelled);
    f.Run(1);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(f.frames.Active(), 0u);
    cts.Dispose();
    EXPECT_EQ(
        f.logging.second->Messages(),
        (std::vector<std::string>{"[App] ReloadVistara", "[App] ReloadVistara timed out: 90s (focused time is 30s)",
                                  "[App] ReloadVistara completed in 90s"}));
}

TEST(FocusedTimeoutSource, DisposingBeforeTheTimeoutCancelsNothing) {
    TimeoutFixture f;
    bool cancelled = false;
    {
        Focused::EngineCancellationTokenSource cts(Focused::TaggedText("Share", "Invite"), 30.0f, f.clock, f.frames,
                                                   f.logging.first->CreateLogger("Timeout"));
        auto registration = cts.Token().Register([&] { cancelled = true; });
        f.Run(5);
        cts.Dispose();
        f.Run(60);
    }
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(f.logging.second->Messages().back(), "[Share] Invite completed in 5s");
}

} // namespace
} // namespace Corvella::Tillora::Testing
