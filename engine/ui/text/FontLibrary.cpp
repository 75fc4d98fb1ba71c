/*
 * Finds font files, opens them through SDL_ttf and keeps each opened size until the library is
 * destroyed. ChainFor maps a language tag to a chain, and Order gives the faces to try for it. Get
 * is the way to a font: it looks in the table of open fonts, has Resolve locate the file once per
 * face and weight, opens it, and on the first open checks that the collection index gave the
 * expected family. Failures are remembered as well, so a missing font is not searched for again at
 * every request.
 */
#include "engine/ui/text/FontLibrary.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Where to look for one face: file names for both weights, the family name that Get compares with
// the opened font, and the package named in the log when the file is missing.
struct FaceFile {
  const char* regular;
  const char* bold;
  long index;  // where the face usually sits in its collection
  const char* family;
  const char* package;
};

// Looked up by the numeric value of FontFace, so the rows must keep the order of that enum.
constexpr FaceFile kFaceFiles[kFontFaceCount] = {
    {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", 0, "DejaVu Sans", "fonts-dejavu-core"},
    {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 2, "Noto Sans CJK SC", "fonts-noto-cjk"},
    {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 3, "Noto Sans CJK TC", "fonts-noto-cjk"},
    {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 0, "Noto Sans CJK JP", "fonts-noto-cjk"},
    {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 1, "Noto Sans CJK KR", "fonts-noto-cjk"},
    {"Loma.otf", "Loma-Bold.otf", 0, "Loma", "fonts-tlwg-loma-otf"},
};

// Sizes outside this are clamped: FreeType would allocate glyphs of any size it is asked for.
constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;

std::string FolderList(const std::vector<fs::path>& folders) {
  std::ostringstream out;
  for (std::size_t i = 0; i < folders.size(); ++i) out << (i ? ", " : "") << folders[i].string();
  return out.str();
}

// Ignores case, so "ZH-hant-TW" starts with "zh-Hant".
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // tolower is undefined for negative values other than EOF, which a plain char can hold,
           // hence the casts.
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

FontLibrary::FontLibrary() {
  const char* override = std::getenv("CATTOWN_FONT_DIR");
  // The variable replaces the default folders instead of adding to them; set but empty counts as
  // unset.
  folders_ = (override && *override) ? std::vector<fs::path>{override} : DefaultFolders();
  initialized_ = TTF_Init() == 0;
  if (!initialized_) LogError("text: the font library did not start: ", TTF_GetError());
}

FontLibrary::FontLibrary(std::vector<fs::path> folders) : folders_(std::move(folders)) {
  initialized_ = TTF_Init() == 0;
  if (!initialized_) LogError("text: the font library did not start: ", TTF_GetError());
}

FontLibrary::~FontLibrary() {
  // Fonts are closed before TTF_Quit shuts down the library they belong to.
  for (auto& [key, font] : open_) TTF_CloseFont(font);
  if (initialized_) TTF_Quit();
}

std::vector<fs::path> FontLibrary::DefaultFolders() {
  std::vector<fs::path> folders = {
      "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/opentype/noto",
      "/usr/share/fonts/opentype/tlwg",   "/usr/share/fonts/truetype",
      "/usr/share/fonts/opentype",        "/usr/local/share/fonts"};
  if (const char* home = std::getenv("HOME"); home && *home) {
    folders.push_back(fs::path(home) / ".local/share/fonts");
  }
  return folders;
}

FontChain FontLibrary::ChainFor(std::string_view language) {
  // These tags must be tested before plain "zh", which is a prefix of them all: "zh-TW" gives
  // Traditional, while "zh-CN" falls through to Simplified. An empty or unlisted tag ends at
  // Default.
  if (StartsWith(language, "zh-Hant") || StartsWith(language, "zh-TW") ||
      StartsWith(language, "zh-HK") || StartsWith(language, "zh-MO")) {
    return FontChain::Traditional;
  }
  if (StartsWith(language, "zh")) return FontChain::Simplified;
  if (StartsWith(language, "ja")) return FontChain::Japanese;
  if (StartsWith(language, "ko")) return FontChain::Korean;
  return FontChain::Default;
}

const std::array<FontFace, kFontFaceCount>& FontLibrary::Order(FontChain chain) {
  using F = FontFace;
  // The value of chain picks the row, so a new chain needs its row at the matching place. The CJK
  // rows lead with their own face because Han characters shared between languages differ in shape
  // by region. Each row lists all six faces, so a character missing from the first can still be
  // found further on.
  static constexpr std::array<std::array<FontFace, kFontFaceCount>, 5> kOrders = {{
      {F::Sans, F::CjkSimplified, F::CjkJapanese, F::CjkTraditional, F::CjkKorean, F::Thai},
      {F::CjkSimplified, F::Sans, F::CjkTraditional, F::CjkJapanese, F::CjkKorean, F::Thai},
      {F::CjkTraditional, F::Sans, F::CjkSimplified, F::CjkJapanese, F::CjkKorean, F::Thai},
      {F::CjkJapanese, F::Sans, F::CjkSimplified, F::CjkTraditional, F::CjkKorean, F::Thai},
      {F::CjkKorean, F::Sans, F::CjkSimplified, F::CjkJapanese, F::CjkTraditional, F::Thai},
  }};
  return kOrders[static_cast<std::size_t>(chain)];
}

// Really opens the font at size 16, or takes it from the table, so true means that it loads and
// not just that a file exists.
bool FontLibrary::Available(FontFace face, bool bold) { return Get(face, bold, 16) != nullptr; }

FontLibrary::FaceState& FontLibrary::Resolve(FontFace face, bool bold) {
  FaceState& state = faces_[static_cast<std::size_t>(face)][bold ? 1 : 0];
  if (state.tried) return state;
  // Set before the search, so a missing file is looked for and logged once per face and weight.
  state.tried = true;
  if (!initialized_) return state;
  const FaceFile& faceFile = kFaceFiles[static_cast<std::size_t>(face)];

  const auto find = [&](const char* name) -> fs::path {
    for (const auto& folder : folders_) {
      // With an error code, a folder that is absent or unreadable counts as not holding the file
      // instead of throwing.
      std::error_code error;
      if (fs::is_regular_file(folder / name, error)) return folder / name;
    }
    return {};
  };
  state.index = faceFile.index;
  state.file = bold ? find(faceFile.bold) : find(faceFile.regular);
  if (state.file.empty() && bold) {
    // No bold file: the regular face is emboldened by the font library instead.
    const FaceState& regular = Resolve(face, false);
    // If the regular file is missing too, the call above has logged it and usable stays false. The
    // checked flag is not copied, so this weight verifies its collection index for itself.
    state.file = regular.file;
    state.boldStyle = true;
    state.usable = regular.usable;
    return state;
  }
  if (state.file.empty()) {
    LogError("text: font file ", faceFile.regular, " (", faceFile.family, ") not found in ",
             FolderList(folders_), "; install ", faceFile.package,
             " or point CATTOWN_FONT_DIR at a folder holding it");
    return state;
  }
  state.usable = true;
  return state;
}

TTF_Font* FontLibrary::Get(FontFace face, bool bold, int pixelSize) {
  // Clamped before the key is built, so requests for 600 and 512 share one font.
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  // Face and weight share one number: face 3 in bold is 7, in regular 6.
  const std::pair<int, int> key(static_cast<int>(face) * 2 + (bold ? 1 : 0), pixelSize);
  // Stored nulls are returned here as well, so a failed request is not tried again. The library
  // owns the fonts, so callers must not close them.
  if (auto found = open_.find(key); found != open_.end()) return found->second;
  FaceState& state = Resolve(face, bold);
  TTF_Font* font = state.usable ? Open(state, pixelSize) : nullptr;
  if (state.usable && !font) {
    LogError("text: font file ", state.file.string(), " could not be opened (", TTF_GetError(),
             "); its text is drawn with the next font, or as boxes");
    // Stops other sizes of this face and weight from trying the same file again.
    state.usable = false;
  }
  if (font && !state.checked) {
    // Collections list their faces in an order that may change between releases: the family
    // name says which face is which. Checked on the first open, which start-up pays anyway.
    state.checked = true;
    const FaceFile& faceFile = kFaceFiles[static_cast<std::size_t>(face)];
    const char* family = TTF_FontFaceFamilyName(font);
    if (!family || std::strcmp(family, faceFile.family) != 0) {
      const long faces = TTF_FontFaces(font);
      long match = -1;
      // Each face is opened briefly just to read its family name, and the loop ends at the first
      // match.
      for (long i = 0; i < faces && match < 0; ++i) {
        if (TTF_Font* other = TTF_OpenFontIndex(state.file.c_str(), 16, i)) {
          const char* name = TTF_FontFaceFamilyName(other);
          if (name && std::strcmp(name, faceFile.family) == 0) match = i;
          TTF_CloseFont(other);
        }
      }
      if (match >= 0) {
        // The corrected index is kept in the state, so later sizes open the right face directly.
        // The wrong font is closed before its pointer is replaced.
        state.index = match;
        TTF_CloseFont(font);
        font = Open(state, pixelSize);
      } else {
        LogWarning("text: ", state.file.string(), " has no face named ", faceFile.family,
                   "; using its face ", state.index);
      }
    }
  }
  open_.emplace(key, font);
  return font;
}

TTF_Font* FontLibrary::Open(const FaceState& state, int pixelSize) const {
  TTF_Font* font = TTF_OpenFontIndex(state.file.c_str(), pixelSize, state.index);
  if (!font) return nullptr;
  // Style and direction are set here, so a font reopened after an index correction gets them too.
  if (state.boldStyle) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
  return font;
}

}  // namespace engine
