#pragma once

#include <string_view>
#include <vector>

#include "engine/core/type.h"
#include "framework/data/sql_data.h"

namespace Torvex {

struct CsvRecord {
    Ptr<SQLData> row;
    /// Where it begins in the text, from 1.
    int line = 0;
};

/// Reads the rows of a record class as designers write them: a header of column names, then one row a line. A column
/// that is left out or empty keeps its default, and an enumeration is written by name, a flag as true or 1. A cell that
/// holds a comma or a line break is put in double quotes, inside which "" is a quote. Blanks around a cell, empty lines
/// and lines that begin with "#" are skipped. Throws IoError as "<source>:<line>: <what is wrong>".
std::vector<CsvRecord> ReadCsvRecords(const Type& recordClass, std::string_view text, std::string_view source);

}  // namespace Torvex
