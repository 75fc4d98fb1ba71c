#pragma once
// Comma-separated text as RFC 4180 writes it: fields may be quoted, a quoted field may hold commas,
// line breaks and doubled quotes (""). Lines end in CRLF, LF or CR; a leading UTF-8 byte-order mark
// is skipped; empty lines are not records; a quoted line break reads as LF. Every field must be
// valid UTF-8.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CsvRecord {
  int line = 0;  // the line the record starts on, from 1
  std::vector<std::string> fields;
  bool broken = false;  // a quoting or encoding problem was found; the fields are not to be trusted
};

struct CsvProblem {
  int line = 0;
  std::size_t field = 0;  // position of the field in its record, from 0
  std::string what;       // what was expected
};

struct CsvTable {
  std::vector<CsvRecord> records;
  std::vector<CsvProblem> problems;
};

class CsvReader {
 public:
  static CsvTable Parse(std::string_view text);
};

}  // namespace engine
