/*
 * Defines the connection states, with Unknown as the zero value, and a read-only interface for
 * querying the current one.
 */
#pragma once

#include <cstdint>

namespace Corvella::Http {

enum class HttpConnectionStatus : std::int32_t { Unknown = 0, Available = 1, NotAvailable = 2, NoNetwork = 3 };

// Whether the backend is reachable.
class IHttpConnectionStatusProvider {
public:
    virtual ~IHttpConnectionStatusProvider() = default;
    virtual HttpConnectionStatus ConnectionStatus() const = 0;
};

} // namespace Corvella::Http
