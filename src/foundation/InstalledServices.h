#pragma once
// One installed implementation of a services interface (ProgramServices, FieldServices), else the interface's own
// defaults, which stand for a program without the windows or the field state that answer. Whoever answers
// installs its implementation while it lives; tests install fakes.

#include <memory>
#include <utility>

namespace qvt {

template <class Services>
class InstalledServices {
public:
    static Services& Get()
    {
        static Services defaults;
        return Slot() ? *Slot() : defaults;
    }
    // Installs services (not owned; nullptr goes back to the defaults) and returns the ones it replaces.
    static Services* Set(Services* services) { return std::exchange(Slot(), services); }
    static bool IsInstalled(const Services* services) { return services && Slot() == services; }

private:
    static Services*& Slot()
    {
        static Services* installed = nullptr;
        return installed;
    }
};

// Installs services for the lifetime of the object. On the way out, while they are still the installed ones, the
// ones they replaced come back; when something else was installed since, that stays.
template <class Services>
class ScopedServices {
public:
    explicit ScopedServices(Services& services) : m_services(&services), m_previous(Installed::Set(&services)) {}
    ~ScopedServices()
    {
        if (Installed::IsInstalled(m_services))
            Installed::Set(m_previous);
    }
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    using Installed = InstalledServices<Services>;
    Services* m_services;
    Services* m_previous;
};

// Owns an implementation and keeps it installed while it lives (the field state's, the main frame's).
template <class Services>
class OwnedServices {
public:
    explicit OwnedServices(std::unique_ptr<Services> services)
        : m_services(std::move(services)), m_installed(*m_services)
    {
    }

private:
    std::unique_ptr<Services> m_services;
    ScopedServices<Services> m_installed;
};

}  // namespace qvt
