#pragma once

#include <string>

#include "framework/data/sql_data.h"

namespace Torvex {

/// The save's copy of what a daily keeps in the preferences, one row a key. It is written in the write
/// group of what the daily's refresh resets or its claim pays, so that the file never holds the one without the other.
struct PlayerDailyData : SQLData {
    std::string key;
    /// "lastDayOfYear_" + key: -1 when none is stored.
    int lastDayOfYear = -1;
    /// "lastDayOfYear_" + key + "_Ready".
    bool isReady = false;
    /// "targetDateTimeKey_" + key, in the preference's text form: empty when none is stored.
    std::string targetDateTime;
};

}  // namespace Torvex
