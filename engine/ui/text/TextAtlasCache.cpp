/*
 * Get looks a text up by key, and on a miss rasterizes it, shrinks it if needed, finds it a place
 * on a page and uploads it with a clear border. The map holds weak pointers, so the caller's
 * handles alone decide how long an entry lives. The deleter of the last handle returns the
 * rectangle to the packer and removes the map entry. State is shared so that this deleter can tell
 * whether the cache still exists.
 */
#include "engine/ui/text/TextAtlasCache.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/text/ShelfPacker.h"
#include "engine/ui/text/TextRasterizer.h"

namespace engine {
namespace {

// All that changes the rendered pixels: the same text in another style or font chain is another
// entry.
struct Key {
  std::string text;
  TextStyle style;
  FontChain chain;

  bool operator==(const Key&) const = default;
};

// Every style field that takes part in equality should be mixed in here too; one left out costs
// collisions, not wrong hits, because operator== still decides.
struct KeyHash {
  std::size_t operator()(const Key& key) const {
    std::size_t hash = std::hash<std::string>()(key.text);
    const TextStyle& s = key.style;
    const auto mix = [&](std::uint64_t value) {
      hash ^= std::hash<std::uint64_t>()(value) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    };
    // Packs a colour into 32 bits, so two of them fill one 64-bit value below.
    const auto colour = [](Color c) {
      return (std::uint64_t{c.r} << 24) | (std::uint64_t{c.g} << 16) | (std::uint64_t{c.b} << 8) |
             c.a;
    };
    mix(static_cast<std::uint64_t>(s.pixelSize) << 1 | (s.bold ? 1u : 0u));
    mix(colour(s.color) << 32 | colour(s.effectColor));
    mix(static_cast<std::uint64_t>(s.effect) << 8 | static_cast<std::uint64_t>(s.align));
    // The detour through uint32_t keeps a negative number from spreading its sign bits over the
    // other packed half.
    mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(s.effectSize)) << 32 |
        static_cast<std::uint32_t>(s.wrapWidth));
    mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(s.lineSpacing)) << 8 |
        static_cast<std::uint64_t>(key.chain));
    return hash;
  }
};

// The pixels start as zeros, so untouched parts of a page are transparent. Texture and packer
// share one size and one coordinate system.
struct AtlasPage {
  AtlasPage(int size, std::size_t number)
      : texture(Image{size, size,
                      std::vector<std::uint8_t>(static_cast<std::size_t>(size) *
                                                static_cast<std::size_t>(size) * 4)},
                "text-page-" + std::to_string(number)),
        packer(size, size) {}
  Texture texture;
  ShelfPacker packer;
};

// What a handle really owns; callers see just the sprite inside it. An entry without a page is an
// empty text or one that found no room.
struct Entry {
  TextSprite sprite;
  Key key;
  std::shared_ptr<AtlasPage> page;  // keeps the texture alive for a handle that outlives the cache
  ShelfPacker::Slot slot;
};

// Averages the pixels each smaller pixel covers, weighted by their alpha.
Image ScaledDown(const Image& source, int width, int height) {
  Image out{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 4)};
  for (int y = 0; y < height; ++y) {
    // Source rows y0 up to y1 feed one output row: 10 rows reduced to 4 give the ranges 0-2, 2-5,
    // 5-7 and 7-10. The max keeps a range from being empty, which would divide by zero below.
    const int y0 = y * source.height / height;
    const int y1 = std::max(y0 + 1, (y + 1) * source.height / height);
    for (int x = 0; x < width; ++x) {
      const int x0 = x * source.width / width;
      const int x1 = std::max(x0 + 1, (x + 1) * source.width / width);
      float sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          const std::uint8_t* p =
              &source.rgba[static_cast<std::size_t>(sy * source.width + sx) * 4];
          const float a = p[3];
          for (int c = 0; c < 3; ++c) sum[c] += p[c] * a;
          sum[3] += a;
        }
      }
      std::uint8_t* q = &out.rgba[static_cast<std::size_t>(y * width + x) * 4];
      const auto count = static_cast<float>((x1 - x0) * (y1 - y0));
      // Weighting by alpha keeps transparent pixels from darkening the edges: an opaque red and a
      // transparent black pixel average to full red at alpha 128.
      if (sum[3] > 0.0f) {
        for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>(std::lround(sum[c] / sum[3]));
      }
      q[3] = static_cast<std::uint8_t>(std::lround(sum[3] / count));
    }
  }
  return out;
}

}  // namespace

