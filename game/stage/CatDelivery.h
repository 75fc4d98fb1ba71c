#pragma once
// A cat that has made its workplace's batches carries the goods to its kitchen, pours them there
// with the goods particle, walks back to where it left the mesh, rests at a rest workplace when
// one waits for a cat, and walks back to work. Like the work cycle, the routine holds the cat only
// by its model and ends at its next step once the cat has left the stage.
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Component;
}

namespace game {

class CatUnit;
class CatWorkCycle;
class TransformPool;
class WorkActions;
class WorkPlace;

class CatDelivery {
 public:
  CatDelivery(engine::Component& host, CatWorkCycle& cycle, WorkActions& actions,
              TransformPool& goodsPool);

  // Starts the delivery of the cat; a cat already on its way is left to it.
  void Start(CatUnit& cat);
  engine::Routine Deliver(engine::Handle<engine::Node> cat);

 private:
  // The rest at restWork once the goods are poured; ends where the cat left the mesh.
  engine::Routine Rest(engine::Handle<engine::Node> cat, engine::Handle<engine::Node> restRoot,
                       engine::Vec3 lastAgentPos);
  void Pour(CatUnit& cat, WorkPlace& target, engine::Handle<engine::Node>& goods);

  engine::Component& host_;
  CatWorkCycle& cycle_;
  WorkActions& actions_;
  TransformPool& goodsPool_;
};

}  // namespace game
