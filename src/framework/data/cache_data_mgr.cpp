/*
 * Passes named values on to the engine's preferences, with each key as text and truth values as
 * integers.
 */
#include "framework/data/cache_data_mgr.h"

#include "engine/io/preferences.h"

namespace Torvex::CacheDataMgr {

// The entry is filed under the key's text, so renaming an enumeration member that serves as a key
// loses sight of the value stored under its old name.
void SetInt(const Key& key, int value) {
    Preferences::SetInt(key.text, value);
}

int GetInt(const Key& key, int defaultValue) {
    return Preferences::GetInt(key.text, defaultValue);
}

void SetFloat(const Key& key, float value) {
    Preferences::SetFloat(key.text, value);
}

float GetFloat(const Key& key, float defaultValue) {
    return Preferences::GetFloat(key.text, defaultValue);
}

void SetString(const Key& key, std::string_view value) {
    Preferences::SetString(key.text, value);
}

std::string GetString(const Key& key, std::string_view defaultValue) {
    return Preferences::GetString(key.text, defaultValue);
}

void SetBool(std::string_view key, bool value) {
    Preferences::SetInt(key, value ? 1 : 0);
}

bool GetBool(std::string_view key) {
    // A counter stored with SetInt can be read as a flag too: 3 is true, 0 and -1 are false.
    return Preferences::GetInt(key) > 0;
}

bool HasKey(const Key& key) {
    return Preferences::HasKey(key.text);
}

std::vector<std::string> Keys() {
    return Preferences::Keys();
}

void DeleteKey(const Key& key) {
    Preferences::DeleteKey(key.text);
}

void DeleteAll() {
    Preferences::DeleteAll();
}

void Save() {
    Preferences::Save();
}

}  // namespace Torvex::CacheDataMgr
