/*
 * Exercises the type descriptions built by the TORVEX macros through enum names, boxed values,
 * formatting, field access, parsing and deep copies. Wolf is the main subject: its declaration
 * lists a field of an ordinary base beside its own, and its path to Creature passes through an
 * undeclared template. The tests act through the description and compare with the plain C++
 * object.
 */
#include "engine/core/reflection.h"

#include <gmock/gmock.h>

#include "engine/base/color.h"
#include "engine/base/ordered_map.h"
#include "engine/core/callback.h"
#include "engine/core/deep_copy.h"
#include "engine/core/format.h"

namespace Zoo {

using namespace Engine;
using testing::ElementsAre;

TORVEX_ENUM(Mood, Calm = -1, Alert, Angry = 1 << 3);
TORVEX_FLAGS(Sense, None = 0, Sight = 1, Smell = 2, Sound = 4, Near = Smell | Sound);

struct Stats {
    float speed = 1;
    std::vector<int> drops;
};
TORVEX_STRUCT(Stats, speed, drops);

struct Loud {
    virtual ~Loud() = default;
    int volume = 3;
};

struct Creature : Object {
    std::string name;
    Ref<Creature> leader;
};
TORVEX_TYPE(Creature, Object, name, leader);

template <class T>
struct Undeclared : Creature {};

// Loud comes first, so the Creature part does not start where the Wolf does, and conversions and
// field access have to adjust the address.
class Wolf : public Loud, public Undeclared<Wolf> {
public:
    Wolf() = default;
    Wolf(const std::string& name, Mood mood) : mood(mood) { this->name = name; }
    int Age(int years) { return age_ += years; }

