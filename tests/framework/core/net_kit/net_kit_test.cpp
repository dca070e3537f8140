/*
 * Tests the byte buffer, the protocol registry and the TCP client, from exact bytes up to a live
 * loopback connection. In the connection tests results arrive on other threads, so listeners write
 * them to the log, LogLines collects them, and the tests wait for lines instead of sharing
 * variables. Protocols and listeners are registered with managers reached through Instance, not
 * with the connection, so they have to be in place before the frames that need them.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>

#include "framework/core/log/game_log.h"
#include "framework/core/net_kit/net_manager.h"
#include "support/loopback_responder.h"

namespace Torvex::NetKit {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

constexpr std::int32_t kEntryGame = 256;
// The length is given because the text holds zero bytes, at which a conversion from a plain
// literal would stop. The layout is 256 as four bytes, lowest first, then 7 as an eight-byte long.
const std::string kEntryRequest("\x00\x01\x00\x00\x07\x00\x00\x00\x00\x00\x00\x00", 12);
const std::string kEntryResponse("\x00\x01\x00\x00\x07\x00\x00\x00\x02\x00hi", 12);

// Takes ints so that values above 127, such as 0xFF, can be listed without a narrowing error where
// char is signed.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int v : values)
        bytes.push_back(static_cast<char>(v));
    return bytes;
}

struct EntryGameReq final : Request {
    std::int32_t Protocaol() const override { return kEntryGame; }
    void Serialize(ByteBuffer& buffer) override {
        // The base class writes the protocol number, so it has to run before the fields of this
        // message.
        Request::Serialize(buffer);
        buffer.WriteLong(7);
    }
};

struct EntryGameResp final : Response {
    std::int32_t Protocaol() const override { return kEntryGame; }
    // Starts after the protocol number, which has already been read to choose the class; the
    // fields must be read in wire order.
    void Deserialize(ByteBuffer& buffer) override {
        testData = buffer.ReadInt();
        testStr = buffer.ReadString();
    }
    std::int32_t testData = 0;
    std::string testStr;
};

struct OtherResp final : Response {
    std::int32_t Protocaol() const override { return kEntryGame; }
};

/// Every line of the log, from any thread.
class LogLines {
public:
    // The sink may be called as soon as it is set. mutex_, lines_ and errors_ are declared before
    // previous_, whose initializer sets it, so they already exist by then.
    LogLines()
        : previous_(Engine::Log::SetSink([this](Engine::Log::Level level, std::string_view line) {
              const std::scoped_lock guard(mutex_);
              lines_.emplace_back(line);
              if (level == Engine::Log::Level::Error) ++errors_;
          })) {
        GameLog::SetEnable(true);
    }
    LogLines(const LogLines&) = delete;
    ~LogLines() {
        GameLog::SetEnable(false);
        Engine::Log::SetSink(previous_);
    }

    /// Waits a while for a line holding `text`.
    bool WaitFor(std::string_view text, int count = 1) {
        for (auto deadline = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < deadline;) {
            if (Count(text) >= count) return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }
    int Count(std::string_view text) {
        const std::scoped_lock guard(mutex_);
        return static_cast<int>(
            std::ranges::count_if(lines_, [&](const auto& line) { return line.find(text) != std::string::npos; }));
    }

    int Errors() {
        const std::scoped_lock guard(mutex_);
        return errors_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
    int errors_ = 0;
    Engine::Log::Sink previous_;
};

TEST(ByteBuffer, WritesTheWireForm) {
    ByteBuffer request;
    EntryGameReq().Serialize(request);
    EXPECT_EQ(request.ToBytes(), kEntryRequest);

    // Whole numbers go out lowest byte first, but float and double highest byte first: 1.0f is 3F
    // 80 00 00. A string carries a two-byte count, a byte block a four-byte one.
    const struct {
        void (*write)(ByteBuffer&);
        std::string bytes;
    } cases[] = {
        {[](ByteBuffer& b) { b.WriteInt(1); }, Bytes({1, 0, 0, 0})},
        {[](ByteBuffer& b) { b.WriteFloat(1.0f); }, Bytes({0x3F, 0x80, 0, 0})},
        {[](ByteBuffer& b) { b.WriteString("hi"); }, Bytes({2, 0, 'h', 'i'})},
        {[](ByteBuffer& b) { b.WriteShort(0xABCD); }, Bytes({0xCD, 0xAB})},
        {[](ByteBuffer& b) { b.WriteDouble(-2.0); }, Bytes({0xC0, 0, 0, 0, 0, 0, 0, 0})},
        {[](ByteBuffer& b) { b.WriteBytes("ab"); }, Bytes({2, 0, 0, 0, 'a', 'b'})},
    };
    for (const auto& c : cases) {
        ByteBuffer buffer;
        c.write(buffer);
        EXPECT_EQ(buffer.ToBytes(), c.bytes);
        ByteBuffer back(buffer.ToBytes());
        ByteBuffer again;
        // What is read back writes the same bytes.
        if (c.bytes.size() == 4 && c.bytes[0] == 1) again.WriteInt(back.ReadInt());
        // The bytes themselves select the reader: size 4 needs the first byte to tell int, float
        // and string apart, while the other sizes occur once. A case that matches no branch leaves
        // again empty and fails the comparison.
        if (c.bytes.size() == 4 && c.bytes[0] == 0x3F) again.WriteFloat(back.ReadFloat());
        if (c.bytes.size() == 4 && c.bytes[0] == 2) again.WriteString(back.ReadString());
        if (c.bytes.size() == 2) again.WriteShort(back.ReadShort());
        if (c.bytes.size() == 8) again.WriteDouble(back.ReadDouble());
        if (c.bytes.size() == 6) again.WriteBytes(back.ReadBytes());
        EXPECT_EQ(again.ToBytes(), c.bytes);
    }
}

TEST(ByteBuffer, ReadsWhatRemainsAndRefusesWhatCannotBeFramed) {
    ByteBuffer shortText(Bytes({9, 0, 'a', 'b', 'c'}));
    EXPECT_EQ(shortText.ReadString(), "abc");

    // A count of -1 or of 2147483647 cannot be met, so ReadBytes returns what is left.
    ByteBuffer negativeCount(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 'x', 'y'}));
    EXPECT_EQ(negativeCount.ReadBytes(), "xy");
    ByteBuffer hugeCount(Bytes({0xFF, 0xFF, 0xFF, 0x7F, 'z'}));
    EXPECT_EQ(hugeCount.ReadBytes(), "z");

    ByteBuffer threeBytes(Bytes({1, 2, 3}));
    EXPECT_THROW(threeBytes.ReadInt(), EndOfDataError);
    // The failed ReadInt consumed nothing: the next byte is still 1.
    EXPECT_EQ(threeBytes.ReadByte(), 1);

    ByteBuffer tooLong;
    // The count has two bytes, so 65,535 is the longest text, and it takes 65,537 bytes with its
    // count. The longer one is refused before anything is written.
    EXPECT_THROW(tooLong.WriteString(std::string(65'536, 'a')), std::length_error);
    EXPECT_EQ(tooLong.ToBytes(), "");
    tooLong.WriteString(std::string(65'535, 'a'));
    EXPECT_EQ(tooLong.ToBytes().size(), 65'537u);
}

TEST(ProtoManager, DecodesDispatchesAndKeepsTheFirstClass) {
    LogLines log;
    auto& protocols = ProtoManager::Instance();
    protocols.AddProtocol<EntryGameResp>(kEntryGame);
    protocols.AddProtocol<OtherResp>(kEntryGame);
    EXPECT_TRUE(log.WaitFor("协议池里已经有该协议了:256"));

    std::vector<std::string> told;
    const auto first = MakeResponseListener([&](Response& r) {
        const auto& entry = dynamic_cast<EntryGameResp&>(r);
        told.push_back("first " + std::to_string(entry.testData) + " " + entry.testStr);
    });
    const auto second = MakeResponseListener([&](Response&) { told.emplace_back("second"); });
    protocols.AddResponseListener(kEntryGame, first);
    protocols.AddResponseListener(kEntryGame, second);
    protocols.AddResponseListener(kEntryGame, second);
    // Neither an unknown listener nor a wrong protocol number removes anything, and the third
    // removal takes one of the two entries for second. That leaves first and one second, called in
    // the order they were added.
    protocols.RemoveResponseListener(kEntryGame, MakeResponseListener([](Response&) {}));
    protocols.RemoveResponseListener(kEntryGame + 1, first);
    protocols.RemoveResponseListener(kEntryGame, second);

    const auto response = protocols.Deserialize(kEntryResponse);
    ASSERT_NE(dynamic_cast<EntryGameResp*>(response.get()), nullptr);
    EXPECT_THAT(told, ElementsAre("first 7 hi", "second"));

    told.clear();
    // 0x39 0x30 read lowest byte first is 0x3039, or 12345, for which no class is registered.
    EXPECT_EQ(protocols.Deserialize(Bytes({0x39, 0x30, 0, 0})), nullptr);
    EXPECT_TRUE(log.WaitFor("没有注册该协议：12345"));
    EXPECT_TRUE(told.empty());
}

class TcpClient : public testing::Test {
protected:
    TcpClient() {
        NetManager::Instance().AddProtocol<EntryGameResp>(kEntryGame);
        NetManager::Instance().AddResponseListener(kEntryGame, MakeResponseListener([](Response& r) {
                                                       const auto& entry = dynamic_cast<EntryGameResp&>(r);
                                                       GameLog::LogFormat("客户端收到了消息：{0}", entry.testData);
                                                       GameLog::LogFormat("客户端收到了消息：{0}", entry.testStr);
                                                   }));
    }
    // Runs before log_ is destroyed, so the client is told to disconnect while the log sink it
    // writes to still exists.
    ~TcpClient() override { NetManager::Instance().DisconnectServer(); }

    void Connect(int port) {
        NetManager::Instance()
            .AddConnectSuccessListener([] { GameLog::Log("连接服务器成功"); })
            .AddConnectFailedListener([](const std::string& message) { GameLog::Log("连接服务器失败：" + message); })
            .ConnectServer("127.0.0.1", port);
    }

    LogLines log_;
};

TEST_F(TcpClient, ExchangesThePartsBytesOnPort8088) {
    Testing::LoopbackResponder responder(8088);
    Connect(8088);
    ASSERT_TRUE(log_.WaitFor("连接服务器成功"));
    NetManager::Instance().SendMessage(std::make_shared<EntryGameReq>());
    EXPECT_EQ(responder.Received(12), kEntryRequest);
    EXPECT_TRUE(log_.WaitFor("发送消息成功"));

    responder.Send(kEntryResponse);
    EXPECT_TRUE(log_.WaitFor("客户端收到了消息：7"));
    EXPECT_TRUE(log_.WaitFor("客户端收到了消息：hi"));
    EXPECT_EQ(log_.Errors(), 0);
}

TEST_F(TcpClient, BadFramesCostOnlyThemselves) {
    Testing::LoopbackResponder responder;
    // Added after the fixture's listener and so called after it, which is why "hi" is logged even
    // though this one throws.
    const auto throwing = MakeResponseListener([](Response&) { throw std::runtime_error("listener failed"); });
    NetManager::Instance().AddResponseListener(kEntryGame, throwing);
    Connect(responder.Port());
    ASSERT_TRUE(log_.WaitFor("连接服务器成功"));
    ASSERT_TRUE(responder.WaitForClient());

    // Each frame waits for the one before, so that every frame is a receive of its own.
    responder.Send(Bytes({1, 2, 3}));
    ASSERT_TRUE(log_.WaitFor("处理消息异常"));
    responder.Send(Bytes({9, 9, 0, 0}));
    ASSERT_TRUE(log_.WaitFor("没有注册该协议：2313"));
    responder.Send(kEntryResponse);
    ASSERT_TRUE(log_.WaitFor("listener failed"));
    EXPECT_TRUE(log_.WaitFor("客户端收到了消息：hi"));
    // Removed before the next good frame, which would otherwise raise a third exception line.
    NetManager::Instance().RemoveResponseListener(kEntryGame, throwing);

    // A text whose count runs past the end gives what remains, without an error.
    responder.Send(Bytes({0, 1, 0, 0, 5, 0, 0, 0, 40, 0, 'o', 'k'}));
    EXPECT_TRUE(log_.WaitFor("客户端收到了消息：ok"));
    EXPECT_EQ(log_.Count("处理消息异常"), 2);

    // A closed peer ends the receiving: no empty messages follow.
    responder.CloseClient();
    EXPECT_TRUE(log_.WaitFor("服务器已关闭连接"));
    // Leaves time for empty messages to show up in the log if receiving went on after the close.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(log_.Count("处理消息异常"), 2);
    EXPECT_EQ(log_.Count("客户端收到了消息：5"), 1);
    // The short frame, the unknown protocol and the throwing listener account for the three
    // errors; the overlong count and the close add none.
    EXPECT_EQ(log_.Errors(), 3);
}

TEST_F(TcpClient, AnIdleClientWaitsWithoutSpinning) {
    Testing::LoopbackResponder responder;
    Connect(responder.Port());
    ASSERT_TRUE(log_.WaitFor("连接服务器成功"));
    ASSERT_TRUE(responder.WaitForClient());

    // Measures processor time of the whole process, all threads included; a receive loop that
    // polled without blocking would show up here as nearly a full core.
    const auto cpu = [] {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    };
    const double before = cpu();
    std::this_thread::sleep_for(1s);
    const double share = cpu() - before;
    RecordProperty("idle_cpu_share", std::to_string(share));
    std::cerr << "an idle client used " << share * 100 << " % of a core over 1 s\n";
    // The wait lasts one second, so 0.02 allows about 20 ms of processor time.
    EXPECT_LT(share, 0.02);
}

TEST_F(TcpClient, WithoutAClientNothingBreaks) {
    auto& net = NetManager::Instance();
    net.DisconnectServer();
    net.DisconnectServer();
    EXPECT_FALSE(net.HasClient());
    net.SendMessage(std::make_shared<EntryGameReq>());
    EXPECT_TRUE(log_.WaitFor("没有连接服务器，消息未发送：256"));

    EXPECT_THROW(net.ConnectServer("localhost", 8088), std::invalid_argument);
    Testing::LoopbackResponder responder;
    Connect(responder.Port());
    // Holds from ConnectServer on, without waiting for the success to be reported.
    EXPECT_TRUE(net.HasClient());
    ASSERT_TRUE(log_.WaitFor("连接服务器成功"));

    net.DisconnectServer();
    EXPECT_FALSE(net.HasClient());
}

TEST_F(TcpClient, ARefusedConnectionIsReported) {
    // Held, not closed: a port let go could be taken at once by another test that runs beside this one.
    const Testing::RefusingPort refusing;
    Connect(refusing.Port());
    // Only the prefix is checked, as the rest of the line is the message passed to the failure
    // listener.
    EXPECT_TRUE(log_.WaitFor("连接服务器失败："));
}

}  // namespace
}  // namespace Torvex::NetKit
