#pragma once
// The animation components of template files (see TemplateReader.h for the nodes around them).
// Clips and controllers are looked up by name in the library given at registration, which must
// outlive the templates built.
//
// "Animator"  {"controller" name, "speed", "enabled"}
// "Animation" {"clips" [names], "clip" the default (the first by default),
//              "playAutomatically" (default true)}
namespace engine {

class ClipLibrary;

// Registers the component types above with TemplateReader.
void RegisterAnimTemplateReaders(const ClipLibrary& library);

}  // namespace engine
