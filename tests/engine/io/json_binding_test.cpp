/*
 * Binds a struct and an object type to JSON through the macros and checks both directions. Chest
 * has a field of each kind under test, so one text exercises them together. Reading is lenient
 * about the form of a value but strict about whether it fits, and an error names the path of the
 * field.
 */
#include "engine/io/json_binding.h"

#include <gmock/gmock.h>

namespace Engine::JsonBindingTest {

using testing::HasSubstr;
using testing::ThrowsMessage;

// The values are not consecutive, so that the 5 in the JSON can only mean Gold by value and not by
// position.
TORVEX_ENUM(Metal, Iron = 1, Gold = 5);

struct Gem {
    float weight = 1;
    Vector2 place;
};
TORVEX_STRUCT(Gem, weight, place);

struct Chest : Object {
    int count = 7;
    std::string label = "new";
    Metal metal = Metal::Iron;
    DateTime found;
    std::optional<std::string> owner;
    std::vector<Gem> gems;
    OrderedMap<int, std::int64_t> coins;
    Value extra;
    Ptr<Chest> inner;
};
TORVEX_TYPE(Chest, Object, count, label, metal, found, owner, gems, coins, extra, inner);

TEST(JsonBinding, ReadsBackWhatItWrote) {
    // The text must come back byte for byte: the coins stay in the order 9, 3, the amount exceeds
    // 32 bits, and 2.0 in the untyped field keeps its fraction.
    const std::string text =
        R"({"count":2,"label":"old","metal":5,"found":"Mi8xLzIwMjQgMzowNDowNSBQTQ==","owner":null,)"
        R"("gems":[{"weight":0.1,"place":{"x":1,"y":2}}],"coins":{"9":5000000000,"3":1},)"
        R"("extra":[1,"a",{"b":2.0}],"inner":null})";
    const auto chest = FromJson<Ptr<Chest>>(Json::Parse(text));
    EXPECT_EQ(chest->found, DateTime(2024, 2, 1, 15, 4, 5));
    EXPECT_EQ(chest->gems.at(0).place.y, 2);
    EXPECT_EQ(chest->coins.at(9), 5'000'000'000);
    EXPECT_EQ(ToJson(chest).Dump(), text);
}

TEST(JsonBinding, TakesTheFormsThatPeopleAndServersWrite) {
    const auto chest = FromJson<Chest>(Json::Parse(R"({"label":408,"metal":"Gold","found":"2024-02-01","unknown":1,
        "gems":[{"place":[3,4]}],"inner":{"count":"12","label":null,"coins":{"1":2.0}}})"));
    // The JSON has no count, so the field keeps its initial 7. The label that is null further in
    // becomes empty instead of keeping "new".
    EXPECT_EQ(chest.count, 7);
    EXPECT_EQ(chest.label, "408");
    EXPECT_EQ(chest.metal, Metal::Gold);
    EXPECT_EQ(chest.found, DateTime(2024, 2, 1));
    EXPECT_EQ(chest.gems.at(0).place, Vector2(3, 4));
    EXPECT_EQ(chest.inner->count, 12);
    EXPECT_EQ(chest.inner->label, "");
    EXPECT_EQ(chest.inner->coins.at(1), 2);
}

TEST(JsonBinding, NamesTheFieldThatDoesNotFit) {
    // Elements of a list are named without their index, as in "gems.place". The count 3000000000
    // is a whole number but exceeds the 2,147,483,647 that an int holds.
    const std::pair<const char*, const char*> cases[] = {{"{\"inner\":\n{\"count\":1.5}}", "line 2: inner.count"},
                                                         {R"({"count":3000000000})", "count"},
                                                         {R"({"label":[]})", "label"},
                                                         {R"({"gems":{}})", "gems"},
                                                         {R"({"gems":[{"place":[1]}]})", "gems.place"},
                                                         {R"({"coins":{"x":1}})", "coins"},
                                                         {R"({"typo":1})", "typo"},
                                                         {"[]", "expected an object"}};
    for (const auto& [text, message] : cases) {
        // Unknown members are passed over unless refused here, which "typo" depends on.
        EXPECT_THAT([&] { FromJson<Chest>(Json::Parse(text), UnknownMembers::Refuse); },
                    ThrowsMessage<JsonError>(HasSubstr(message)));
    }
}

TEST(JsonBinding, RefusesAnObjectThatHoldsItself) {
    const auto chest = New<Chest>();
    chest->inner = chest;
    EXPECT_THROW(ToJson(chest), JsonError);
    // Undoes the cycle, so that the chest no longer holds itself when the test ends.
    chest->inner = nullptr;
}

}  // namespace Engine::JsonBindingTest
