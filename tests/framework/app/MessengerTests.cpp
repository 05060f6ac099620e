/*
 * Checks message delivery through a logging messenger that wraps a plain store of recipients, and
 * the static facade that forwards to a replaceable default. The fixture links all parts: a send
 * goes through the logging layer, which writes one entry, and on to the store, which calls the
 * recipients in order of registration. Recipients write to a shared journal or to counters, so a
 * test can compare what was delivered with what was logged. The last tests cover the messages
 * themselves, their lazily created funnel and their text forms.
 */
#include "framework/app/ApplicationMessages.h"
#include "framework/app/LoggerMessenger.h"
#include "framework/app/Messenger.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "framework/app/ValueChangedMessage.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella {
namespace {

using Logging::LogLevel;

class PingMessage final : public Message {};
class PongMessage final : public Message {};

class PlayerLevelChangedMessage final : public ValueChangedMessage<int> {
public:
    using ValueChangedMessage<int>::ValueChangedMessage;
};

// Implements no recipient interface, so it has to be registered together with a handler. Several
// listeners point to one journal, which therefore shows the order of calls across them.
struct Listener {
    std::string name;
    std::vector<std::string>* journal;
};

// Has one Receive overload per message type and registers without a handler. Each type still needs
// its own Register call.
class PingReceiver final : public IRecipient<PingMessage>, public IRecipient<PongMessage> {
public:
    void Receive(PingMessage&) override { ++pings; }
    void Receive(PongMessage&) override { ++pongs; }
    int pings = 0;
    int pongs = 0;
};

class MessengerTest : public ::testing::Test {
protected:
    MessengerTest() {
        // Trace lets the Debug entries for sends through as well as the errors.
        auto [f, r] = Logging::RecordingLoggerTarget::CreateFactory(LogLevel::Trace);
        factory = f;
        recorder = r;
        // Kept apart from the wrapper so that a test can compare it with what Inner returns.
        store = std::make_shared<StrongReferenceMessenger>();
        messenger = Messenger::Create(factory->CreateLogger("App"), LogLevel::Debug, store);
    }

    // Registers a handler that writes the listener's name first and runs the extra step
    // afterwards, so a throwing step still leaves its name in the journal. The step is captured by
    // value because the handler is called long after this method has returned.
    void Listen(Listener& listener, std::function<void(Listener&, PingMessage&)> extra = {}) {
        MessengerExtensions::Register<PingMessage, Listener>(*messenger, listener,
                                                             [extra](Listener& l, PingMessage& m) {
                                                                 l.journal->push_back(l.name);
                                                                 if (extra) {
                                                                     extra(l, m);
                                                                 }
                                                             });
    }

