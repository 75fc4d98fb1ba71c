#pragma once
// How the player record meets JSON: masked values and date-times as their plain value, lists of
// records (held by shared_ptr) as arrays of objects, and a tolerant field reader so that a save
// written before a field existed still loads, with that field at its default.
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "services/clock/DateTime.h"
#include "services/masked/Masked.h"

NLOHMANN_JSON_NAMESPACE_BEGIN

template <typename T> struct adl_serializer<services::Masked<T>> {
  static void to_json(json& out, const services::Masked<T>& value) { out = value.Get(); }
  static void from_json(const json& in, services::Masked<T>& value) { value = in.get<T>(); }
};

// A date-time is stored as its tick count: exact, and the form the save file already uses.
template <> struct adl_serializer<services::DateTime> {
  static void to_json(json& out, const services::DateTime& value) { out = value.Ticks(); }
  static void from_json(const json& in, services::DateTime& value) {
    value = services::DateTime::FromTicks(in.get<std::int64_t>());
  }
};

NLOHMANN_JSON_NAMESPACE_END

namespace game {

// Reads json[name] into out when it is there and readable; otherwise out keeps its default.
// A field of the wrong type is logged, never thrown: one damaged field must not cost the record.
template <typename T> void ReadField(const nlohmann::json& json, std::string_view name, T& out) {
  if (!json.is_object()) return;
  const auto it = json.find(name);
  if (it == json.end() || it->is_null()) return;
  try {
    it->get_to(out);
  } catch (const nlohmann::json::exception& e) {
    engine::LogWarning("Saved field '", name, "' is unreadable (", e.what(),
                       "); it keeps its default");
  }
}

template <typename Record>
void to_json(nlohmann::json& json, const std::vector<std::shared_ptr<Record>>& list) {
  json = nlohmann::json::array();
  for (const auto& record : list) {
    if (!record) continue;
    nlohmann::json item;
    to_json(item, *record);
    json.push_back(std::move(item));
  }
}

// Entries that are not objects are dropped with a log line; the others load field by field.
template <typename Record>
void from_json(const nlohmann::json& json, std::vector<std::shared_ptr<Record>>& list) {
  list.clear();
  if (!json.is_array()) {
    engine::LogWarning("A saved list of records is not a list; it loads empty");
    return;
  }
  for (const auto& item : json) {
    if (!item.is_object()) {
      engine::LogWarning("A saved record is not an object and was dropped: ", item.dump());
      continue;
    }
    auto record = std::make_shared<Record>();
    from_json(item, *record);
    list.push_back(std::move(record));
  }
}

}  // namespace game
