#pragma once
// Teaches the template reader the navigation components: NavMeshAgent, with its settings and
// whether it starts switched on, and NavMeshSourceTag for ground that templates carry.
namespace engine {

void RegisterNavTemplateReaders();

}  // namespace engine
