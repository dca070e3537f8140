/*
 * Keeps facts about the machine, a clipboard and a list of opened addresses as state of the
 * process. The facts start at fixed defaults, and DetectFacts overwrites them from the
 * environment, the kernel's files and SDL. Clipboard and address calls reach the desktop only
 * while SDL's video part runs; otherwise they touch this state alone.
 */
#include "engine/host/host.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "engine/host/sdl_internal.h"

namespace Engine::Host {
namespace {

struct Language {
    SystemLanguage language;
    std::string_view name;
    std::vector<std::string_view> localePrefixes;
};

// The order matters, since the first match wins: "zh" also matches "zh_TW", so the entries with a
// region must stand before plain Chinese.
const std::vector<Language>& Languages() {
    using enum SystemLanguage;
    static const std::vector<Language> languages = {
        {ChineseSimplified, "ChineseSimplified", {"zh_CN", "zh_SG"}},
        {ChineseTraditional, "ChineseTraditional", {"zh_TW", "zh_HK", "zh_MO"}},
        {Chinese, "Chinese", {"zh"}},
        {English, "English", {"en", "C", "POSIX"}},
        {French, "French", {"fr"}},
        {German, "German", {"de"}},
        {Japanese, "Japanese", {"ja"}},
        {Korean, "Korean", {"ko"}},
        {Portuguese, "Portuguese", {"pt"}},
        {Russian, "Russian", {"ru"}},
        {Spanish, "Spanish", {"es"}},
    };
    return languages;
}

// Written even while there is a desktop, so the last text set here can still be read once the
// window is gone.
std::string privateClipboard;
std::vector<std::string> openedUrls;

// Asks IsSdlLoaded first, because Sdl() would load the libraries just to answer no.
bool HasDesktop() {
    return IsSdlLoaded() && Sdl().SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

/// The value of the first "key: value" line, or with no key the first line. Empty when there is none.
std::string ReadSystemValue(const char* path, std::string_view key = {}) {
    std::ifstream file(path);
    // A file that cannot be opened fails the first read, and so gives an empty value like a
    // missing key.
    for (std::string line; std::getline(file, line);) {
        if (key.empty()) return line;
        if (!line.starts_with(key)) continue;
        // Skips the colon and padding after the key: "MemTotal:       16384000 kB" gives "16384000
        // kB".
        const size_t start = line.find_first_not_of(": \t", key.size());
        return start == std::string::npos ? "" : line.substr(start);
    }
    return {};
}

void SetIfKnown(std::string& fact, std::string value) {
    if (!value.empty()) fact = std::move(value);
}

// Parsing stops at the first character that is no digit, so a unit or fraction is dropped:
// "16384000 kB" with divisor 1024 gives 16000, and "2400.12" with 1 gives 2400. Text without a
// number parses as 0 and leaves the fact alone.
void SetIfKnown(int& fact, const std::string& number, int divisor) {
    const long long value = std::strtoll(number.c_str(), nullptr, 10);
    if (value > 0) fact = static_cast<int>(value / divisor);
}

// The order is the POSIX precedence, and a variable that is set but empty counts as unset.
std::string_view UserLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return "C";
}

}  // namespace

HostFacts& Facts() {
    static HostFacts facts;
    return facts;
}

// Loads the window libraries if nothing has yet, and throws when they cannot be; the facts set
// before that point stay.
void DetectFacts() {
    HostFacts& facts = Facts();
    facts.language = LanguageOfLocale(UserLocale());
    if (utsname system; uname(&system) == 0) facts.operatingSystem = std::string(system.sysname) + " " + system.release;
    SetIfKnown(facts.manufacturer, ReadSystemValue("/sys/class/dmi/id/sys_vendor"));
    SetIfKnown(facts.deviceModel, ReadSystemValue("/sys/class/dmi/id/product_name"));

    facts.processorCount = Sdl().SDL_GetCPUCount();
    SetIfKnown(facts.processorModel, ReadSystemValue("/proc/cpuinfo", "model name"));
    // The present speed stands in for the highest where the kernel does not know that.
    SetIfKnown(facts.processorMegahertz, ReadSystemValue("/proc/cpuinfo", "cpu MHz"), 1);
    // Comes after the present speed so that it replaces it. The kernel gives kHz here: 3600000
    // becomes 3600.
    SetIfKnown(facts.processorMegahertz, ReadSystemValue("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"),
               1000);

    SetIfKnown(facts.memoryMegabytes, ReadSystemValue("/proc/meminfo", "MemTotal"), 1024);
    SetIfKnown(facts.availableMemoryMegabytes, ReadSystemValue("/proc/meminfo", "MemAvailable"), 1024);
}

SystemLanguage LanguageOfLocale(std::string_view locale) {
    const auto matches = [&](std::string_view prefix) {
        // The prefix must end where a part of the locale name ends: "en" matches "en", "en_US" and
        // "en.UTF-8", but not "eng".
        return locale.starts_with(prefix) &&
               (locale == prefix || locale.find_first_of("_.@", prefix.size()) == prefix.size());
    };
    for (const Language& entry : Languages()) {
        if (std::ranges::any_of(entry.localePrefixes, matches)) return entry.language;
    }
    return SystemLanguage::Unknown;
}

std::string_view LanguageName(SystemLanguage language) {
    const auto entry = std::ranges::find(Languages(), language, &Language::language);
    return entry == Languages().end() ? "Unknown" : entry->name;
}

std::string Clipboard() {
    if (!HasDesktop()) return privateClipboard;
    const std::unique_ptr<char, decltype(&SDL_free)> text(Sdl().SDL_GetClipboardText(), Sdl().SDL_free);
    // The returned string copies the text before the pointer hands SDL's buffer back to SDL_free.
    return text ? text.get() : "";
}

void SetClipboard(const std::string& text) {
    privateClipboard = text;
    if (HasDesktop()) Sdl().SDL_SetClipboardText(text.c_str());
}

bool OpenUrl(const std::string& url) {
    // Addresses come from servers too, and the desktop would just as well open a local file or start a program.
    if (!url.starts_with("https://") && !url.starts_with("http://") && !url.starts_with("mailto:")) return false;
    // Recorded before the desktop is asked, so an address that it fails to open is listed too,
    // while a refused one is not.
    openedUrls.push_back(url);
    return !HasDesktop() || Sdl().SDL_OpenURL(url.c_str()) == 0;
}

const std::vector<std::string>& OpenedUrls() {
    return openedUrls;
}

void Reset() {
    // Assigns in place, so references handed out by Facts stay valid and see the defaults again.
    Facts() = {};
    openedUrls.clear();
    privateClipboard.clear();
}

}  // namespace Engine::Host
