#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class SystemLanguage {
    Unknown,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    English,
    French,
    German,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    Spanish,
};

enum class NetworkReachability { NotReachable, ViaCarrierData, ViaLocalNetwork };

/// What the machine says about itself. The defaults hold without a window, so that such a run is the same everywhere.
struct HostFacts {
    SystemLanguage language = SystemLanguage::English;
    NetworkReachability reachability = NetworkReachability::ViaLocalNetwork;
    std::string operatingSystem = "Linux";
    std::string manufacturer = "Generic";
    std::string deviceModel = "Desktop";
    std::string processorModel = "Generic";
    int processorCount = 8;
    int processorMegahertz = 2400;
    int memoryMegabytes = 8192;
    int availableMemoryMegabytes = 4096;
};

/// The machine the game runs on.
namespace Host {

/// A test sets whichever facts it needs.
HostFacts& Facts();
/// Asks the operating system. Whatever it does not tell keeps its value.
void DetectFacts();

/// The language of a POSIX locale name such as "zh_TW.UTF-8".
SystemLanguage LanguageOfLocale(std::string_view locale);
std::string_view LanguageName(SystemLanguage language);

/// The desktop's clipboard while there is a window, and a private one otherwise.
std::string Clipboard();
void SetClipboard(const std::string& text);

/// Hands a web or mail address to the desktop, and refuses any other kind. Without a window it is only recorded.
bool OpenUrl(const std::string& url);
const std::vector<std::string>& OpenedUrls();

/// Forgets the facts, the addresses opened and the private clipboard, as a new process has them.
void Reset();

}  // namespace Host
}  // namespace Engine
