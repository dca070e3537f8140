/*
 * Reads, checks and writes the game's version record. The local and the packaged copy both pass
 * through `Parse`, so the same rules hold for each. They differ in what a bad record means: the
 * local one is merely absent, while the packaged one is an error.
 */
#include "game/startup/version_file.h"

#include <algorithm>

#include "engine/base/number_text.h"
#include "engine/base/text.h"
#include "engine/io/files.h"
#include "engine/io/json_binding.h"
#include "framework/core/files/io_ex.h"
#include "framework/resources/file_path_util.h"
#include "framework/resources/loading/res_kit_const.h"

namespace Game::VersionFile {
namespace {

bool IsDottedNumbers(const std::string& version) {
    // A piece that is no number becomes -1 and fails like a negative one: "1.2.3" passes, "1.x"
    // and "1.-2" do not.
    const auto isNumber = [](const auto& piece) { return ParseInt(piece).value_or(-1) >= 0; };
    return !version.empty() && std::ranges::all_of(Split(version, '.'), isNumber);
}

}  // namespace

std::string LocalPath() {
    return FilePathUtil::PersistentDataPath4Res() + ResKitConst::GameVersionJson;
}

std::optional<GameVersion> Parse(std::string_view text) {
    try {
        const auto record = FromJson<GameVersion>(Json::Parse(text));
        // A record can be valid JSON and still be turned down here for its `version`.
        return IsDottedNumbers(record.version) ? std::optional(record) : std::nullopt;
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

std::optional<GameVersion> ReadLocal() {
    return Files::Exists(LocalPath()) ? Parse(IOEx::ReadFileForString(LocalPath())) : std::nullopt;
}

GameVersion ReadPackaged() {
    const std::string file = FilePathUtil::StreamingAssetsPath() + ResKitConst::GameVersionJson;
    const std::optional<GameVersion> record = Parse(Files::ReadText(file));
    // There is no further copy to fall back on, so the caller gets an exception that names the
    // file.
    if (!record) throw IoError(file + " is damaged");
    return *record;
}

void WriteLocal(const GameVersion& version) {
    Files::Write(LocalPath(), ToJson(version).Dump());
}

}  // namespace Game::VersionFile
