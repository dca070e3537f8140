#pragma once

#include <cstdint>
#include <string>

#include "framework/core/net_kit/net_message.h"

namespace Game::Devtools {

/// The ids of the TCP kit's test protocol. Only `ENTRY_GAME` has messages.
struct NetProtocols {
    static constexpr std::int32_t ENTRY_GAME = 0x100;
    static constexpr std::int32_t TEST_A = (1 << 28) + 1;
    static constexpr std::int32_t TEST_B = (1 << 28) + 2;
};

/// Asks to enter the game: the protocol id, then the user id as a 64-bit integer.
class EntryGameReq final : public Torvex::NetKit::Request {
public:
    explicit EntryGameReq(std::int64_t uid) : uid(uid) {}

    std::int32_t Protocaol() const override { return NetProtocols::ENTRY_GAME; }
    void Serialize(Torvex::NetKit::ByteBuffer& buffer) override;

    std::int64_t uid;
};

/// The answer to entering the game: a number and a text, right after the protocol id.
class EntryGameResp final : public Torvex::NetKit::Response {
public:
    std::int32_t Protocaol() const override { return NetProtocols::ENTRY_GAME; }
    void Deserialize(Torvex::NetKit::ByteBuffer& buffer) override;

    std::int32_t testData = 0;
    std::string testStr;
};

}  // namespace Game::Devtools
