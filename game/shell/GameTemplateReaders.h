#pragma once
// Teaches the template reader every component type the game's templates use: meshes, sprites,
// particles, cameras and lights, colliders, navigation walkers and ground, the stage's workplace
// points, and sounds, which are looked up in the game's sound bank when a template is first read.
namespace game {

void RegisterGameTemplateReaders();

}  // namespace game
