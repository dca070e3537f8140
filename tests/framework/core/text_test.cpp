/*
 * Pins down conversions between values, texts, numbers and enumerations, then creation, field
 * access and copying of objects through reflection. The conversion and number tests mostly run
 * tables of inputs through a loop, so a new case is one more row. Part, Gun and Bare are
 * registered by macros, which is what lets the later tests reach them by type name and field name.
 * Where a failure is expected in the log and not as an exception, a GameLogCapture is created
 * before the call and its lines are compared afterwards.
 */
#include <gmock/gmock.h>

#include "engine/core/reflection.h"
#include "engine/scene/layers.h"
#include "framework/core/game_log_capture.h"
#include "framework/core/text/m_string.h"
#include "framework/core/text/number_ex.h"
#include "framework/core/text/string_ex.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/types/enum_cacher.h"
#include "framework/core/types/object_copy.h"
#include "framework/core/types/type_util.h"

namespace Torvex {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::Key;
using testing::Optional;
using testing::Pair;

// Powers of two, so that values combine without overlap: Role | Monster is 5 and contains neither
// Pet nor a new bit.
TORVEX_FLAGS(Side, None = 0, Role = 1, Pet = 2, Monster = 4);

// The value is turned into text and that text is parsed, so the way a type prints decides the
// result: 2.0f converts to the int 2, while the text "12.0" and the double 1.5 give 0. The untyped
// 1 is not true, since only the word passes, with spaces and case ignored.
TEST(Conversions, UntypedValuesGoThroughTheirTextForm) {
    const struct {
        Value value;
        int asInt;
        float asFloat;
        bool asBool;
    } cases[] = {
        {" 12 ", 12, 12, false},  {"12.0", 0, 12, false}, {"1,000.5", 0, 1000.5f, false},
        {"", 0, 0, false},        {nullptr, 0, 0, false}, {2.0f, 2, 2, false},
        {1.5, 0, 1.5f, false},    {1, 1, 1, false},       {true, 0, 0, true},
        {Side::Pet, 0, 0, false}, {" TRUE ", 0, 0, true}, {"4294967296", 0, 0x1p32f, false},
    };
    for (const auto& [value, asInt, asFloat, asBool] : cases) {
        SCOPED_TRACE(value.ToString());
        EXPECT_EQ(ToInt(value), asInt);
        EXPECT_EQ(ToFloat(value), asFloat);
        EXPECT_EQ(ToBool(value), asBool);
    }
    // The 500 milliseconds are lost; whole seconds remain.
    EXPECT_EQ(TypeCastEx::ToDateTime(DateTime(2025, 3, 7, 13, 5, 9, 500)), DateTime(2025, 3, 7, 13, 5, 9));
}

TEST(Conversions, TypedValuesTakeTheirOwnOverloads) {
    // The opposite of the untyped 1 in the test above: here the static type picks an overload that
    // accepts "1" as true.
    EXPECT_TRUE(ToBool("1"));
    EXPECT_TRUE(ToBool(std::string("1")));
    EXPECT_FALSE(ToBool("yes"));
    EXPECT_EQ(ToInt("12"), 12);
    EXPECT_EQ(ToInt(Side::Monster), 4);
    // A float is cut towards zero, but a double is rounded with halves going to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(ToInt(-2.9f), -2);
    EXPECT_EQ(ToInt(2.5), 2);
    EXPECT_EQ(ToInt(3.5), 4);
    EXPECT_EQ(ToIntUp(2.1f), 3);
    EXPECT_EQ(ToIntDown(-2.1f), -3);
    // Halves go upwards, as with floor(x + 0.5): -2.5 + 0.5 is -2.
    EXPECT_EQ(FloatEx::ToIntRound(2.5f), 3);
    EXPECT_EQ(FloatEx::ToIntRound(-2.5f), -2);
    // 40000 is above 32767, the largest short, and yields 0; a double beyond the int range throws
    // instead.
    EXPECT_EQ(TypeCastEx::ToShort("40000"), 0);
    EXPECT_THROW(ToInt(3e9), std::overflow_error);
}

TEST(Conversions, ATextBecomesAnEnumerationTolerantlyAndAnUntypedValueStrictly) {
    Testing::GameLogCapture log;
    EXPECT_EQ(ToEnum<Side>("monster"), Side::Monster);
    EXPECT_EQ(ToEnum<Side>(std::string("Role, Pet")), Side::Role | Side::Pet);
    EXPECT_EQ(ToEnum<Side>("ghost"), Side::None);
    // Exactly one line, so the two successful conversions before it logged nothing.
    EXPECT_THAT(log.lines, ElementsAre(EndsWith("ghost 转枚举失败！")));

    EXPECT_EQ(ToEnum<Side>(2), Side::Pet);
    EXPECT_EQ(ToEnum<Side>(Value("Pet")), Side::Pet);
    // Wrong case, an empty text, null and a float are refused here, although the text overload
    // took "monster" in lower case.
    for (const Value& bad : Args{"pet", "", nullptr, 2.0f}) {
        EXPECT_THROW(ToEnum<Side>(bad), std::invalid_argument) << bad.ToString();
    }
}

// Digits are cut, not rounded: 1.999 with two digits is 1.99. A value cut down to nothing loses
// its sign, so -0.05 with one digit is "0.0" while -0.5 with two keeps it. The smallest int is
// listed because its magnitude does not fit an int.
TEST(NumberTexts, TruncateGroupAndKeepTheSignInFront) {
    const std::pair<std::string, std::string> cases[] = {
        {FloatEx::ToFastString(1.999f, 2), "1.99"},
        {FloatEx::ToFastString(2.0625, 3), "2.062"},
        {FloatEx::ToFastString(7.0f, 0), "7.0"},
        {FloatEx::ToFastString(-1.5f, 1), "-1.5"},
        {FloatEx::ToFastString(-0.5f, 2), "-0.50"},
        {FloatEx::ToFastString(-0.05f, 1), "0.0"},
        {IntEx::SpiteDot(999), "999"},
        {IntEx::SpiteDot(-100000), "-100,000"},
        {IntEx::SpiteDot(std::numeric_limits<int>::min()), "-2,147,483,648"},
        {IntEx::ToBinaryString(-2, 16), "fffffffe"},
        {MString::ConcatFormat("{0:F2}/{1}", 3.5f, Side::Pet), "3.5/Pet"},
        {MString::Concat("x", 1, true), "x1True"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(text, expected);
    }
    // The binary digits are read as a decimal number, 12 being 1100. 524288 is 2^19 and needs
    // twenty digits, more than a 64-bit integer holds, hence 0.
    EXPECT_EQ(IntEx::ToBinaryLong(12), 1100);
    EXPECT_EQ(IntEx::ToBinaryLong(524288), 0);
}

TEST(ValueTexts, PlacementsAndVectorsReadMissingNumbersAsZeroOrThrow) {
    // The gap between the two separators counts as 0 and the fifth number is dropped.
    EXPECT_EQ(StringEx::ToVector("1##3#4#5", '#'), Vector4(1, 0, 3, 4));
    EXPECT_THROW(StringEx::ToVector3("1#2", '#'), std::out_of_range);

    // The first separator splits rows, the second the numbers in a row; row 0 holds the position
    // and row 1 the rotation. Writing it back fills up to three rows of four numbers.
    const Matrix4 record = StringEx::ToMatrix4x4("1.5#2#3_0#90#0", '_', '#');
    EXPECT_EQ(StringEx::ToPostion(record), Vector3(1.5f, 2, 3));
    EXPECT_EQ(StringEx::ToRotation(record), Vector3(0, 90, 0));
    EXPECT_EQ(StringEx::ToDataString(record, '_', '#'), "1.5#2#3#0_0#90#0#0_0#0#0#0");
    EXPECT_THROW(StringEx::ToMatrix4x4("1_2_3_4_5", '_', '#'), std::out_of_range);
    // Every bit except bit 31 is set.
    EXPECT_EQ(StringEx::IgnoreLayer("Unknown").bits, 0x7FFFFFFFu);
}

// The last argument is the share taken off: 10 at 0.3 gives 10 / 0.7, or 14.29. Currency position
// and decimal sign follow the given text, while grouping signs are dropped and wide digits become
// plain ones.
TEST(ValueTexts, AnOriginalPriceIsWrittenInTheStoresStyle) {
    EXPECT_EQ(StringEx::GetOrignalPrice("$4.99", 4.99, 0.5f), "$9.98");
    EXPECT_EQ(StringEx::GetOrignalPrice("4,99 €", 4.99, 0.5f), "9,98 €");
    EXPECT_EQ(StringEx::GetOrignalPrice("$1,299.99", 1299.99, 0.5f), "$2599.98");
    EXPECT_EQ(StringEx::GetOrignalPrice("1.299,99 kr.", 1299.99, 0.5f), "2599,98 kr");
    EXPECT_EQ(StringEx::GetOrignalPrice("¥１０", 10, 0.3f), "¥14.29");
}

TEST(ValueTexts, VersionsCompareByNumberAndTextsAreCutByWidth) {
    // As text "1.10" would sort first; as numbers 2 is below 10. A missing part ranks below a 0.
    EXPECT_TRUE(StringEx::IsVersionLessThan("1.2", "1.10"));
    EXPECT_TRUE(StringEx::IsVersionLessThan("1.2", "1.2.0"));
    EXPECT_FALSE(StringEx::IsVersionLessThan("1.2", "1.2"));
    EXPECT_THROW(StringEx::IsVersionLessThan("1..2", "2"), std::invalid_argument);

    // The width of the result stays under the limit, with a Chinese character counting 2: three of
    // them make 6, too wide for 6 but not for 7.
    EXPECT_EQ(StringEx::CutStringByte("abcdef", 3), "ab");
    EXPECT_EQ(StringEx::CutStringByte("汉字汉", 6), "汉字");
    EXPECT_EQ(StringEx::CutStringByte("汉字汉", 7), "汉字汉");
    EXPECT_EQ(StringEx::CutStringByte("a😀b", 4), "a");
}

TEST(EnumNames, TheCacheAnswersOnlyAfterInit) {
    EXPECT_EQ(EnumCacher::ToStringFormCacher(Side::Pet), "");
    EnumCacher::InitEnum<Side>();
    EXPECT_EQ(EnumCacher::ToStringFormCacher(Side::Pet), "Pet");
    // None is listed too, as a zero flag is contained in every combination.
    EXPECT_THAT(EnumEx::GetItems(Side::Role | Side::Monster), ElementsAre(Side::None, Side::Role, Side::Monster));
}

struct Part : Object {
    int level = 0;
};
TORVEX_TYPE(Part, Object, level);

struct Gun : Part {
    Gun() = default;
    explicit Gun(float rate) : rate(rate) {}
    void Upgrade(int levels) { level += levels; }

    float rate = 0;
    Side side = Side::None;
    std::vector<Ptr<Part>> parts;
};
TORVEX_TYPE(Gun, Part, rate, side, parts);

struct Bare : Object {};
TORVEX_TYPE(Bare, Object);
TORVEX_CONSTRUCTOR(Gun, float);
TORVEX_METHODS(Gun, Upgrade);

TEST(TypesByName, CreationLogsWithoutArgumentsAndThrowsWithThem) {
    Testing::GameLogCapture log;
    EXPECT_TRUE(TypeUtil::CreateInstance<Part>("Game", "Torvex.Gun").Is<Gun>());
    // An unknown name gives a null pointer and a log line here, whereas the calls with an argument
    // list throw.
    EXPECT_FALSE(TypeUtil::CreateInstance<Part>("Game", "Game.Bow"));
    EXPECT_THAT(log.lines, ElementsAre(EndsWith("创建对象 Game.Bow,Game 异常：找不到类型为Game.Bow的类对象")));

    EXPECT_EQ(TypeUtil::CreateInstance<Gun>("Game", "Torvex.Gun", {2.5f})->rate, 2.5f);
    EXPECT_THROW(TypeUtil::CreateInstance<Gun>("Game", "Torvex.Part", {}), std::invalid_argument);
    // The root is the topmost type below Object, and Object itself does not count as a parent.
    EXPECT_EQ(&TypeUtil::GetRoot(TypeOf<Gun>()), &TypeOf<Part>());
    EXPECT_TRUE(TypeUtil::IsChild(TypeOf<Gun>(), TypeOf<Part>()));
    EXPECT_FALSE(TypeUtil::IsChild(TypeOf<Gun>(), TypeOf<Object>()));
}

TEST(TypesByName, FieldsAndMethodsAreReachedWithTolerantConversions) {
    // Texts are converted to the field types, "2" becoming Side::Pet, and an unknown name is
    // ignored. Upgrade then adds 2 to the 3, which gives the 5 below.
    const Ptr<Object> gun =
        TypeUtil::CreateInstance(TypeOf<Gun>(), {{"level", "3"}, {"rate", "9.6"}, {"side", "2"}, {"unknown", 1}});
    ReflectionEx::RunMethod(*gun, "Upgrade", {2});
    ReflectionEx::RunMethod(*gun, "Missing");

    // Inherited fields come first. The list of parts shows up here but not among the properties
    // below.
    EXPECT_THAT(TypeUtil::GetFieldNameFromObj(gun),
                ElementsAre(Pair("level", "5"), Pair("rate", "9.6"), Pair("side", "Pet"), Key("parts")));
    EXPECT_THAT(ReflectionEx::GetPropertiesForDic(gun), Optional(ElementsAre(Key("level"), Key("rate"), Key("side"))));
    // A type without fields gives no map at all, which is not the same as an empty one.
    EXPECT_EQ(ReflectionEx::GetPropertiesForDic(Bare()), std::nullopt);
    EXPECT_EQ(ObjectEx::GetFloatValueByProperty(gun, "level"), 5);
    EXPECT_EQ(ObjectEx::GetFloatValueByProperty(gun, "range", -1), -1);
    EXPECT_THROW(ObjectEx::GetValueByProperty(gun, "range"), std::invalid_argument);
}

TEST(ObjectCopies, ADeepOneKeepsSharingWithinItselfAndAShallowOneWithTheOriginal) {
    const Ptr<Gun> gun = New<Gun>(2.0f);
    // Puts the same part in both places, so that sharing within one object can be checked after a
    // copy.
    gun->parts.assign(2, New<Part>());
    gun->parts[0]->level = 7;

    const Ptr<Gun> deep = ListEx::DeepClone(std::vector{gun}).at(0);
    EXPECT_EQ(deep->parts[0], deep->parts[1]);
    EXPECT_NE(deep->parts[0], gun->parts[0]);
    EXPECT_EQ(deep->parts[0]->level, 7);
    // The reflective copy takes over the pointers, so its vector equals the original one, element
    // for element.
    EXPECT_EQ(TypeCastEx::DeepCopyByReflect(gun)->parts, gun->parts);
    EXPECT_EQ(TypeCastEx::ToObject<Gun>(TypeCastEx::ToBuffer(gun))->parts.at(1)->level, 7);
    EXPECT_FALSE(TypeCastEx::DeepCopy(Ptr<Gun>()));
}

}  // namespace
}  // namespace Torvex
