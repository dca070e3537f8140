#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace Testing {

/// While it lives, reads what the save's file holds by each of `queries` at every moment a price is taken or a
/// currency is paid: what a kill at that moment would leave. It stops looking as it ends.
///
///     const Testing::SavedAtEachPayment file({"SELECT soulFragment FROM PlayerData", "SELECT count(*) FROM ..."});
///     ... the purchase ...
///     EXPECT_THAT(file.moments, Each(ElementsAre(soulBefore, 0)));
class SavedAtEachPayment : public Engine::Object {
public:
    explicit SavedAtEachPayment(std::vector<std::string> queries);

    /// One entry a moment, one number a query.
    std::vector<std::vector<long>> moments;

private:
    void Look();

    std::vector<std::string> queries_;
};

}  // namespace Testing
