#pragma once
// Writes a record straight to JSON text, without building a JSON tree first: the big lists are
// saved often, and the tree cost many times the write itself. The text reads back through the
// same from_json as the tree's would, with the same values (floats in their shortest exact form,
// a non-finite one as null, as the tree writes it).
//
//   JsonText json;
//   json.BeginObject().Field("id", 3).Field("tile", cell).EndObject();
//   file.SaveJsonText(key, json.Text());
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/BigNumber.h"
#include "game/data/records/GridCell.h"
#include "services/clock/DateTime.h"
#include "services/masked/Masked.h"

namespace game {

class JsonText {
 public:
  JsonText& BeginObject() { return Open('{'); }
  JsonText& EndObject() { return Close('}'); }
  JsonText& BeginList() { return Open('['); }
  JsonText& EndList() { return Close(']'); }

  // Starts a field of the open object; its value follows. Names are plain identifiers.
  JsonText& Key(std::string_view name) {
    Separate();
    text_ += '"';
    text_ += name;
    text_ += "\":";
    justOpened_ = true;  // the value needs no comma
    return *this;
  }
  template <typename T> JsonText& Field(std::string_view name, const T& value) {
    Key(name);
    return Value(value);
  }

  JsonText& Value(bool value) {
    Separate();
    text_ += value ? "true" : "false";
    return *this;
  }
  template <std::integral T>
  requires(!std::same_as<T, bool>) JsonText& Value(T value) {
    Separate();
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    text_.append(buffer, end);
    return *this;
  }
  JsonText& Value(float value) { return Value(static_cast<double>(value)); }
  JsonText& Value(double value) {
    Separate();
    if (!std::isfinite(value)) {
      text_ += "null";
      return *this;
    }
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    text_.append(buffer, end);
    return *this;
  }
  template <typename T> JsonText& Value(const services::Masked<T>& value) {
    return Value(value.Get());
  }
  JsonText& Value(const services::DateTime& value) { return Value(value.Ticks()); }
  JsonText& Value(const GridCell& cell) {
    return BeginObject().Field("x", cell.x).Field("y", cell.y).EndObject();
  }
  JsonText& Value(const BigNumber& value) {
    return BeginObject().Field("m", value.Mantissa()).Field("e", value.Exponent()).EndObject();
  }

  const std::string& Text() const { return text_; }
  void Reserve(std::size_t bytes) { text_.reserve(bytes); }

 private:
  JsonText& Open(char bracket) {
    Separate();
    text_ += bracket;
    justOpened_ = true;
    return *this;
  }
  JsonText& Close(char bracket) {
    text_ += bracket;
    justOpened_ = false;
    return *this;
  }
  // A comma before every value but the first of its object or list, and a field's own value.
  void Separate() {
    if (!justOpened_ && !text_.empty()) text_ += ',';
    justOpened_ = false;
  }

  std::string text_;
  bool justOpened_ = true;
};

}  // namespace game
