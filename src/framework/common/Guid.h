#pragma once

// A 128-bit identifier. NewGuid makes a random (version 4) one from a generator of the calling thread, seeded
// once per thread from the system's secure random source: cheap enough for an id on every analytics event.
//
//   const Guid id = Guid::NewGuid();
//   id.ToHex();      // "3f2a...": 32 lowercase hexadecimal digits
//   id.ToString();   // "3f2a1c0e-...-...": the 8-4-4-4-12 form

#include <array>
#include <compare>
#include <cstdint>
#include <string>

namespace Corvella {

class Guid {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    // The empty GUID (all zero).
    constexpr Guid() noexcept = default;
    constexpr explicit Guid(const Bytes& bytes) noexcept : bytes_(bytes) {}

    static Guid NewGuid();

    const Bytes& ToBytes() const noexcept { return bytes_; }
    bool IsEmpty() const noexcept { return *this == Guid(); }
    std::string ToHex() const;
    std::string ToString() const;

    friend constexpr auto operator<=>(const Guid&, const Guid&) noexcept = default;
    friend constexpr bool operator==(const Guid&, const Guid&) noexcept = default;

private:
    Bytes bytes_{};
};

} // namespace Corvella
