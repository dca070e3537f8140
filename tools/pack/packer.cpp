/*
 * Turns a content folder into the app package, or does nothing if neither the sources nor the
 * program changed since the last run without problems. A run hands one shrinking list of sources
 * from step to step, and copies what is left as assets. Then it mounts the asset folders of the
 * package, so that the resource table and the atlas directory can be listed from them, and builds
 * the databases last. Problems gather in one list, and the run goes on past most of them to report
 * many at once.
 */
#include "pack/packer.h"

#include <fmt/core.h>

#include "engine/assets/asset_groups.h"
#include "engine/assets/assets.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/io/json_binding.h"
#include "engine/io/xml.h"
#include "framework/core/config/game_config.h"
#include "framework/resources/loading/res_kit_const.h"
#include "framework/resources/loading/resource_table.h"
#include "pack/asset_checks.h"
#include "pack/atlases.h"
#include "pack/clips.h"
#include "pack/references.h"
#include "pack/sounds.h"
#include "pack/texts.h"

namespace Pack {
namespace {

namespace ResKitConst = Torvex::ResKitConst;

// A source in `config/` may not have one of these names, since both would be written to the same
// place in the package.
const std::string kGeneratedFiles[] = {ResKitConst::ResDataJson, ResKitConst::LocalizationJson,
                                       ResKitConst::AudioDataJson, ResKitConst::SoundPlayConfigJson,
                                       ResKitConst::DynamicSpriteAtlasJson};

/// Changes with any source, and with this program, which has the game's classes in it.
std::string StampOf(const SourceFiles& sources) {
    std::string facts;
    const auto describe = [&facts](const Path& file) {
        // Size and time stand for the content, so that a run with nothing to do reads no source.
        // Touching a file starts a run, but the digests in the package still spare the files whose
        // inputs are the same.
        facts += fmt::format("{} {} {}\n", file.string(), Files::Size(file),
                             std::filesystem::last_write_time(file).time_since_epoch().count());
    };
    describe("/proc/self/exe");
    for (const SourceFile& source : sources) {
        describe(source.path);
    }
    return Digest(facts);
}

/// While it lives, the errors that the engine logs are problems.
class LoggedProblems {
public:
    // The previous sink is not called meanwhile, so messages below an error are dropped.
    explicit LoggedProblems(Problems& problems)
        : previous_(Log::SetSink([&problems](Log::Level level, std::string_view text) {
              if (level == Log::Level::Error) problems.Add(std::string(text));
          })) {}
    // A copy would put the previous sink back a second time, and too early.
    LoggedProblems(const LoggedProblems&) = delete;
    ~LoggedProblems() { Log::SetSink(previous_); }

private:
    Log::Sink previous_;
};

/// One run. Each step takes the sources that are its own, and what is left at the end are plain assets.
class Packer {
public:
    explicit Packer(const Folders& folders)
        : folders_(folders), sources_(ListSources(folders.content)), package_(folders.package, problems_) {}

    Outcome Run() {
        const std::string stamp = StampOf(sources_);
        // No problems and no written files, which is reported as a silent success.
        if (package_.IsCurrent(stamp)) return {};

        const LoggedProblems logged(problems_);
        // Taken first, so that the steps below that look for a suffix in any folder find nothing
        // here, and CopyAssets does not ship the tables. Used last, because the reference checks
        // need the localization and the databases need the configuration.
        const SourceFiles tables = TakeSources(sources_, "tables/");
        PackConfig();
        PackServerFiles();
        PackTexts();
        PackSounds(TakeSources(sources_, "", ".sounds"), folders_.cache, package_, problems_);
        PackClips(TakeSources(sources_, "", ".clips"), folders_.content, folders_.cache, package_, problems_);
        PackAtlases(sources_, package_, problems_);
        // Has to follow every step that takes sources, or their files would be copied as assets
        // too.
        CopyAssets();

        MountAssets();
        WriteResourceTable();
        WriteAtlasDirectory();
        WriteGroupCatalogue();
        CheckAssets(localization_, problems_);
        problems_.Guard("tables/", [&] { PackTables(tables); });
        Assets::Unmount(package_.Folder() / kAssetsFolder);
        Assets::Unmount(package_.Folder() / kDownloadsFolder);

        // An empty stamp never equals a digest, so after a run with problems the next one does the
        // work again and reports them again, even if no source has changed.
        package_.Finish(problems_.Messages().empty() ? stamp : "");
        return {problems_.Messages(), package_.WrittenCount()};
    }

private:
    void PackConfig() {
        for (const SourceFile& file : TakeSources(sources_, "config/", ".json")) {
            problems_.Guard(file.name, [&] {
                // The folder is dropped: "config/x.json" becomes "x.json" at the top of the
                // package. PackTables later finds the parsed file under the same name.
                const std::string name = file.path.filename();
                if (std::ranges::count(kGeneratedFiles, name) > 0) throw IoError("the packer makes this file itself");

                // Written anew, which leaves the comments behind.
                config_[name] = Json::Parse(Files::ReadText(file.path), file.name);
                package_.Write(name, config_[name].Dump(2));
            });
        }
    }

    /// What the game server reads beside the package: the seeded players and the redeem codes.
    void PackServerFiles() {
        for (const SourceFile& file : TakeSources(sources_, "server/", ".csv")) {
            problems_.Guard(file.name, [&] { package_.Write(file.path.filename().string(), Files::Read(file.path)); });
        }
    }

