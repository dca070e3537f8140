#pragma once

#include <cstdint>

#include "framework/core/net_kit/byte_buffer.h"

namespace Torvex::NetKit {

class INetMessage {
public:
    virtual ~INetMessage() = default;
    virtual void Serialize(ByteBuffer& buffer) = 0;
    virtual void Deserialize(ByteBuffer& buffer) = 0;
};

/// A message to the server. A subclass calls this `Serialize` first, which writes the protocol id, then its fields.
class Request : public INetMessage {
public:
    virtual std::int32_t Protocaol() const = 0;
    void Serialize(ByteBuffer& buffer) override { buffer.WriteInt(Protocaol()); }
    void Deserialize(ByteBuffer&) override {}
    virtual void Send() {}
};

/// A message from the server. Its protocol id has been read when `Deserialize` is called.
class Response : public INetMessage {
public:
    virtual std::int32_t Protocaol() const = 0;
    void Serialize(ByteBuffer&) override {}
    void Deserialize(ByteBuffer&) override {}
};

}  // namespace Torvex::NetKit
