#pragma once
// How the showcase cat and what it wears are drawn for the windows: each renderer gets a material
// of its own (the stage object it was copied from keeps its look) in the interface's way of drawing.
namespace engine {
class Node;
class Renderable;
}  // namespace engine

namespace game {

struct InterfaceShaders {
  enum class Kind { BodyAndEquip, Face, Transparent, SpritePet, Particle };
  // Transparent parts of worn things draw after the opaque ones in this queue.
  static constexpr int kTransparentQueue = 3000;

  static void Apply(engine::Renderable& renderer, Kind kind);
  // The renderer on the node, if any.
  static void ApplyOn(engine::Node* node, Kind kind);
};

}  // namespace game
