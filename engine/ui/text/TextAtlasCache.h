#pragma once
// The text cache the game uses: each text drawn once by the TextRasterizer onto a shared page
// (a Texture of kDefaultPageSize a side, shelves with a transparent pixel around every text), and
// found again by its text, style and language while a handle to it lives. When the last handle
// goes its rectangle is free for the next text; a full page opens another. A text larger than a
// page is drawn scaled down, with a log line. Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/render/Texture.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/TextCache.h"

namespace engine {

class TextAtlasCache : public TextCache {
 public:
  static constexpr int kDefaultPageSize = 2048;
  static constexpr int kPadding = 1;

  // Fonts: the system's (or $CATTOWN_FONT_DIR's) when none are given.
  explicit TextAtlasCache(std::unique_ptr<FontLibrary> fonts = nullptr,
                          int pageSize = kDefaultPageSize);
  ~TextAtlasCache() override;
  TextAtlasCache(const TextAtlasCache&) = delete;
  TextAtlasCache& operator=(const TextAtlasCache&) = delete;

  std::shared_ptr<const TextSprite> Get(std::string_view utf8, const TextStyle& style) override;
  Vec2 Measure(std::string_view utf8, const TextStyle& style) override;
  void SetLanguage(std::string_view language) override;

  std::size_t PageCount() const;
  const Texture& Page(std::size_t index) const;
  // Texts drawn so far (a cache hit draws nothing).
  std::uint64_t RenderCount() const;
  // Texts held by a handle now.
  std::size_t LiveCount() const;

 private:
  struct State;
  std::shared_ptr<State> state_;  // shared with the handles, which free their place on release
};

}  // namespace engine
