#pragma once

// The SDK's crash reporting: Log writes one line into the crash log, RecordException one non-fatal report;
// the collection switch, the user id and the user metadata that reports carry are settings of their own. The stand-in
// keeps all of it, lines and reports in call order. Thread-safe.

#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Cloud {

struct CrashRecord {
    enum class Kind { Line, Exception };
    Kind Type = Kind::Line;
    // The line, or the text of the exception.
    std::string Text;
    std::exception_ptr Error;
};

class CrashReporting {
public:
    void Log(const std::string& line);
    void RecordException(const std::exception_ptr& error);

    std::vector<CrashRecord> Records() const;
    // The lines and exception texts only, exceptions written as "!" + text.
    std::vector<std::string> Texts() const;
    void Clear();
    // While set, every call fails with a CloudException and records nothing.
    void SetFailing(bool failing);

    void SetCollectionEnabled(bool enabled);
    std::optional<bool> CollectionEnabled() const;
    void SetUserId(std::string userId);
    std::optional<std::string> UserId() const;
    // The user metadata later reports carry: a key set again takes the new text.
    void SetUserMetadata(const std::string& key, const std::string& value);
    std::map<std::string, std::string> UserMetadata() const;

    // The process's instance.
    static std::shared_ptr<CrashReporting> Default();

private:
    mutable std::mutex mutex_;
    std::vector<CrashRecord> records_;
    bool failing_ = false;
    std::optional<bool> collectionEnabled_;
    std::optional<std::string> userId_;
    std::map<std::string, std::string> userMetadata_;
};

} // namespace Corvella::Cloud
