// The game's own texts, in every language it offers.

#include <map>
#include <set>

#include <fmt/core.h>

#include "engine/base/text.h"
#include "engine/canvas/font.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "support/test_assets.h"

namespace TextsTests {

using namespace Engine;

TEST(GameTexts, EveryCharacterOfEveryLanguageHasAGlyphInEveryWeight) {
    std::map<std::string, std::set<std::string>> missing;  // character -> "language/file: key"
    int characters = 0;
    for (const Files::Path& file : Files::List(Testing::ContentDir() / "texts", Files::Depth::Recursive)) {
        if (file.extension() != ".json") continue;
        const std::string where = file.parent_path().filename().string() + "/" + file.filename().string();
        const Json texts = Json::Load(file);
        for (const auto& [key, text] : texts.Members()) {
            for (const char32_t character : DecodeUtf8(text.AsString())) {
                // Counted before the weights are tried, so each character adds one however many
                // weights there are.
                ++characters;
                for (const FontWeight weight : EnumValues<FontWeight>()) {
                    // Control characters and the space need no glyph of their own. Index 0 stands
                    // for a glyph that was not found.
                    if (character > U' ' && Fonts::FindGlyph(character, weight).index == 0) {
                        std::string shown;
                        AppendUtf8(shown, character);
                        // The set keeps one entry per text even when a character lacks its glyph
                        // in several weights, so a failure lists each place once.
                        missing[shown].insert(fmt::format("{}: {}", where, key));
                    }
                }
            }
        }
    }
    // Without this floor a wrong or empty texts folder would leave nothing missing and the test
    // would pass.
    EXPECT_GT(characters, 100000);
    EXPECT_THAT(missing, testing::IsEmpty());
}

}  // namespace TextsTests
