#pragma once

#include "framework/core/events/notify_data.h"
#include "framework/namespace.h"

namespace Torvex {

/// The base of every table's record class; its reflected fields are the columns. A class gives the rows that its new
/// table starts with in `static std::vector<Ptr<T>> Default()`.
class SQLData : public NotifyData {
public:
    /// Repairs the row in memory; true when it must be written back.
    virtual bool DataDetection() { return false; }

    /// Logs each text field that holds nothing but one to three spaces.
    void TryCheck() const;

    /// The primary key. An inserted row has it by the time the insert's callback runs.
    int ID = 0;
};

}  // namespace Torvex
