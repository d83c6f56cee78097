#pragma once
// Points the program's resource folder elsewhere for the life of the object (an empty folder shows what
// missing files do), then puts the environment back and lets the next look-up find the build tree again.

#include "foundation/ResourcePaths.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace qvt::test {

class ScopedResources {
public:
    // An empty folder unsets the variable, so that the program's own search runs.
    explicit ScopedResources(const std::string& folder)
    {
        if (const char* previous = std::getenv(qvt::ResourcePaths::kEnvironmentVariable))
            m_previous = previous;
        Set(folder.empty() ? std::nullopt : std::optional<std::string>(folder));
    }
    ~ScopedResources() { Set(m_previous); }
    ScopedResources(const ScopedResources&) = delete;
    ScopedResources& operator=(const ScopedResources&) = delete;

private:
    static void Set(const std::optional<std::string>& value)
    {
        if (value)
            setenv(qvt::ResourcePaths::kEnvironmentVariable, value->c_str(), 1);
        else
            unsetenv(qvt::ResourcePaths::kEnvironmentVariable);
        qvt::ResourcePaths::Reset();
    }

    std::optional<std::string> m_previous;
};

} // namespace qvt::test
