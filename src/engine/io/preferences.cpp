/*
 * Serves typed settings from one JSON object in memory, guarded by a mutex. Getters and setters go
 * through a short-lived `Access`, which takes the lock and loads the file if none is loaded.
 * Changes only mark the store; `Save` writes the whole object, and `Reload` makes the next
 * `Access` load again.
 */
#include "engine/io/preferences.h"

#include <mutex>

#include <fmt/core.h>

#include "engine/base/log.h"
#include "engine/core/loop.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"

namespace Engine::Preferences {
namespace {

struct Store {
    std::mutex mutex;
    /// Empty until the values have been read.
    Files::Path file;
    Json values;
    bool changed = false;
};

// The store is never destroyed, so a call made while static objects are being torn down still
// finds it.
Store& TheStore() {
    static auto& store = *new Store;
    return store;
}

/// A file that cannot be read is moved out of the way of the next save, so that it can still be repaired.
void SetAside(const Files::Path& file, std::string_view problem) {
    Log::Error(fmt::format("the preferences start empty: {}", problem));
    std::error_code ignored;
    // An earlier ".damaged" file is replaced. A failed rename is ignored, and the preferences
    // start empty all the same.
    std::filesystem::rename(file, file.string() + ".damaged", ignored);
}

// The result is an object in every case, as the keyed access elsewhere expects: a file holding
// just `[1, 2]` is set aside like one that does not parse.
Json ReadValues(const Files::Path& file) {
    if (!Files::Exists(file)) return Json::Object();
    try {
        Json values = Json::Load(file);
        if (values.IsObject()) return values;
        SetAside(file, fmt::format("{}:{}: expected an object", file.string(), values.Line()));
    } catch (const std::runtime_error& error) {
        SetAside(file, error.what());
    }
    return Json::Object();
}

/// Holds the lock over the store, which it reads on first use.
class Access {
public:
    Access() {
        if (!store_.file.empty()) return;
        // The folder is asked for only here, so a later `SetDataDir` takes effect after `Reload`.
        store_.file = Paths::DataDir() / "preferences.json";
        store_.values = ReadValues(store_.file);
    }

    const Json& Values() const { return store_.values; }
    Json& Change() {
        store_.changed = true;
        return store_.values;
    }

private:
    Store& store_ = TheStore();
    // Declared after `store_`, which it needs, and taken before the constructor's body runs. The
    // mutex is not recursive: a second `Access` in the same thread would block.
    std::lock_guard<std::mutex> lock_{store_.mutex};
};

[[maybe_unused]] const bool kSavesWithTheLoop = [] {
    Loop::OnPause().Add([](bool isPaused) {
        if (isPaused) Save();
    });
    Loop::OnShutdown().Add(Save);
    return true;
}();

}  // namespace

int GetInt(std::string_view key, int fallback) {
    Access access;
    const Json& value = access.Values()[key];
    return value.IsInteger() ? value.IntOr(fallback) : fallback;
}

float GetFloat(std::string_view key, float fallback) {
    Access access;
    const Json& value = access.Values()[key];
    // A number set by `SetInt` is of another type here, so it gives the fallback instead of being
    // converted.
    return value.IsInteger() ? fallback : value.FloatOr(fallback);
}

std::string GetString(std::string_view key, std::string_view fallback) {
    return Access().Values()[key].StringOr(fallback);
}

void SetInt(std::string_view key, int value) {
    Access().Change()[key] = value;
}

void SetFloat(std::string_view key, float value) {
    // A double is always written with its point, which tells it from an integer when it is read again.
    Access().Change()[key] = static_cast<double>(value);
}

void SetString(std::string_view key, std::string_view value) {
    Access().Change()[key] = value;
}

bool HasKey(std::string_view key) {
    return Access().Values().Contains(key);
}

std::vector<std::string> Keys() {
    const Access access;
    std::vector<std::string> keys;
    for (const auto& [key, value] : access.Values().Members()) {
        keys.push_back(key);
    }
    return keys;
}

void DeleteKey(std::string_view key) {
    Access().Change().Remove(key);
}

void DeleteAll() {
    Access().Change() = Json::Object();
}

void Save() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    // Only `Access` sets the mark, and it fills in `file` first, so past this line the path is
    // known.
    if (!store.changed) return;
    try {
        Files::Write(store.file, store.values.Dump(2) + "\n");
        store.changed = false;
    } catch (const IoError& error) {
        Log::Error(fmt::format("the preferences were not saved: {}", error.what()));
    }
}

void Reload() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.file.clear();
    store.changed = false;
}

}  // namespace Engine::Preferences
