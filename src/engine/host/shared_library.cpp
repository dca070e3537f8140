/*
 * Wraps dlopen and dlsym, and turns their failures into exceptions.
 */
#include "engine/host/shared_library.h"

#include <dlfcn.h>
#include <fmt/core.h>

#include <stdexcept>

namespace Engine {

SharedLibrary::SharedLibrary(const std::string& file, std::string purpose) : purpose_(std::move(purpose)) {
    // RTLD_NOW resolves the library's functions here, so an unresolved one fails the load and not
    // a later call.
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) Fail();
}

void* SharedLibrary::Address(const char* name) const {
    // Clears any older error, so that Fail reports this lookup's.
    dlerror();
    void* address = dlsym(handle_, name);
    if (!address) Fail();
    return address;
}

void SharedLibrary::Fail() const {
    throw std::runtime_error(fmt::format("{}: {}", purpose_, dlerror()));
}

}  // namespace Engine
