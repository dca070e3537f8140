/*
 * Checks the file, hashing, script, compression, cipher, query, HTTP and ping helpers, partly
 * against real resources such as temporary folders, a stub program and a local HTTP server.
 * Asynchronous requests return a Reply that is finished by stepping the loop, which Await wraps,
 * while the blocking calls return or throw directly. Many expected values are literals, so a
 * change to a stored or sent form shows up here.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/core/loop.h"
#include "engine/io/files.h"
#include "framework/core/config/game_config.h"
#include "framework/core/files/io_ex.h"
#include "framework/core/game_log_capture.h"
#include "framework/core/log/diagnostics.h"
#include "framework/core/net/compress_tools.h"
#include "framework/core/net/crc16.h"
#include "framework/core/net/http_records.h"
#include "framework/core/net/net_util.h"
#include "framework/core/net/web_address.h"
#include "framework/core/text/encoded_text.h"
#include "support/environment_variable.h"
#include "support/temp_folder.h"
#include "support/test_http_server.h"

namespace Torvex {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Key;
using testing::Not;
using testing::Pair;

struct Status : Object {
    int code = 0;
};
TORVEX_TYPE(Status, Object, code);

// Steps the loop until the reply is done. If StepUntil gives up, a failure is recorded but the
// function goes on, so Result is read either way.
template <class T>
T Await(const Ptr<Reply<T>>& reply) {
    EXPECT_TRUE(Loop::StepUntil([&] { return reply->IsDone(); }));
    return reply->Result();
}

TEST(FileHelpers, WriteToAddsAMarkAndALineFeedThatTheReaderCopesWith) {
    const TempFolder folder;
    const std::string file = folder / "Setting.json";
    EXPECT_EQ(IOEx::ReadFileForString(file), "");
    EXPECT_TRUE(IOEx::WriteTo(R"({"code": 7})", file));
    EXPECT_EQ(Files::Read(file), "\xEF\xBB\xBF{\"code\": 7}\n");
    EXPECT_EQ(JsonExtends::ToJson(StringEx::ToObject<Status>(IOEx::ReadFileForString(file))), R"({"code":7})");

    // A second name for the old file shows that it was replaced, and never cut short or written over.
    std::filesystem::create_hard_link(file, folder / "old");
    IOEx::WriteTo("new", file);
    EXPECT_THAT(Files::Read(folder / "old"), HasSubstr("code"));
    // A regular file cannot serve as a folder; WriteTo reports that as false, whereas WriteFile
    // throws IoError.
    EXPECT_FALSE(IOEx::WriteTo("text", file + "/below-a-file"));
}

TEST(FileHelpers, NamesAndTheUnpaddedHash) {
    EXPECT_EQ(StringEx::GetFileNameWithSuffix("a\\b.c.txt"), "b.c.txt");
    // The name is cut at its first dot and the extension taken from its last, so b.c.txt gives "b"
    // and ".txt"; dots in folder names do not count.
    EXPECT_EQ(StringEx::GetFileNameWithOutSuffix("a.d/b.c.txt"), "b");
    EXPECT_EQ(StringEx::GetExtension("a/b.c.txt"), ".txt");
    EXPECT_EQ(StringEx::GetExtension("a.d/b"), "");

    const TempFolder folder;
    EXPECT_EQ(StringEx::GetFileHash(folder / "a"), "");
    IOEx::WriteFile(folder / "a", "a");
    EXPECT_EQ(StringEx::ToMd5("a"), "0cc175b9c0f1b6a831c399e269772661");
    // The file hash drops the leading zero of the MD5 and has 31 digits here. The match also shows
    // that WriteFile adds no mark or line feed, unlike WriteTo.
    EXPECT_EQ(StringEx::GetFileHash(folder / "a"), "cc175b9c0f1b6a831c399e269772661");
    EXPECT_THROW(IOEx::WriteFile(folder / "missing/a", "a"), IoError);
}

TEST(FileHelpers, AScriptPathIsOneArgumentWhateverItHolds) {
    const TempFolder folder;
    const Testing::EnvironmentVariable path("PATH", folder.Path());
    EXPECT_THROW(PythonScriptRunner::RunPythonScript("a.py", ""), IoError);

    // The stub prints each argument in brackets, which makes the argument boundaries visible. PATH
    // holds just this folder, so the script relies on printf being built into the shell and uses
    // PATH as the place for its output.
    Files::Write(folder / "python", "#!/bin/sh\nprintf '[%s]' \"$@\" > \"$PATH/seen\"\n");
    std::filesystem::permissions(folder / "python", std::filesystem::perms::owner_all);
    // The "./" in the result keeps a name that begins with "-c" from being taken as an option. The
    // argument text is split with quotes respected, but $HOME stays as written.
    PythonScriptRunner::RunPythonScript("-c my script;.py", R"(one "two words" $HOME)");
    EXPECT_EQ(Files::Read(folder / "seen"), "[./-c my script;.py][one][two words][$HOME]");
}

TEST(Encodings, EnvelopesAndCiphersRoundTripAndRefuseDamage) {
    const std::string key = "0123456789abcdef";
    for (const std::string text : {"", "plain", "存档 😀"}) {
        EXPECT_EQ(CompressTools::DecompressString(CompressTools::CompressString(text)), text);
        EXPECT_EQ(StringEx::Decrypt(StringEx::Encrypt(text, key), key), text);
        EXPECT_EQ(EncryptionHelper::Xor(EncryptionHelper::Xor(text, "钥k"), "钥k"), text);
    }
    // A round trip would still pass if both directions changed together; this fixed envelope pins
    // the form. The next line cuts it short.
    EXPECT_EQ(CompressTools::DecompressString("H4sIAAAAAAAAA0tMSgYAwkEkNQMAAAA="), "abc");
    EXPECT_THROW(CompressTools::DecompressString("H4sIAAAAAAAAA0tM"), IoError);
    EXPECT_THROW(CompressTools::DecompressString("not base64!"), IoError);
    EXPECT_EQ(Crc16::CalculateCrc16("123456789"), 0x374B);

    EXPECT_EQ(DictionaryUtil::AppendPairJson({{"b", 1}, {"a", "x"}}), R"({"b":1,"a":"x"})");
    EXPECT_THROW(DictionaryUtil::AppendPairJson({{"a", 1}, {"a", 2}}), std::invalid_argument);
}

TEST(WebAddresses, QueriesIgnoreLetterCaseAndCollectRepeatedNames) {
    const std::string url = "https://user@example.org:8470/path?a=1&B=2&a=3#top";
    // Both a=1 and a=3 match "A" and are joined as "1,3"; the fragment #top is not part of the
    // last value.
    EXPECT_EQ(StringEx::GetHttpArgs(url, "A"), "1,3");
    EXPECT_EQ(StringEx::GetHttpArgs(url, "b"), "2");
    EXPECT_EQ(StringEx::GetHttpArgs(url, "c"), std::nullopt);
    EXPECT_EQ(StringEx::GetHost(url), "example.org");
    EXPECT_THROW(StringEx::GetQueryString("a=1&b"), std::out_of_range);
}

TEST(HttpHelper, SendsTheEstablishedHeadersAndIgnoresTheStatus) {
    TestHttpServer server;
    server.Serve("/", {.body = R"({"code": 500})", .status = 500});
    EXPECT_EQ(Await(HttpHelper::GetAsync<Status>(server.Url("/"), "application/json", 5))->code, 500);
    EXPECT_EQ(Await(HttpHelper::PostAsync(server.Url("/"), "", "application/json", 5, {{"Authorization", "Bearer t"}})),
              R"({"code": 500})");
    EXPECT_EQ(HttpHelper::Post<Status>(server.Url("/"), "text", "", 5)->code, 500);
    HttpHelper::PostNoResponseAsync(server.Url("/"), "last", "application/json", 5);
    // Nothing is awaited for the last post, so this step is what lets the fourth request arrive
    // before the list is read.
    Loop::Step();

    const std::vector<TestHttpServer::Request> requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_THAT(requests[0].headers, Contains(Pair("contenttype", "application/json")));
    EXPECT_THAT(requests[0].headers, Not(Contains(Key("content-type"))));
    EXPECT_THAT(requests[1].headers, Contains(Pair("content-type", "application/json")));
    EXPECT_THAT(requests[1].headers, Contains(Pair("authorization", "Bearer t")));
    EXPECT_THAT(requests[2].headers, Contains(Pair("content-type", "text/plain; charset=utf-8")));
    EXPECT_EQ(requests[3].body, "last");
}

TEST(HttpHelper, AFailureThrowsWhenBlockingAndOtherwiseYieldsNothing) {
    Testing::GameLogCapture log;
    const std::string url = TestHttpServer::UnreachableUrl();
    EXPECT_THROW(HttpHelper::Get(url, "", 5), IoError);
    // The asynchronous forms do not throw: the text one logs the exception and yields "", the
    // typed one yields a null result.
    EXPECT_EQ(Await(HttpHelper::PostAsync(url, "", "", 5)), "");
    EXPECT_THAT(log.lines, Contains(HasSubstr("HttpHelper--->>>PostAsync Exception :")));
    EXPECT_FALSE(Await(HttpHelper::GetAsync<Status>(url, "", 5)));
}

TEST(NetUtil, PingsTheGameServersHost) {
    GameConfig::SetConfig({.serverUrlDebug = "no address"});
    EXPECT_THROW(NetUtil::IsPingOk(), std::invalid_argument);

    GameConfig::Config().serverUrlDebug = "http://127.0.0.1:8470/api";
    try {
        EXPECT_TRUE(NetUtil::IsPingOk());
    } catch (const IoError& error) {
        // Sending an echo can need rights that the user lacks; that skips the test, while other
        // exceptions still fail it.
        GTEST_SKIP() << "this machine does not let its users send echoes: " << error.what();
    }
}

}  // namespace
}  // namespace Torvex
