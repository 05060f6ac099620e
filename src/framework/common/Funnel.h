#pragma once

// A funnel is the identity of one user flow: the chain of messages, queued actions, popups, purchases and
// analytics events that one user action or automatic trigger sets off. Funnels are immutable and shared by
// reference; two funnels are the same flow only when they are the same object, so code that matches flows
// compares the Id texts. FunnelDto is the transfer form inside saved and sent records.

#include "framework/json/JsonFields.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace Corvella {

// Members in this order, written in JSON under exactly these names.
struct FunnelDto {
    std::optional<std::string> id;
    std::optional<std::string> s;
    std::optional<std::string> t;
    std::optional<std::string> f;

    bool operator==(const FunnelDto&) const = default;
};
CORVELLA_JSON_FIELDS(FunnelDto, id, s, t, f)

class Funnel {
public:
    using Text = std::optional<std::string>;

    // A funnel with a newly generated id and no source, trigger or type.
    static std::shared_ptr<const Funnel> CreateDefault();
    // A funnel with a newly generated id and the three texts as passed.
    static std::shared_ptr<const Funnel> Create(Text source, Text trigger, Text type);
    // A funnel with exactly the passed texts; nothing is generated or checked.
    static std::shared_ptr<const Funnel> CreateExplicit(Text id, Text source, Text trigger, Text type);
    static std::shared_ptr<const Funnel> FromDto(const FunnelDto& dto);

    FunnelDto ToDto() const;

    const Text& Id() const noexcept { return funnelId_; }
    const Text& Source() const noexcept { return source_; }
    const Text& Trigger() const noexcept { return trigger_; }
    const Text& Type() const noexcept { return feature_; }

    // The text form is the id alone (empty when the funnel has none).
    std::string ToString() const { return funnelId_.value_or(std::string{}); }

    Funnel(const Funnel&) = delete;
    Funnel& operator=(const Funnel&) = delete;

private:
    Funnel(Text id, Text source, Text trigger, Text feature);

    // 32 lowercase hexadecimal digits of a new random GUID; fails when the system cannot make one.
    static std::string GenerateHash32();

    Text funnelId_;
    Text source_;
    Text trigger_;
    Text feature_;
};

inline std::ostream& operator<<(std::ostream& os, const Funnel& funnel) {
    return os << funnel.ToString();
}

} // namespace Corvella