    void PackTexts() {
        localization_ = BuildLocalization(TakeSources(sources_, "texts/"), problems_);
        package_.Write(ResKitConst::LocalizationJson, localization_.Dump());
    }

    void CopyAssets() {
        for (const SourceFile& file : sources_) {
            problems_.Guard(file.name, [&] {
                package_.Write(package_.PlaceAsset(file.name, file.name), Files::Read(file.path));
                if (file.name.ends_with(".templates.xml")) ClaimListedTemplates(file);
            });
        }
    }

    // Writes nothing and ignores the path it gets: an entry named "spark" only claims "spark.xml",
    // so that an asset with that file name elsewhere is reported.
    void ClaimListedTemplates(const SourceFile& list) {
        for (const XmlNode& entry : XmlNode::Parse(Files::ReadText(list.path), list.name).children) {
            package_.PlaceAsset(entry.Require("name") + ".xml", entry.Location());
        }
    }

    void MountAssets() {
        for (const std::string_view folder : {kAssetsFolder, kDownloadsFolder}) {
            // Before mounting, or assets that were deleted from the content would still be listed
            // and enter the resource table. It also creates the folder, so there is one to mount
            // even without assets.
            package_.RemoveStale(folder);
            problems_.Guard(folder, [&] { Assets::Mount(package_.Folder() / folder); });
        }
    }

    void WriteResourceTable() {
        std::vector<std::string> addresses;
        for (const AssetFile& file : Assets::List()) {
            addresses.push_back(file.address);
        }
        package_.Write(ResKitConst::ResDataJson, ToJson(Torvex::BuildResourceTable(addresses)).Dump());
    }

    void WriteAtlasDirectory() {
        Json directory = Json::Object();
        for (const AssetFile& file : Assets::List(".atlas")) {
            problems_.Guard(file.address, [&] {
                const Json atlas = Json::Parse(file.ReadBytes(), file.address);
                // An atlas without sprites still gets its empty list. One that cannot be parsed
                // gets no entry, as the line above throws first.
                Json& names = directory[Assets::NameAt(file.address)] = Json::Array();
                for (const auto& [name, sprite] : atlas["sprites"].Members()) {
                    names.Add(name);
                }
            });
        }
        package_.Write(ResKitConst::DynamicSpriteAtlasJson, directory.Dump());
    }

    void WriteGroupCatalogue() {
        GroupCatalogue catalogue;
        // Lists the package's copy and not the content, so sizes and digests are those of the
        // files as shipped. Names are relative to the downloads folder: "label/a.png" is filed
        // under "label".
        for (const SourceFile& file : ListSources(package_.Folder() / kDownloadsFolder)) {
            if (!Contains(file.name, "/")) {
                problems_.Add(std::string(kDownloadsFolder) + file.name, "it belongs in the folder of a label");
                continue;
            }
            const std::string bytes = Files::Read(file.path);
            catalogue[Split(file.name, '/').front()].push_back({file.name, std::ssize(bytes), Digest(bytes)});
        }
        package_.Write("groups.json", ToJson(catalogue).Dump());
    }

    // Throws for a file that PackConfig did not find or could not parse, which ends PackTables
    // with a message that names it.
    const Json& Config(const std::string& name) const {
        if (!config_.Contains(name)) throw IoError(fmt::format("the databases cannot be made without config/{}", name));
        return config_[name];
    }

    /// Every tag gets the same rows.
    void PackTables(SourceFiles tables) {
        const auto config = FromJson<Torvex::GameConfigInfo>(Config(ResKitConst::GameConfigJson));
        // Removed from `tables` before the database sees them, as it reports every source that is
        // neither CSV nor SQL.
        const SourceFiles referenceRules = TakeSources(tables, "tables/", "references.txt");
        const Path draft = package_.Folder() / ".draft.db";
        // A run that was cut short or threw may have left one, and the database must start from no
        // file.
        Files::Remove(draft);

        ConfigDatabase database(draft, config.dbPassword, tables, problems_);
        for (const SourceFile& rules : referenceRules) {
            CheckReferences(rules, database, localization_, problems_);
        }
        for (const auto& [tag, name] : Config(ResKitConst::PlayerTagDataConfigJson).Members()) {
            // Compared by the inputs and not by the draft's bytes: SQLCipher encrypts with random
            // salts, so the same rows give a different file each time.
            package_.Produce(fmt::format("{}/{}.db", config.dbLocalFolder, name.AsString()), database.Inputs(),
                             [&draft](const Path& file) { WriteQuickly(file, Files::Read(draft)); });
        }
        // No Produce call names the draft, so RemoveStale would not find it.
        Files::Remove(draft);
    }

    Folders folders_;
    // Declared before `package_`, whose constructor is given a reference to it.
    Problems problems_;
    SourceFiles sources_;
    PackageWriter package_;
    /// By file name.
    Json config_;
    Json localization_;
};

// From /work, "b", "b/" and "a/../b" all become "/work/b", so the spelling on the command line
// does not change the paths. The empty part adds a slash at the end, which parent_path takes off
// again together with any that was there.
Path Normalised(const Path& folder) {
    return (std::filesystem::absolute(folder) / "").lexically_normal().parent_path();
}

}  // namespace

Outcome PackContent(const Folders& folders) {
    return Packer({Normalised(folders.content), Normalised(folders.package), folders.cache}).Run();
}

}  // namespace Pack
