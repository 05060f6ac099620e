#pragma once

namespace Corvella {

// The HTTP client factory as the application root sees it: the root makes it, keeps it and hands it to the
// application. The HTTP layer's factory derives from this and adds the client operations.
class IHttpClientFactory {
public:
    virtual ~IHttpClientFactory() = default;
};

} // namespace Corvella