    Mood mood = Mood::Calm;
    Color fur;
    Vector3 den;
    Stats stats;
    std::optional<int> tag;
    OrderedMap<int, Ptr<Creature>> cubs;

private:
    TORVEX_PRIVATE_FIELDS(Wolf);
    int age_ = 2;
};
TORVEX_TYPE(Wolf, Creature, volume, mood, fur, den, stats, tag, cubs, age_);
TORVEX_CONSTRUCTOR(Wolf, std::string, Mood);
TORVEX_METHODS(Wolf, Age);

TEST(Enumeration, NamesGoBothWays) {
    EXPECT_EQ(EnumName(Mood::Alert), "Alert");
    EXPECT_EQ(EnumName(Mood{7}), "7");
    // Sight | Near is 7. The name Near covers bits 2 and 4 together, so Smell and Sound are not
    // listed.
    EXPECT_EQ(EnumName(Sense::Sight | Sense::Near), "Sight, Near");
    // 9 holds bit 8, which no flag names, so the number is printed whole rather than as Sight and
    // a remainder.
    EXPECT_EQ(EnumName(Sense{9}), "9");
    EXPECT_EQ(ParseEnum<Mood>("Angry"), Mood{8});
    EXPECT_EQ(ParseEnum<Mood>("angry"), std::nullopt);
    EXPECT_EQ(ParseEnum<Sense>("sight, 2", LetterCase::Ignore), Sense{3});
}

TEST(Value, ConvertsOnlyWhereNothingIsLost) {
    EXPECT_EQ(Value(3).As<float>(), 3);
    EXPECT_EQ(Value(Mood::Angry).As<int>(), 8);
    EXPECT_TRUE(Value(Mood::Angry).Is<Mood>());
    EXPECT_TRUE(Value("1").Is<std::string>());
    EXPECT_THROW(Value(1.5f).As<int>(), std::invalid_argument);
    EXPECT_THROW(Value(int64_t{1} << 40).As<int>(), std::invalid_argument);
    EXPECT_THAT(Value(std::vector{1, 2}).As<std::vector<float>>(), ElementsAre(1, 2));

    const Value wolf = New<Wolf>();
    EXPECT_EQ(wolf.As<Ref<Loud>>()->volume, 3);
    // An object of the wrong type gives an empty Ptr, whereas a number that does not fit throws.
    EXPECT_FALSE(Value(New<Creature>()).As<Ptr<Wolf>>());
    EXPECT_EQ(Value::Box(Callback<int()>([] { return 4; })).As<Callback<int()>>()(), 4);
}

TEST(Format, FillsPlaceholders) {
    EXPECT_EQ(Format("{1}:{0:00} {{{2}}}", 5, Mood::Calm, true), "Calm:05 {True}");
    // 0.35f is stored slightly below 0.35, yet must print as 0.4, so rounding has to follow its
    // short decimal form. A numeric format on text is ignored.
    EXPECT_EQ(Format("{0:F1} {1:n2} {2:0.00} {3:F1}", 0.35f, 1234.5, 2, "text"), "0.4 1,234.50 2.00 text");
    EXPECT_EQ(Format("{0} {1} {x} {", 1.5f), "1.5 {1} {x} {");
}

TEST(Reflection, CreatesByNameAndReachesFieldsThroughEveryKindOfBase) {
    const Type* type = Type::Find("Zoo.Wolf");
    ASSERT_TRUE(type);
    EXPECT_TRUE(type->IsA<Creature>() && type->IsA<Loud>());
    EXPECT_THROW(type->Create({1}), std::invalid_argument);

    const Ptr<Wolf> wolf = type->Create({"Grey", Mood::Angry}).As<Wolf>();
    EXPECT_EQ(type->Fields().front().Get(*wolf), Value("Grey"));
    EXPECT_EQ(type->FindField("mood")->Get(*wolf), Value(Mood::Angry));
    EXPECT_EQ(type->FindField("volume")->Get(*wolf), Value(3));

    // The field is declared as age_ but found as age. Setting 7 and then calling Age(1) gives 8,
    // which shows that both reach the same member.
    type->FindField("age")->Set(*wolf, 7);
    EXPECT_EQ((*type->FindMethod("Age"))(*wolf, {1}), Value(8));
    EXPECT_THROW(type->FindField("age")->Set(*wolf, "old"), std::invalid_argument);
}

TEST(Reflection, ParsesWhatPeopleWrite) {
    Wolf wolf;
    const auto parse = [&wolf](const char* name, const char* text) {
        const Field* field = TypeOf<Wolf>().FindField(name);
        return field->type->Parse(field->AddressIn(wolf), text);
    };
    EXPECT_TRUE(parse("mood", "alert") && parse("fur", "#F00") && parse("den", "1 2 3") && parse("tag", "4"));
    EXPECT_EQ(wolf.mood, Mood::Alert);
    EXPECT_EQ(wolf.fur, (Color{1, 0, 0}));
    EXPECT_EQ(wolf.den, Vector3(1, 2, 3));
    EXPECT_EQ(wolf.tag, 4);
    EXPECT_FALSE(parse("mood", "sad") || parse("fur", "#12") || parse("den", "1 2") || parse("volume", "1.5"));
}

TEST(DeepCopy, CopiesWhatIsOwnedOnceAndRedirectsLinks) {
    const Ptr<Creature> stranger = New<Creature>();
    const Ptr<Wolf> wolf = New<Wolf>();
    wolf->leader = stranger;
    wolf->stats.drops = {1, 2};
    // One cub sits under two keys, and its leader will point back at the wolf. Since leader is a
    // Ref, this forms no ownership cycle.
    wolf->cubs[1] = wolf->cubs[2] = New<Wolf>();
    wolf->cubs[1]->leader = wolf;

    const Ptr<Wolf> copy = DeepCopy(wolf);
    EXPECT_THAT(copy->stats.drops, ElementsAre(1, 2));
    EXPECT_NE(copy->cubs[1], wolf->cubs[1]);
    EXPECT_EQ(copy->cubs[1], copy->cubs[2]);
    EXPECT_TRUE(copy->cubs[1].Is<Wolf>());
    EXPECT_EQ(copy->cubs[1]->leader, copy);
    // The stranger is linked to, not owned, so the copy refers to the original; the cub's link to
    // the wolf leads to the copied wolf instead.
    EXPECT_EQ(copy->leader, stranger);
}

}  // namespace Zoo
