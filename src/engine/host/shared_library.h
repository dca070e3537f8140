#pragma once

#include <stdexcept>
#include <string>
#include <variant>

namespace Engine {

/// A shared library that the program loads only once a path needs it, so that a start pays nothing for it. It stays
/// loaded for the life of the process, and so do the functions found in it.
class SharedLibrary {
public:
    /// `purpose` begins the error, as in "cannot load the video libraries". Throws `std::runtime_error` with it and
    /// the loader's reason.
    SharedLibrary(const std::string& file, std::string purpose);

    /// Sets `function` to the function of that name. Throws `std::runtime_error` when the library lacks it.
    template <class Function>
    void Find(Function& function, const char* name) const {
        function = reinterpret_cast<Function>(Address(name));
    }

private:
    void* Address(const char* name) const;
    [[noreturn]] void Fail() const;

    std::string purpose_;
    void* handle_ = nullptr;
};

/// The table of functions that `load` fills, made at the first call. When `load` throws, that call and every later one
/// throws its error, so that each use fails alike and the program goes on without the library.
template <class Table, Table (*load)()>
const Table& LoadOnce() {
    static const std::variant<Table, std::string> loaded = []() -> std::variant<Table, std::string> {
        try {
            return load();
        } catch (const std::runtime_error& error) {
            return error.what();
        }
    }();
    if (const auto* error = std::get_if<std::string>(&loaded)) throw std::runtime_error(*error);
    return std::get<Table>(loaded);
}

}  // namespace Engine
