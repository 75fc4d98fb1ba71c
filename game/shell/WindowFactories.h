#pragma once
// How the window openers make a window they have not made yet: the interface layer registers one
// factory per window id at start-up, so the core never names the window classes.
#include <functional>

#include "engine/core/Node.h"
#include "game/shell/UIId.h"

namespace game {

class WindowFactories {
 public:
  // Makes the window's object under parent (the interface root; none: the scene root) and
  // returns it, or none when it cannot be made.
  using Factory = std::function<engine::Node*(engine::Node* parent)>;

  static void Register(UIId id, Factory factory);
  static bool Has(UIId id);
  // Forgets every factory (tests, and a program shutting down).
  static void Clear();
  // The window made by its factory; none, logged once per id, when none is registered.
  static engine::Node* Make(UIId id, engine::Node* parent);
  // A factory that copies the template at path.
  static Factory FromTemplate(std::string path);
  // Registers a window built in code: build makes its template once, under the resource path
  // the window table gives the id, and every make copies it.
  static void RegisterBuilt(UIId id, std::function<void(engine::Node& root)> build);
};

}  // namespace game
