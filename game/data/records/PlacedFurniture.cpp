/*
 * Stores a placed piece as a JSON object, its position flattened to an array in x, y, z order.
 */
#include "game/data/records/PlacedFurniture.h"

#include <array>

#include "game/data/records/JsonSupport.h"

namespace game {

void to_json(nlohmann::json& json, const PlacedFurniture& piece) {
  json = {{"index", piece.index},
          {"position", {piece.position.x, piece.position.y, piece.position.z}},
          {"flip", piece.flip}};
}

void from_json(const nlohmann::json& json, PlacedFurniture& piece) {
  ReadField(json, "index", piece.index);
  // Starts from the piece's own position, so a save without this field leaves the piece where it
  // was.
  std::array<float, 3> position{piece.position.x, piece.position.y, piece.position.z};
  ReadField(json, "position", position);
  piece.position = engine::Vec3(position[0], position[1], position[2]);
  ReadField(json, "flip", piece.flip);
}

}  // namespace game
