/*
 * Turns lists of sounds into Ogg clips and two JSON tables. `SoundLibrary` first reads the lists
 * into definitions as they were written; `PackSounds` then resolves each into a recipe and play
 * rules, renders the recipe through a cache and enters the name in the tables. Reading must be
 * complete before resolving starts, since an alias may name a sound further down or in another
 * list. A bad line or sound is recorded, and the others go on.
 */
#include "pack/sounds.h"

#include <fmt/core.h>

#include <stdexcept>

#include "engine/base/number_text.h"
#include "engine/io/files.h"
#include "engine/io/json_binding.h"
#include "framework/resources/loading/res_kit_const.h"
#include "pack/synthesiser.h"

namespace Pack {

/// How the audio system limits a sound.
struct PlayRules {
    int copies = 1;
    NumberPair range{25, 50};
};

TORVEX_STRUCT(PlayRules, copies, range);
TORVEX_STRUCT(SoundLayer, wave, pitch, lowpass, highpass, at, length, attack, decay, gain, drive, vibrato, tremolo,
              repeat, notes, step);
TORVEX_STRUCT(SoundRecipe, volume, speed, echo, tempo, loops, layers);

namespace {

using Words = std::vector<std::string>;

constexpr std::string_view kMusicChannel = "BG";
constexpr std::string_view kChannels[] = {"Main", kMusicChannel, "BattleSound", "UISound"};

/// A name as it was written: with layers of its own, or as an alias.
struct Definition {
    std::string name;
    std::string location;
    Path folder;
    std::string channel;
    /// The sound that an alias stands for.
    std::string original;
    // Words still unparsed; `Resolve` checks and applies them, once an alias has its original to
    // lay them over.
    Words options;
    std::vector<SoundLayer> layers;
};

struct Sound {
    SoundRecipe recipe;
    PlayRules rules;
};

std::string ReadChannel(const SourceLine& line) {
    for (const std::string_view channel : kChannels) {
        if (line.text == fmt::format("[{}]", channel)) return std::string(channel);
    }
    throw std::invalid_argument("the channels are [UISound], [BattleSound] and [BG]");
}

SoundLayer ReadLayer(const SourceLine& line) {
    const std::optional<Wave> wave = ParseEnum<Wave>(line.words[0], LetterCase::Ignore);
    if (!wave) throw std::invalid_argument(fmt::format("'{}' is no wave", line.words[0]));

    SoundLayer layer{.wave = *wave};
    SetOptions(TypeOf<SoundLayer>(), &layer, std::span(line.words).subspan(1));
    // Validated at once, so that a bad value is reported at the layer's own line and not at the
    // sound's.
    layer.Validate();
    return layer;
}

class SoundLibrary {
public:
    explicit SoundLibrary(Problems& problems) : problems_(problems), names_("sound", problems) {}

    const OrderedMap<std::string, Definition>& Definitions() const { return definitions_; }

    void Read(const SourceFile& list) {
        // The channel and the open sound end with their list, so each list needs a channel line of
        // its own. Names and definitions stay, so a name must be unique across all lists.
        folder_ = Path(list.name).parent_path();
        channel_.clear();
        openSound_.clear();
        for (const SourceLine& line : list.ReadLines()) {
            problems_.Guard(line.location, [&] { ReadLine(line); });
        }
    }

    /// Follows aliases, each of which lays its options over those of its original.
    Sound Resolve(const Definition& definition, size_t depth = 0) const {
        // A chain without a circle meets each definition at most once: with 3 definitions, its
        // depth ends at 2. A depth above their number therefore proves a circle.
        if (depth > definitions_.size()) throw std::invalid_argument("its aliases go round in a circle");

        Sound sound{.recipe = {.layers = definition.layers}};
        if (!definition.original.empty()) {
            if (!definitions_.contains(definition.original)) {
                throw std::invalid_argument(fmt::format("there is no sound '{}'", definition.original));
            }
            // Replaces recipe and play rules as a whole, so the options must come after it. With
            // `b = a speed=2`, b has a's layers and volume at its own speed.
            sound = Resolve(definitions_.at(definition.original), depth + 1);
        }

        // Set anew at each level, so an alias loops by its own channel, whatever its original's
        // channel or `loops` option says. Its own options follow and can still change it.
        sound.recipe.loops = definition.channel == kMusicChannel;
        for (const std::string& option : definition.options) {
            // A name that neither struct has goes to the recipe, where `SetOptions` throws.
            if (TypeOf<PlayRules>().FindField(option.substr(0, option.find('=')))) {
                SetOptions(TypeOf<PlayRules>(), &sound.rules, {&option, 1});
            } else {
                SetOptions(TypeOf<SoundRecipe>(), &sound.recipe, {&option, 1});
            }
        }
        return sound;
    }

private:
    void ReadLine(const SourceLine& line) {
        if (line.isIndented) {
            if (openSound_.empty()) throw std::invalid_argument("a layer belongs below a new sound's name");
            return definitions_.at(openSound_).layers.push_back(ReadLayer(line));
        }

        // Closed before anything below can throw, so that layers under a refused name are reported
        // and do not end up in the sound before it.
        openSound_.clear();
        if (line.text.starts_with('[')) {
            channel_ = ReadChannel(line);
        } else if (std::ranges::count(line.words, "=") > 0) {
            ReadAliases(line);
        } else if (Define(line.words[0], line, "", Words(line.words.begin() + 1, line.words.end()))) {
            openSound_ = line.words[0];
        }
    }