// The rasterizer is built from *fonts, so `fonts` must stay declared before it: members are
// initialized in that order and destroyed in reverse.
struct TextAtlasCache::State {
  State(std::unique_ptr<FontLibrary> library, int size)
      : fonts(std::move(library)), rasterizer(*fonts), pageSize(size) {}

  std::unique_ptr<FontLibrary> fonts;
  TextRasterizer rasterizer;
  int pageSize;
  FontChain chain = FontChain::Default;
  std::vector<std::shared_ptr<AtlasPage>> pages;
  std::unordered_map<Key, std::weak_ptr<Entry>, KeyHash> entries;
  std::uint64_t renders = 0;

  // Finds room on a page, opening one when every page is full.
  std::optional<std::pair<std::shared_ptr<AtlasPage>, ShelfPacker::Slot>> Place(int width,
                                                                                int height) {
    // Earlier pages are tried first, so released room is reused before a page is added. Pages stay
    // in the list once opened, even when empty.
    for (auto& page : pages) {
      if (auto slot = page->packer.Allocate(width, height)) return std::make_pair(page, *slot);
    }
    pages.push_back(std::make_shared<AtlasPage>(pageSize, pages.size()));
    if (auto slot = pages.back()->packer.Allocate(width, height)) {
      return std::make_pair(pages.back(), *slot);
    }
    return std::nullopt;
  }
};

// With at least 16 pixels a side, the room left inside the padding stays positive.
TextAtlasCache::TextAtlasCache(std::unique_ptr<FontLibrary> fonts, int pageSize)
    : state_(std::make_shared<State>(fonts ? std::move(fonts) : std::make_unique<FontLibrary>(),
                                     std::max(pageSize, 16))) {}

TextAtlasCache::~TextAtlasCache() = default;

