#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enumeration.h"
#include "framework/namespace.h"

/// Flags and counters that live outside the databases, in the engine's preferences.
namespace Torvex::CacheDataMgr {

/// A text, or an enumeration value, which stands for its name.
struct Key {
    Key(const std::convertible_to<std::string_view> auto& name) : text(name) {}
    Key(NamedEnum auto member) : text(EnumName(member)) {}

    std::string text;
};

void SetInt(const Key& key, int value);
int GetInt(const Key& key, int defaultValue = 0);
void SetFloat(const Key& key, float value);
float GetFloat(const Key& key, float defaultValue = 0);
void SetString(const Key& key, std::string_view value);
std::string GetString(const Key& key, std::string_view defaultValue = {});
/// Stored as the integer 1 or 0; any integer above 0 reads as true.
void SetBool(std::string_view key, bool value);
bool GetBool(std::string_view key);

bool HasKey(const Key& key);
std::vector<std::string> Keys();
void DeleteKey(const Key& key);
/// Also the preferences that were written some other way.
void DeleteAll();
void Save();

}  // namespace Torvex::CacheDataMgr
