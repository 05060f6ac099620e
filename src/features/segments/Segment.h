#pragma once

// A group of players, identified by its id. Priority ranks segments that compete (higher wins); the name is
// for logs. Segments are shared and immutable; the kinds that decide membership derive from this class.

#include <cstdint>
#include <string>

namespace Corvella::Segments {

class Segment {
public:
    static constexpr std::int32_t AllId = 0;
    static constexpr std::int32_t NoneId = 500;

    virtual ~Segment() = default;

    std::int32_t Id() const noexcept { return id_; }
    const std::string& Name() const noexcept { return name_; }
    std::int32_t Priority() const noexcept { return priority_; }

    // "<name> (<id>), Priority=<priority>".
    std::string ToString() const {
        return name_ + " (" + std::to_string(id_) + "), Priority=" + std::to_string(priority_);
    }

protected:
    Segment(std::int32_t id, std::string name, std::int32_t priority)
        : id_(id), name_(std::move(name)), priority_(priority) {}

private:
    std::int32_t id_;
    std::string name_;
    std::int32_t priority_;
};

} // namespace Corvella::Segments
