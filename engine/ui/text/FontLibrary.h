#pragma once
// The font files text is drawn with, found on the system and opened per pixel size on first use.
// DejaVu Sans covers Latin and Cyrillic, Noto Sans CJK (one face per region) Chinese, Japanese
// and Korean; a language picks the order in which they are asked for a glyph. A missing or
// broken file is reported once and leaves its face out; with no face at all the rasterizer
// draws boxes. Main thread only.
#include <array>
#include <filesystem>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include <SDL_ttf.h>

namespace engine {

enum class FontFace { Sans, CjkSimplified, CjkTraditional, CjkJapanese, CjkKorean, Thai };
inline constexpr int kFontFaceCount = 6;

// Which face the text of a language tries first.
enum class FontChain { Default, Simplified, Traditional, Japanese, Korean };

class FontLibrary {
 public:
  // Searches $CATTOWN_FONT_DIR when it is set, else DefaultFolders().
  FontLibrary();
  explicit FontLibrary(std::vector<std::filesystem::path> folders);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  static std::vector<std::filesystem::path> DefaultFolders();
  const std::vector<std::filesystem::path>& folders() const { return folders_; }

  // "zh-Hans", "zh-Hant", "ja" and "ko" (or a tag starting with them) put their CJK face first.
  static FontChain ChainFor(std::string_view language);
  // Every face, in the order a glyph is looked for.
  static const std::array<FontFace, kFontFaceCount>& Order(FontChain chain);

  // The face at a size, opened on first use; nullptr when its file is missing or broken.
  TTF_Font* Get(FontFace face, bool bold, int pixelSize);
  // Whether the face's file was found and opens (opening it at 16 px if needed).
  bool Available(FontFace face, bool bold);

 private:
  struct FaceState {
    bool tried = false;
    bool usable = false;
    bool checked = false;  // the face inside the file was confirmed by its family name
    std::filesystem::path file;
    long index = 0;          // face inside a collection file
    bool boldStyle = false;  // no bold file: the regular face drawn bold
  };

  FaceState& Resolve(FontFace face, bool bold);
  TTF_Font* Open(const FaceState& state, int pixelSize) const;

  std::vector<std::filesystem::path> folders_;
  bool initialized_ = false;
  std::array<std::array<FaceState, 2>, kFontFaceCount> faces_{};
  std::map<std::pair<int, int>, TTF_Font*> open_;  // (face * 2 + bold, pixel size)
};

}  // namespace engine
