#pragma once
// The physics components of template files (see TemplateReader.h for the nodes around them).
//
// "BoxCollider" {"center" [x, y, z], "size" [x, y, z] (every side above 0)}
namespace engine {

// Registers the component types above with TemplateReader.
void RegisterPhysicsTemplateReaders();

}  // namespace engine