// The handle shares ownership of the whole Entry but points at its sprite, so holding the sprite
// also holds the page and the place on it.
std::shared_ptr<const TextSprite> TextAtlasCache::Get(std::string_view utf8,
                                                      const TextStyle& style) {
  State& state = *state_;
  Key key{std::string(utf8), style, state.chain};
  if (auto found = state.entries.find(key); found != state.entries.end()) {
    if (auto entry = found->second.lock()) return {entry, &entry->sprite};
  }

  ++state.renders;
  RasterizedText text = state.rasterizer.Render(utf8, style, state.chain);
  auto entry = std::make_unique<Entry>();
  entry->key = key;
  // Taken before any scaling down, so the widget keeps its laid-out size and the smaller picture
  // is stretched over it.
  entry->sprite.size =
      Vec2(static_cast<float>(text.image.width), static_cast<float>(text.image.height));
  Image image = std::move(text.image);
  if (image.width > 0 && image.height > 0) {
    const int room = state.pageSize - 2 * kPadding;
    if (image.width > room || image.height > room) {
      // One scale serves both sides to keep the proportions: 4092 x 100 on a 2048 page has 2046 of
      // room, so it becomes 2046 x 50.
      const float scale = std::min(static_cast<float>(room) / static_cast<float>(image.width),
                                   static_cast<float>(room) / static_cast<float>(image.height));
      const int width =
          std::clamp(static_cast<int>(static_cast<float>(image.width) * scale), 1, room);
      const int height =
          std::clamp(static_cast<int>(static_cast<float>(image.height) * scale), 1, room);
      LogWarning("text: a text of ", image.width, " x ", image.height, " px does not fit a ",
                 state.pageSize, " px text page and is drawn scaled down to ", width, " x ",
                 height);
      image = ScaledDown(image, width, height);
    }
    if (auto place = state.Place(image.width + 2 * kPadding, image.height + 2 * kPadding)) {
      auto& [page, slot] = *place;
      // The padding is cleared too, so a reused place shows nothing of its former text.
      Image padded{image.width + 2 * kPadding, image.height + 2 * kPadding, {}};
      padded.rgba.assign(static_cast<std::size_t>(padded.width * padded.height) * 4, 0);
      for (int row = 0; row < image.height; ++row) {
        // Copies one row to its place inside the border: for a 10 px wide image the padded rows
        // are 12 wide, so row 0 starts at pixel 13.
        std::copy_n(image.rgba.begin() + static_cast<std::ptrdiff_t>(row * image.width * 4),
                    image.width * 4,
                    padded.rgba.begin() + static_cast<std::ptrdiff_t>(
                                              ((row + kPadding) * padded.width + kPadding) * 4));
      }
      page->texture.SetRegion(slot.x, slot.y, padded);
      const auto side = static_cast<float>(state.pageSize);
      entry->sprite.texture = &page->texture;
      // Covers the text without its padding, which is there so that filtering at the edge meets
      // transparent pixels and not a neighbour.
      entry->sprite.uv = {static_cast<float>(slot.x + kPadding) / side,
                          static_cast<float>(slot.y + kPadding) / side,
                          static_cast<float>(image.width) / side,
                          static_cast<float>(image.height) / side};
      entry->page = page;
      entry->slot = slot;
    } else {
      LogError("text: no room for a text of ", image.width, " x ", image.height,
               " px on a new text page");
    }
  }

  // A weak reference, so a handle that outlives the cache does not keep the fonts and all the
  // pages alive.
  std::weak_ptr<State> owner = state_;
  std::shared_ptr<Entry> shared(entry.release(), [owner](Entry* gone) {
    // After the cache is gone there is nothing to give back: the page dies with this handle.
    if (auto alive = owner.lock()) {
      // The place is returned before `delete`, as page and slot are read from the entry itself.
      if (gone->page) gone->page->packer.Release(gone->slot);
      auto found = alive->entries.find(gone->key);
      // The expired test spares a live entry stored under the same key.
      if (found != alive->entries.end() && found->second.expired()) alive->entries.erase(found);
    }
    delete gone;
  });
  // Stored even when no place was found, so the failed text is not rendered again while its handle
  // lives. The key is moved here, last; the entry has its own copy for the deleter.
  state.entries[std::move(key)] = shared;
  return {shared, &shared->sprite};
}

// Lays the text out each time, without looking at the entries or counting a render.
Vec2 TextAtlasCache::Measure(std::string_view utf8, const TextStyle& style) {
  const auto size = state_->rasterizer.Measure(utf8, style, state_->chain);
  return Vec2(static_cast<float>(size.width), static_cast<float>(size.height));
}

// Affects later calls only. Sprites already handed out keep their look, and since the chain is
// part of the key, both versions can live side by side.
void TextAtlasCache::SetLanguage(std::string_view language) {
  state_->chain = FontLibrary::ChainFor(language);
}

std::size_t TextAtlasCache::PageCount() const { return state_->pages.size(); }

// Throws std::out_of_range for an index past the last page.
const Texture& TextAtlasCache::Page(std::size_t index) const {
  return state_->pages.at(index)->texture;
}

std::uint64_t TextAtlasCache::RenderCount() const { return state_->renders; }

std::size_t TextAtlasCache::LiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(state_->entries.begin(), state_->entries.end(),
                    [](const auto& item) { return !item.second.expired(); }));
}

}  // namespace engine
