/*
 * Keeps the one shared cache in a function-local static; resetting or replacing it destroys the
 * former cache, so a reference from Instance() must not be kept across either.
 */
#include "engine/ui/text/TextCache.h"

#include "engine/ui/text/TextAtlasCache.h"

namespace engine {
namespace {

std::unique_ptr<TextCache>& Slot() {
  static std::unique_ptr<TextCache> instance;
  return instance;
}

}  // namespace

TextCache& TextCache::Instance() {
  auto& instance = Slot();
  if (!instance) instance = std::make_unique<TextAtlasCache>();
  return *instance;
}

void TextCache::ResetInstance() { Slot().reset(); }

void TextCache::SetInstance(std::unique_ptr<TextCache> cache) { Slot() = std::move(cache); }

}  // namespace engine
