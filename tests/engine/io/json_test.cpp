/*
 * Checks the JSON document and the streaming JsonTextWriter against exact texts, and the two
 * against each other. Parsing keeps the order of members and the line each value stood on, which
 * later errors report. Access comes in two manners: the As calls and At throw on a wrong kind or a
 * missing member, and the Or calls fall back to a given value.
 */
#include "engine/io/json.h"

#include <gmock/gmock.h>

#include <cmath>

namespace Engine {
namespace {

using testing::StartsWith;
using testing::ThrowsMessage;

TEST(Json, WritesWhatItReadInTheSameOrder) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it survives only if whole
    // numbers are kept as integers.
    const std::string text = R"({"z":[1,-2.5,3.0,9007199254740993,true,null],"a":{"":"魂\n\"\u0001"},"m":[],"n":{}})";
    const Json json = Json::Parse(text);
    EXPECT_EQ(json.Dump(), text);
    EXPECT_EQ(Json::Parse(json.Dump(2)), json);
    // A float is written in its shortest form, 0.1 and not the digits of its double. What JSON
    // cannot express is replaced: NaN by null, a broken byte by U+FFFD.
    EXPECT_EQ(Json::Array({3.0f, 0.1f, std::nan(""), "\xFF"}).Dump(), "[3,0.1,null,\"\uFFFD\"]");
}

TEST(JsonTextWriter, WritesAsItGoesWhatTheDocumentWouldGive) {
    const auto write = [](JsonTextWriter& out) {
        out.BeginObject();
        out.Key("rows");
        out.BeginArray();
        out.BeginObject();
        out.Key("a\"b");
        out.Integer(-7);
        out.Key("f");
        out.Float(0.1f);
        out.Key("d");
        out.Double(3);
        out.Key("inf");
        out.Double(HUGE_VAL);
        out.EndObject();
        out.BeginArray();
        out.EndArray();
        out.BeginObject();
        out.EndObject();
        // The three bytes ED A0 80 encode half of a surrogate pair, which UTF-8 forbids, and come
        // out as one replacement character.
        out.String(std::string(40, 'x') + "\t\xED\xA0\x80\x01é\\");
        out.Bool(false);
        out.Null();
        out.EndArray();
        out.EndObject();
    };
    const std::string plain = R"({"rows":[{"a\"b":-7,"f":0.1,"d":3.0,"inf":null},[],{},")" + std::string(40, 'x') +
                              R"(\t�\u0001é\\",false,null]})";
    JsonTextWriter compact;
    write(compact);
    EXPECT_EQ(compact.Take(), plain);

    JsonTextWriter indented(2);
    write(indented);
    EXPECT_EQ(indented.Take(), Json::Parse(plain).Dump(2));
    EXPECT_EQ(Json::Parse(plain).Dump(2).substr(0, 26), "{\n  \"rows\": [\n    {\n      ");
}

TEST(Json, NamesTheSourceAndLineOfAFault) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "a.json:1: "},           {"{\n\"a\": 1,\n\"b\" 2\n}", "a.json:3: "},
        {"[1,\n\"cut", "a.json:2: "}, {"{}\n\nx", "a.json:3: "},
        {"[1e999]", "a.json:1: "},    {std::string(100'000, '['), "a.json:1: nested too deeply"}};
    for (const auto& [text, start] : cases) {
        EXPECT_THAT([&] { Json::Parse(text, "a.json"); }, ThrowsMessage<JsonError>(StartsWith(start)));
    }
}

TEST(Json, ChecksKindsStrictlyOrFallsBack) {
    const Json json = Json::Parse("{\"whole\": 3.0,\n\"big\": 4294967296\n, \"text\": \"7\"}");
    EXPECT_EQ(json["whole"].AsInt(), 3);
    EXPECT_THAT([&] { json["big"].AsInt(); }, ThrowsMessage<JsonError>(StartsWith("line 2: ")));
    EXPECT_THROW(json["text"].AsInt(), JsonError);
    EXPECT_THROW(json.At("missing"), JsonError);
    EXPECT_THROW(json.Items(), JsonError);
    EXPECT_EQ(json["big"].IntOr(-1), -1);
    // Looking up a member of a text, or of nothing, does not throw, so a chain of lookups needs
    // only one fallback at its end.
    EXPECT_EQ(json["text"]["deeper"]["still"].StringOr("none"), "none");
}

}  // namespace
}  // namespace Engine