    std::shared_ptr<Logging::LoggerFactory> factory;
    std::shared_ptr<Logging::RecordingLoggerTarget> recorder;
    std::shared_ptr<StrongReferenceMessenger> store;
    std::shared_ptr<LoggerMessenger> messenger;
    std::vector<std::string> journal;
};

TEST_F(MessengerTest, Send_WithoutRecipients_LogsTheMessageOnceAndReturnsIt) {
    PingMessage ping;
    PingMessage& returned = MessengerExtensions::Send(*messenger, ping);

    // The addresses are compared: the caller gets back its own message, not a copy.
    EXPECT_EQ(&returned, &ping);
    ASSERT_EQ(recorder->Count(), 1u);
    EXPECT_EQ(recorder->Entries()[0].Level, LogLevel::Debug);
    EXPECT_EQ(recorder->Entries()[0].Message, "PingMessage");
}

TEST_F(MessengerTest, Create_OverALoggingMessenger_WrapsItsInnerSoASendIsLoggedOnce) {
    auto again = Messenger::Create(factory->CreateLogger("App"), LogLevel::Debug, messenger);
    // The new wrapper sits directly on the store. If it were stacked on the existing wrapper, the
    // send below would pass two logging layers and leave two entries.
    EXPECT_EQ(again->Inner(), store);

    MessengerExtensions::Send(*again, PingMessage());
    EXPECT_EQ(recorder->Count(), 1u);
}

TEST_F(MessengerTest, Register_SameRecipientTwice_LogsAndFails_OtherMessageTypeSucceeds) {
    Listener a{"a", &journal};
    Listen(a);

    EXPECT_THROW(Listen(a), InvalidOperationException);
    const auto entries = recorder->Entries();
    // The one entry is the failure. The first, successful registration logged nothing.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Level, LogLevel::Error);
    EXPECT_EQ(entries[0].Message, "The recipient Listener has already subscribed to message PingMessage.");
    EXPECT_TRUE(entries[0].Exception);

    // A registration is identified by recipient and message type together, so the same listener
    // may still subscribe to another type.
    EXPECT_NO_THROW(
        (MessengerExtensions::Register<PongMessage, Listener>(*messenger, a, [](Listener&, PongMessage&) {})));
    EXPECT_TRUE(MessengerExtensions::IsRegistered<PongMessage>(*messenger, a));
}

TEST_F(MessengerTest, Send_ThrowingRecipient_OthersStillReceiveAndTheSenderSeesNoError) {
    Listener a{"a", &journal}, b{"b", &journal}, c{"c", &journal};
    Listen(a);
    Listen(b, [](Listener&, PingMessage&) { throw InvalidOperationException("boom"); });
    Listen(c);

    EXPECT_NO_THROW(MessengerExtensions::Send(*messenger, PingMessage()));

    // The name of b is here because the handler journals before it throws, and c shows that
    // delivery went on after the failure.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));
    const auto entries = recorder->Entries();
    ASSERT_EQ(entries.size(), 2u);
    // Entry 0 is the Debug line for the send itself. The failure of b follows as entry 1 with its
    // exception attached, and this log entry is where it surfaces, since Send does not throw.
    EXPECT_EQ(entries[1].Level, LogLevel::Error);
    EXPECT_EQ(entries[1].Message, "PingMessage failed");
    EXPECT_TRUE(entries[1].Exception);
}

TEST_F(MessengerTest, Send_UnregisterDuringSend_SkipsTheRemovedRecipientAndLaterRegistrationsWaitForTheNextSend) {
    Listener a{"a", &journal}, b{"b", &journal}, c{"c", &journal}, late{"late", &journal};
    // Changes the registrations while they are being delivered. Because a removes itself, this
    // handler runs once; a second run would register late again and fail as a duplicate.
    Listen(a, [&](Listener& self, PingMessage&) {
        MessengerExtensions::Unregister<PingMessage>(*messenger, self); // itself
        MessengerExtensions::Unregister<PingMessage>(*messenger, b);    // a later one
        Listen(late);
    });
    Listen(b);
    Listen(c);

    MessengerExtensions::Send(*messenger, PingMessage());
    // b was removed before its turn came and is skipped. late was added during this send and has
    // to wait, while c is untouched by both changes.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "c"}));

    journal.clear();
    MessengerExtensions::Send(*messenger, PingMessage());
    // Now a and b are gone, and late stands behind c because it registered last.
    EXPECT_EQ(journal, (std::vector<std::string>{"c", "late"}));
}

TEST_F(MessengerTest, ReceiveInterface_DeliversEachTypeToItsOwnReceive_AndUnregisterAllDropsBoth) {
    PingReceiver receiver;
    // No handler is passed, so the messages arrive through the matching Receive overload.
    MessengerExtensions::Register<PingMessage>(*messenger, receiver);
    MessengerExtensions::Register<PongMessage>(*messenger, receiver);
    // Identity is the complete object, whichever base it is seen through.
    EXPECT_TRUE(
        MessengerExtensions::IsRegistered<PingMessage>(*messenger, static_cast<IRecipient<PongMessage>&>(receiver)));

    MessengerExtensions::Send(*messenger, PingMessage());
    MessengerExtensions::Send(*messenger, PongMessage());
    MessengerExtensions::Send(*messenger, PongMessage());
    EXPECT_EQ(receiver.pings, 1);
    EXPECT_EQ(receiver.pongs, 2);

    // Drops the Ping and the Pong registration in one call. The next Ping leaves the counter at 1,
    // and the Pong side is checked by lookup.
    MessengerExtensions::UnregisterAll(*messenger, receiver);
    MessengerExtensions::Send(*messenger, PingMessage());
    EXPECT_EQ(receiver.pings, 1);
    EXPECT_FALSE(MessengerExtensions::IsRegistered<PongMessage>(*messenger, receiver));
}

TEST_F(MessengerTest, SharedRecipient_IsKeptAliveUntilReset) {
    auto owned = std::make_shared<Listener>(Listener{"owned", &journal});
    std::weak_ptr<Listener> weak = owned;
    MessengerExtensions::Register<PingMessage, Listener>(
        *messenger, owned, [](Listener& l, PingMessage&) { l.journal->push_back(l.name); });
    // Gives up the test's own reference, so from here on the registration alone keeps the listener
    // alive. Reset must release it, or the weak pointer would not expire.
    owned.reset();

    MessengerExtensions::Send(*messenger, PingMessage());
    EXPECT_EQ(journal, std::vector<std::string>{"owned"});
    messenger->Reset();
    EXPECT_TRUE(weak.expired());
}

TEST_F(MessengerTest, Channels_AreSeparate) {
    Listener a{"a", &journal};
    // The last argument names the channel. A send without a channel does not reach this
    // registration, and a send to the same name does.
    MessengerExtensions::Register<PingMessage, Listener>(
        *messenger, a, [](Listener& l, PingMessage&) { l.journal->push_back(l.name); }, "team");

    MessengerExtensions::Send(*messenger, PingMessage());
    EXPECT_TRUE(journal.empty());
    MessengerExtensions::Send(*messenger, PingMessage(), "team");
    EXPECT_EQ(journal, std::vector<std::string>{"a"});
}

TEST(MessengerDefaultTest, FacadeShortcuts_GoThroughTheCurrentDefault) {
    // The default is shared by the whole process, so it is saved here and put back at the end.
    // Otherwise later tests would send into this test's recorder.
    const auto previous = Messenger::Default();
    auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(LogLevel::Trace);
    Messenger::SetDefault(Messenger::Create(factory->CreateLogger("App")));

    PingReceiver receiver;
    std::vector<std::string> journal;
    Listener listener{"listener", &journal};
    Messenger::Register<PingMessage>(receiver);
    Messenger::Register<PingMessage, Listener>(listener,
                                               [](Listener& l, PingMessage&) { l.journal->push_back(l.name); });
    EXPECT_TRUE((Messenger::IsRegistered<PingMessage>(receiver)));

    PingMessage ping;
    EXPECT_EQ(&Messenger::Send(ping), &ping);
    Messenger::Unregister<PingMessage>(receiver);
    Messenger::Send(PingMessage());
    Messenger::Unregister<PingMessage>(listener);

    // The receiver left after the first send and saw one message; the listener stayed for both.
    // Each send is logged once, however many recipients it has.
    EXPECT_EQ(receiver.pings, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"listener", "listener"}));
    EXPECT_EQ(recorder->Messages(), (std::vector<std::string>{"PingMessage", "PingMessage"}));
    Messenger::SetDefault(previous);
}

