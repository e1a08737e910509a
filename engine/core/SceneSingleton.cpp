/*
 * Reports two live components of one class in a scene as a single error line, with the class name
 * demangled for reading.
 */
#include "engine/core/SceneSingleton.h"

#include <cstdlib>
#include <memory>
#include <string>

#include <cxxabi.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace
{
// The class's name as written in the code ("UpgradeManager"), not the compiler's mangled one.
std::string ReadableName(const std::type_info& kind)
{
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free, not
    // delete.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(kind.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(kind.name());
}
} // namespace

// Only logs; SceneSingleton::Awake calls it before overwriting Instance, while the earlier
// component's object can still be reached.
void SceneSingletons::LogSecondInstance(const std::type_info& kind, const GameObject& first,
                                        const GameObject& second)
{
    Log::Error("A second live " + ReadableName(kind) + " on " + Log::Quoted(second.GetName()) +
               " replaces the one on " + Log::Quoted(first.GetName()));
}
