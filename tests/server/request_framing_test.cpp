#include "server/request_framing.h"

#include <gmock/gmock.h>

#include <string>
#include <string_view>

namespace {

using Server::RequestFraming;

/// A GET of `target` read whole at once: the status it is refused with, or 0 when it is handed on.
int RefusalOfATarget(std::string_view target) {
    RequestFraming framing(1024);
    const std::string request = "GET " + std::string(target) + " HTTP/1.1\r\nHost: x\r\n\r\n";
    framing.Read(request);
    if (framing.State() == RequestFraming::Progress::Refused) return framing.RefusalStatus();
    EXPECT_EQ(framing.State(), RequestFraming::Progress::Whole) << target;
    return 0;
}

TEST(RequestFraming, RefusesAPathThatHoldsAnEscapedLineEndAndHandsOnOtherEscapes) {
    // The routes' parser reads a path's escapes, both forms of them, and refuses a line end among them.
    const std::pair<std::string_view, int> cases[] = {
        {"/levels/a%0ab", 400},
        {"/levels/a%0D", 400},
        {"/levels/%%0a", 400},
        {"/levels/a%u000a", 400},
        {"/levels/a%u000D?x=1", 400},
        // A line end in the query is read there as a value's.
        {"/levels/a?note=%0a%0d", 0},
        {"/levels/a%20b", 0},
        {"/levels/a%0", 0},
        {"/levels/a%u00a", 0},
        {"/levels/a%U000a", 0},
        {"/levels/a%0xa", 0},
    };
    for (const auto& [target, status] : cases)
        EXPECT_EQ(RefusalOfATarget(target), status) << target;
}

}  // namespace
