#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Small typed settings that outlive a run, kept in `preferences.json` in the data folder. A key that holds another
/// type reads as the fallback. Changes reach the file on `Save`, and when the game pauses or quits.
namespace Engine::Preferences {

int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

bool HasKey(std::string_view key);
/// In the order they were first set.
std::vector<std::string> Keys();
void DeleteKey(std::string_view key);
void DeleteAll();

/// A failure is logged, and the changes are tried again by the next call.
void Save();
/// Forgets unsaved changes and reads the file again, as a new run would.
void Reload();

}  // namespace Engine::Preferences
