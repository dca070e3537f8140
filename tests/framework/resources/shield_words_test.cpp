/*
 * Checks how banned words are read from a JSON file and how an input field's text is masked by
 * them. Both halves meet in the word list of the shared ShieldSystem, which the first test loads
 * from disk and the second sets directly.
 */
#include "framework/resources/shield_words.h"

#include <gmock/gmock.h>

#include "engine/assets/template.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/core/loop.h"
#include "engine/io/files.h"
#include "framework/resources/file_path_util.h"
#include "support/test_assets.h"

namespace Torvex {
namespace {

struct CountingShieldWord : ShieldWord {
    void OnValueChangedSuccess() override { ++notices; }

    int notices = 0;
};

// Loading is finished when Init returns. The result refers to the shared list, so it changes with
// the next load.
const std::vector<std::string>& LoadWords() {
    const auto process = New<AsyncProcess>();
    ShieldSystem::Instance().Init(process);
    EXPECT_TRUE(process->IsDone());
    return ShieldSystem::Instance().words;
}

TEST(ShieldSystem, ListsEachWordOnceInTheFilesOrder) {
    const std::string file = FilePathUtil::PersistentDataPath4Res() + "ShieldWords.json";
    EXPECT_THAT(LoadWords(), testing::IsEmpty());
    Files::Write(file, "");
    EXPECT_THAT(LoadWords(), testing::IsEmpty());
    // Key z comes first because the file's order counts, not the alphabet. Only exact repeats are
    // dropped, so "Bad" and "bad" both stay.
    Files::Write(file, R"({"z": ["Bad", "bad"], "a": ["bad", "worse"]})");
    EXPECT_THAT(LoadWords(), testing::ElementsAre("Bad", "bad", "worse"));
}

TEST(ShieldWord, MasksTheWholeTextByTheFirstBannedWord) {
    struct Case {
        std::vector<std::string> words;
        std::string typed;
        std::string shown;
        int notices;
    };
    // The mask has one star per character of the first matching word: "xAbCx" with "abc" becomes
    // three stars. Notices count the listed words found, so "ab" and "abcd" in "abcde" give two.
    // Case is ignored beyond ASCII too, and an empty word matches nothing.
    const Case cases[] = {
        {{"abc"}, "xAbCx", "***", 1},  {{"ab", "abcd"}, "abcde", "**", 2}, {{"", "abc"}, "ab", "ab", 0},
        {{"坏人"}, "大坏人", "**", 1}, {{"зло"}, "ЗЛОЙ", "***", 1},        {{"**", "*"}, "a**", "**", 2},
    };
    Testing::MountContent();
    const Ptr<Template> layout = Template::FromText("<Canvas><InputField/></Canvas>");
    for (const Case& entry : cases) {
        ShieldSystem::Instance().words = entry.words;
        const Ref<InputField> field = layout->Instantiate()->GetComponentInChildren<InputField>();
        const Ref<CountingShieldWord> shield = field->Owner().AddComponent<CountingShieldWord>();
        Loop::Step();

        field->SetText(entry.typed);
        EXPECT_EQ(field->GetText(), entry.shown);
        EXPECT_EQ(shield->notices, entry.notices) << entry.typed;
    }
}

}  // namespace
}  // namespace Torvex