TEST(MessengerDefaultTest, SettingNone_FailsNamingDefault) {
    try {
        Messenger::SetDefault(nullptr);
        FAIL() << "expected an error";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "Default");
    }
    // The refused assignment leaves a usable default in place.
    EXPECT_NE(Messenger::Default(), nullptr);
}

TEST(LoggerMessengerTest, MissingLoggerOrInner_FailNamingTheArgument) {
    auto logger = Logging::RecordingLoggerTarget::CreateFactory().first->CreateLogger("x");
    try {
        LoggerMessenger(nullptr, LogLevel::Debug, StrongReferenceMessenger::Default());
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "logger");
    }
    try {
        LoggerMessenger(logger, LogLevel::Debug, nullptr);
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "messenger");
    }
}

// Counts how often the base class asks for a funnel. The counter is mutable because CreateFunnel
// is const.
class CountingMessage final : public Message {
public:
    using Message::Message;
    mutable int created = 0;

protected:
    std::shared_ptr<const Corvella::Funnel> CreateFunnel() const override {
        ++created;
        return Message::CreateFunnel();
    }
};

TEST(MessageTest, Funnel_IsCreatedOnceWhenNoneWasGiven_AndNeverWhenOneWas) {
    CountingMessage lazy;
    const auto first = lazy.Funnel();
    EXPECT_NE(first, nullptr);
    // The second call returns the same funnel object, so creation happens on first use and the
    // result is kept.
    EXPECT_EQ(lazy.Funnel(), first);
    EXPECT_EQ(lazy.created, 1);
    EXPECT_EQ(first->Id()->size(), 32u);

    const auto given = Funnel::Create(std::nullopt, std::nullopt, std::string("App"));
    CountingMessage withFunnel(given);
    EXPECT_EQ(withFunnel.Funnel(), given);
    // A funnel passed to the constructor is handed back as it is, and the creation hook is not
    // called.
    EXPECT_EQ(withFunnel.created, 0);
}

TEST(MessageTest, TextForms) {
    const auto funnel = Funnel::CreateDefault();
    // The arguments of a value change are the new value and then the old one, while the text shows
    // old before new: (5, 3) prints as 3 -> 5.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {OnApplicationPauseMessage(true, funnel).ToString(), "OnApplicationPauseMessage(True)"},
        {OnApplicationPauseMessage(false, funnel).ToString(), "OnApplicationPauseMessage(False)"},
        {OnApplicationFocusMessage(true, funnel).ToString(), "OnApplicationFocusMessage(True)"},
        {OnApplicationQuitMessage(funnel).ToString(), "OnApplicationQuitMessage"},
        {LowMemoryMessage(funnel).ToString(), "LowMemoryMessage"},
        {PlayerLevelChangedMessage(5, 3).ToString(), "PlayerLevelChangedMessage(3 -> 5)"},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
}

} // namespace
} // namespace Corvella
