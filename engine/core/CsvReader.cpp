/*
 * Turns CSV text into records and a list of problems in one forward pass. Run skips empty lines
 * and hands each other line to ReadRecord, which picks the quoted or plain reader by the first
 * character of each field. All of them share one position and one line counter. Faulty input never
 * stops the parse: the record is marked broken, the problem is listed and reading goes on.
 */
#include "engine/core/CsvReader.h"

namespace engine {

namespace {

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is invalid, and this check keeps the loop below
    // within bounds.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are not UTF-8.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The bytes C0 80 decode to 0, below the smallest two-byte value 0x80, so they are rejected as
    // overlong.
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
  }

  CsvTable Run() {
    while (pos_ < text_.size()) {
      if (AtLineBreak()) {
        SkipLineBreak();
        continue;
      }
      ReadRecord();
    }
    return std::move(table_);
  }

 private:
  bool AtLineBreak() const { return text_[pos_] == '\n' || text_[pos_] == '\r'; }

  // Consumes one CRLF, LF or CR.
  void SkipLineBreak() {
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
  }

  void Problem(CsvRecord& record, std::string what) {
    record.broken = true;
    // The field being read is not in the record yet, so the count is its index: a problem in the
    // third value gives 2. The line is where the record starts, even if the fault lies further
    // down.
    table_.problems.push_back({record.line, record.fields.size(), std::move(what)});
  }

  void ReadRecord() {
    CsvRecord record;
    record.line = line_;
    for (;;) {
      const bool quoted = pos_ < text_.size() && text_[pos_] == '"';
      std::string field = quoted ? ReadQuoted(record) : ReadPlain(record);
      if (!IsValidUtf8(field)) Problem(record, "valid UTF-8 text expected");
      record.fields.push_back(std::move(field));
      // A comma always promises another field, so "a," at the end of the text gives two fields,
      // the second empty.
      if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      // Both readers stop only at a comma, a line break or the end, so what is left here must be a
      // line break.
      if (pos_ < text_.size()) SkipLineBreak();
      break;
    }
    table_.records.push_back(std::move(record));
  }

  std::string ReadPlain(CsvRecord& record) {
    std::string field;
    bool strayQuote = false;
    while (pos_ < text_.size() && text_[pos_] != ',' && !AtLineBreak()) {
      if (text_[pos_] == '"') strayQuote = true;
      field += text_[pos_++];
    }
    if (strayQuote) Problem(record, "quotes only around a whole value expected");
    return field;
  }

  std::string ReadQuoted(CsvRecord& record) {
    std::string field;
    ++pos_;  // opening quote
    for (;;) {
      if (pos_ >= text_.size()) {
        Problem(record, "a closing quote expected before the end of the file");
        return field;
      }
      const char c = text_[pos_];
      if (c == '"') {
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
          field += '"';
          pos_ += 2;
          continue;
        }
        ++pos_;
        break;
      }
      if (c == '\r' || c == '\n') {
        // A quoted line break reads as one LF, whatever the file's line ends.
        if (c == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
        // Breaks inside quotes count too, so later records keep their true line numbers.
        ++line_;
        field += '\n';
        ++pos_;
        continue;
      }
      field += c;
      ++pos_;
    }
    // Text after the closing quote is kept: "ab"c reads as abc in a broken record, and parsing
    // resumes at the next comma or line break.
    if (pos_ < text_.size() && text_[pos_] != ',' && !AtLineBreak()) {
      Problem(record, "a comma or the end of the line expected after a closing quote");
      while (pos_ < text_.size() && text_[pos_] != ',' && !AtLineBreak()) field += text_[pos_++];
    }
    return field;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  CsvTable table_;
};

}  // namespace

CsvTable CsvReader::Parse(std::string_view text) { return Parser(text).Run(); }

}  // namespace engine
