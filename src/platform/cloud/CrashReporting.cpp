/*
 * Keeps crash lines, reports and settings in memory behind one mutex and hands out copies, so a
 * caller's snapshot stays unchanged while other threads add more. Log, RecordException and
 * SetUserMetadata test the failing switch under the lock before they store anything; the reads,
 * Clear and the other setters work regardless of it. Default shares one instance, while separately
 * made ones have their own state.
 */
#include "platform/cloud/CrashReporting.h"

#include "platform/cloud/CloudException.h"

namespace Corvella::Cloud {

void CrashReporting::Log(const std::string& line) {
    std::lock_guard lock(mutex_);
    if (failing_) {
        throw CloudException(1, "Crash reporting is not available.");
    }
    records_.push_back({CrashRecord::Kind::Line, line, nullptr});
}

void CrashReporting::RecordException(const std::exception_ptr& error) {
    // Made before locking, so other threads do not wait for the formatting.
    std::string text = ExceptionToString(error);
    std::lock_guard lock(mutex_);
    if (failing_) {
        throw CloudException(1, "Crash reporting is not available.");
    }
    records_.push_back({CrashRecord::Kind::Exception, std::move(text), error});
}

std::vector<CrashRecord> CrashReporting::Records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

std::vector<std::string> CrashReporting::Texts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    for (const auto& record : records_) {
        // The line "boot" stays "boot", while an exception with that text becomes "!boot".
        texts.push_back(record.Type == CrashRecord::Kind::Line ? record.Text : "!" + record.Text);
    }
    return texts;
}

void CrashReporting::Clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

void CrashReporting::SetFailing(bool failing) {
    std::lock_guard lock(mutex_);
    failing_ = failing;
}

void CrashReporting::SetCollectionEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    collectionEnabled_ = enabled;
}

// Holds no value until SetCollectionEnabled was called, so "never set" differs from false.
std::optional<bool> CrashReporting::CollectionEnabled() const {
    std::lock_guard lock(mutex_);
    return collectionEnabled_;
}

void CrashReporting::SetUserId(std::string userId) {
    std::lock_guard lock(mutex_);
    userId_ = std::move(userId);
}

std::optional<std::string> CrashReporting::UserId() const {
    std::lock_guard lock(mutex_);
    return userId_;
}

void CrashReporting::SetUserMetadata(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    if (failing_) {
        throw CloudException(1, "Crash reporting is not available.");
    }
    userMetadata_[key] = value;
}

std::map<std::string, std::string> CrashReporting::UserMetadata() const {
    std::lock_guard lock(mutex_);
    return userMetadata_;
}

std::shared_ptr<CrashReporting> CrashReporting::Default() {
    // C++ initialises a local static once, even when several threads arrive here together.
    static const auto instance = std::make_shared<CrashReporting>();
    return instance;
}

} // namespace Corvella::Cloud
