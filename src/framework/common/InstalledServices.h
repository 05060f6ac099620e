#pragma once

// One set of services of type TServices that a layer's scene components reach without an owner to hand it to
// them (as the game's code reaches the application root's accessors): the application installs it once it has
// built the services; a reader finds an empty set (every service missing) while none is installed. The scope
// installs a set for its lifetime and puts the previous one back (tests). Main thread only.
//
//   using StoreEnvironment = InstalledServices<StoreServices>;
//   StoreEnvironment::Install(services);
//   if (const auto& store = StoreEnvironment::Current().store) { ... }

#include <memory>
#include <utility>

namespace Corvella {

template <typename TServices> class InstalledServices {
public:
    // Replaces the installed services (null uninstalls them).
    static void Install(std::shared_ptr<const TServices> services) { Installed() = std::move(services); }
    // The installed services; an empty set when none are installed.
    static const TServices& Current() noexcept {
        static const TServices none{};
        const auto& installed = Installed();
        return installed ? *installed : none;
    }

    class Scope {
    public:
        explicit Scope(std::shared_ptr<const TServices> services) : previous_(Installed()) {
            Install(std::move(services));
        }
        ~Scope() { Install(std::move(previous_)); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::shared_ptr<const TServices> previous_;
    };

private:
    static std::shared_ptr<const TServices>& Installed() noexcept {
        static std::shared_ptr<const TServices> installed;
        return installed;
    }
};

} // namespace Corvella