    // `a b = c volume=0.5` makes both a and b aliases of c with that volume. The '=' between them
    // is a word of its own, unlike the one inside an option.
    void ReadAliases(const SourceLine& line) {
        const auto equals = std::ranges::find(line.words, "=");
        if (equals + 1 == line.words.end()) throw std::invalid_argument("a sound's name must follow the '='");
        for (const std::string& name : std::span(line.words.begin(), equals)) {
            Define(name, line, equals[1], Words(equals + 2, line.words.end()));
        }
    }

    bool Define(const std::string& name, const SourceLine& line, const std::string& original, Words options) {
        if (channel_.empty()) throw std::invalid_argument("a [Channel] line must come before the first sound");
        if (name.find_first_of("/=") != name.npos) throw std::invalid_argument(fmt::format("'{}' is no name", name));
        // Claimed after the other checks, so that a definition they refuse does not block a later
        // one of the same name.
        if (!names_.Claim(name, line.location)) return false;

        definitions_[name] = {name, line.location, folder_, channel_, original, std::move(options)};
        return true;
    }

    Problems& problems_;
    UniqueNames names_;
    OrderedMap<std::string, Definition> definitions_;
    Path folder_;
    std::string channel_;
    /// The sound that indented lines add to.
    std::string openSound_;
};

void WriteClip(const Definition& definition, const SoundRecipe& recipe, const Path& cacheFolder,
               PackageWriter& package) {
    // The key holds the synthesiser's version and the recipe, but neither name nor play rules, so
    // sounds with equal recipes share a cached clip. A change to the synthesis that leaves recipes
    // as they were needs a new version, or the old clips stay in use.
    const std::string inputs = fmt::format("{} {}", kSynthesiserVersion, ToJson(recipe).Dump());
    const std::string name = package.PlaceAsset(definition.folder / (definition.name + ".ogg"), definition.location);
    package.Produce(name, inputs, [&](const Path& file) {
        recipe.Validate();
        const Path cached = cacheFolder / "sounds" / (Digest(inputs) + ".ogg");
        if (!Files::Exists(cached)) Files::Write(cached, EncodeOgg(Synthesise(recipe)));
        WriteQuickly(file, Files::Read(cached));
    });
}

Json PlayConfigRow(int index, const std::string& name, const PlayRules& rules) {
    return Json::Object({{"index", index},
                         {"name", name},
                         {"count", rules.copies},
                         {"minDis", NumberText(rules.range.first)},
                         {"maxDis", NumberText(rules.range.second)}});
}

}  // namespace

void PackSounds(const SourceFiles& lists, const Path& cacheFolder, PackageWriter& package, Problems& problems) {
    SoundLibrary library(problems);
    for (const SourceFile& list : lists) {
        library.Read(list);
    }

    Json namesByChannel;
    for (const std::string_view channel : kChannels) {
        namesByChannel[channel] = Json::Array();
    }
    Json playConfig = Json::Array();
    for (const auto& [name, definition] : library.Definitions()) {
        problems.Guard(definition.location, [&] {
            const Sound sound = library.Resolve(definition);
            // Comes before both tables, so that a sound which throws here is in neither.
            WriteClip(definition, sound.recipe, cacheFolder, package);
            namesByChannel[definition.channel].Add(name);
            // The index is the place in this table: when the second of three sounds fails, the
            // others get 0 and 1.
            playConfig.Add(PlayConfigRow(static_cast<int>(playConfig.Size()), name, sound.rules));
        });
    }
    package.Write(Torvex::ResKitConst::AudioDataJson, namesByChannel.Dump());
    package.Write(Torvex::ResKitConst::SoundPlayConfigJson, playConfig.Dump());
}

}  // namespace Pack
