/*
 * Writes the entry request and reads its answer field by field, in an order both ends must share.
 */
#include "devtools/net_test_protocol.h"

namespace Game::Devtools {

void EntryGameReq::Serialize(Torvex::NetKit::ByteBuffer& buffer) {
    Request::Serialize(buffer);
    buffer.WriteLong(uid);
}

void EntryGameResp::Deserialize(Torvex::NetKit::ByteBuffer& buffer) {
    testData = buffer.ReadInt();
    testStr = buffer.ReadString();
}

}  // namespace Game::Devtools
