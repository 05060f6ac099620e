/*
 * Forwards game events and user properties to an analytics implementation, with optional debug
 * lines. When through_ is set, it receives LogEvent and SetUserPropertyValue calls instead.
 * UpdatePlayerData takes one snapshot of the player and compares it with sent_, the values last
 * handled, so that unchanged properties are skipped.
 */
#include "analytics/CVEventManager.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Analytics {

CVEventManager::CVEventManager(std::shared_ptr<IAnalyticsProvider> analyticsImpl,
                               std::shared_ptr<Logging::ILoggerFactory> loggerFactory, bool logEvents, bool sendEvents)
    : analyticsImpl_(std::move(analyticsImpl)), logEvents_(logEvents), sendEvents_(sendEvents) {
    // A null analyticsImpl is accepted and turns sending off, but the logger is used without a
    // check and so needs its factory.
    if (!loggerFactory) {
        throw ArgumentNullException("loggerFactory");
    }
    logger_ = loggerFactory->CreateLogger(TagName);
}

void CVEventManager::LogEvent(const AnalyticsEvent& eventData) {
    if (through_) {
        through_->LogEvent(eventData);
        return;
    }
    if (logEvents_) {
        std::string text;
        for (const auto& parameter : eventData.Parameters()) {
            // Each pair brings its own leading space, as in " level=12 flag=True", because the
            // template puts none between its two placeholders.
            text += ' ';
            text += parameter.Name();
            text += '=';
            parameter.AppendTo(text);
        }
        logger_->LogDebug("Analytics {EventName}{Parameters}", eventData.Name(), text);
    }
    if (!sendEvents_ || !analyticsImpl_) {
        return;
    }
    try {
        analyticsImpl_->LogEvent(eventData);
    } catch (...) {
        logger_->LogError(std::current_exception(), "Analytics event {EventName} was not sent", eventData.Name());
    }
}

void CVEventManager::SetUserPropertyValue(const AnalyticsEventParameter& property) {
    if (through_) {
        through_->SetUserPropertyValue(property);
        return;
    }
    // Errors of the implementation reach the caller here, unlike in LogEvent.
    if (sendEvents_ && analyticsImpl_) {
        analyticsImpl_->SetUserPropertyValue(property);
    }
}

void CVEventManager::Initialize() {
    initialized_ = true;
}

void CVEventManager::UpdatePlayerData() {
    if (!playerData_) {
        return;
    }
    const AnalyticsPlayerData data = playerData_();
    // The user id bypasses the comparison and goes out on every refresh.
    SendUserId(data.UserId);
    SendIfChanged("ouid", data.OriginalUserId, sent_.OriginalUserId, true);
    SendIfChanged("dgroup", data.DifficultyGroup, sent_.DifficultyGroup, true);
    SendIfChanged("farm_name", data.FarmName, sent_.FarmName, true);
    // A false last argument means the property is only written to the debug log, not sent; isPass
    // and storySkip are treated the same way.
    SendIfChanged("location", data.Location, sent_.Location, false);
    SendIfChanged("task", data.Task, sent_.Task, true);
    SendIfChanged("isPass", std::string(data.IsPass ? "true" : "false"), sent_.IsPass, false);
    SendIfChanged("storySkip", std::string(data.StorySkip ? "true" : "false"), sent_.StorySkip, false);
    SendIfChanged("level", std::to_string(data.Level), sent_.Level, true);
}

void CVEventManager::OnSignedIn(const std::string& userId) {
    // The refresh comes first because it sends the snapshot's user id; the id given here must be
    // the last one sent.
    UpdatePlayerData();
    SendUserId(userId);
}

void CVEventManager::SendUserId(const std::optional<std::string>& userId) {
    if (logEvents_) {
        logger_->LogDebug("Analytics user id {UserId}", userId.value_or("<none>"));
    }
    if (!sendEvents_ || !analyticsImpl_) {
        return;
    }
    try {
        analyticsImpl_->SetUserProperty("uid", userId);
    } catch (...) {
        logger_->LogError(std::current_exception(), "Analytics user id was not sent");
    }
}

// False means the implementation threw. A send that is switched off or not wanted counts as done.
bool CVEventManager::SendUserProperty(const std::string& name, const std::optional<std::string>& value,
                                      bool toImplementation) {
    if (logEvents_) {
        logger_->LogDebug("Analytics user property {Name}={Value}", name, value.value_or("<none>"));
    }
    if (!toImplementation || !sendEvents_ || !analyticsImpl_) {
        return true;
    }
    try {
        analyticsImpl_->SetUserProperty(name, value);
        return true;
    } catch (...) {
        logger_->LogError(std::current_exception(), "Analytics user property {Name} was not sent", name);
        return false;
    }
}

void CVEventManager::SendIfChanged(const std::string& name, const std::optional<std::string>& value,
                                   std::optional<std::string>& last, bool toImplementation) {
    // A flag or the level is never none, so it also differs from a value never sent.
    if (value == last) {
        return;
    }
    // The value is remembered only after success, so a failed one is tried again at the next
    // refresh. Level 3 goes out once as "3" and is then skipped until it changes; a text that
    // becomes none is passed on as none.
    if (SendUserProperty(name, value, toImplementation)) {
        last = value;
    }
}

} // namespace Corvella::Analytics
