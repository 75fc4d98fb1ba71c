/*
 * Turns UTF-8 text into an RGBA picture in two stages. Lay cleans the text, finds the first usable
 * face and lets LineBuilder choose a face per character, form runs and break lines; Measure stops
 * there. Render goes on to collect the glyphs of all runs in one coverage buffer, derives the
 * outline or shadow from it, and blends both into the final image. Measuring and drawing share the
 * same layout, so their sizes agree until Render clips a very large text. Fonts come from the
 * FontLibrary and are shared, so the script is set on a font before each use.
 */
#include "engine/ui/text/TextRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/text/Utf8.h"

namespace engine {
namespace {

// Coarse groups used to split runs and to find line breaks. Common stands for characters that fit
// into a run of any script.
enum class Script : std::uint8_t { Common, Latin, Greek, Cyrillic, Cjk, Hangul, Thai, Other };

Script ScriptOf(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return Script::Latin;
  if (c < 0xC0) return Script::Common;
  // The multiplication and division signs sit among the accented Latin letters but belong to no
  // script.
  if (c <= 0x24F) return (c == 0xD7 || c == 0xF7) ? Script::Common : Script::Latin;
  if (c >= 0x1E00 && c <= 0x1EFF) return Script::Latin;
  if (c >= 0x370 && c <= 0x3FF) return Script::Greek;
  if (c >= 0x400 && c <= 0x52F) return Script::Cyrillic;
  if (c >= 0xE00 && c <= 0xE7F) return Script::Thai;
  if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
      (c >= 0xAC00 && c <= 0xD7AF)) {
    return Script::Hangul;
  }
  // Han, kana, CJK punctuation and full-width forms: one run, shaped alike.
  if ((c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x30FF) ||
      (c >= 0x31F0 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) ||
      (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
      (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF)) {
    return Script::Cjk;
  }
  if ((c >= 0x2000 && c <= 0x2BFF) || c == kReplacementCharacter) return Script::Common;
  return Script::Other;
}

// ISO 15924 codes for the shaper.
const char* ScriptTag(Script script) {
  switch (script) {
    case Script::Latin:
      return "Latn";
    case Script::Greek:
      return "Grek";
    case Script::Cyrillic:
      return "Cyrl";
    case Script::Cjk:
      return "Hani";
    case Script::Hangul:
      return "Hang";
    case Script::Thai:
      return "Thai";
    case Script::Common:
    case Script::Other:
      return "Zyyy";
  }
  return "Zyyy";
}

// Only U+0020 counts. The full-width space U+3000 falls into the Cjk group, so it is not trimmed
// at line ends.
bool IsSpace(char32_t c) { return c == U' '; }

constexpr std::u32string_view kClosing = U"、。，．！？）」』】〕〉》〗〙：；ー…,.!?:;)]}";
constexpr std::u32string_view kOpening = U"（「『【〔〈《〖〘([{";

// Chinese and Japanese break between any two characters, but never before closing punctuation
// nor after opening punctuation; other text breaks after spaces.
bool CanBreakBetween(char32_t before, char32_t after) {
  // Spaces stay with the word before them: "a b" breaks between the space and b, not between a and
  // the space.
  if (IsSpace(after)) return false;
  if (IsSpace(before)) return true;
  if (kClosing.find(after) != std::u32string_view::npos) return false;
  if (kOpening.find(before) != std::u32string_view::npos) return false;
  // One Cjk side is enough, so a Latin word next to a Han character may be parted from it.
  return ScriptOf(before) == Script::Cjk || ScriptOf(after) == Script::Cjk;
}

// Boxes drawn when no font is usable, in fractions of the pixel size.
struct PlaceholderMetrics {
  int advance;
  int boxLeft;
  int boxWidth;
  int boxHeight;
  int ascent;
  int height;
  int stroke;
};

// Fractions are cut to whole pixels but kept at 1 or more, so tiny sizes still show a box. At 16
// px: advance 9, box 7 x 11 starting 1 px in, ascent 12, stroke 1.
PlaceholderMetrics PlaceholderFor(int pixelSize) {
  const auto part = [&](float fraction) {
    return std::max(1, static_cast<int>(pixelSize * fraction));
  };
  return {part(0.6f),
          part(0.08f),
          part(0.44f),
          part(0.7f),
          part(0.8f),
          pixelSize,
          std::max(1, pixelSize / 16)};
}

// Runs longer than this are drawn in pieces, so no single glyph surface grows without bound.
constexpr std::size_t kMaxRunLength = 200;
// Bounds the padding around a text and the number of passes Dilated makes.
constexpr int kMaxEffectSize = 16;

// Neighbouring characters drawn by one face and shaped as one script. `begin` and `end` index the
// layout's text, and `utf8` holds the same characters in the form the font library takes.
struct Run {
  int face = -1;  // -1: boxes
  Script script = Script::Common;
  std::size_t begin = 0;
  std::size_t end = 0;
  std::string utf8;
  int width = 0;
};

// Runs of different faces share one baseline, `ascent` pixels below the top of the line.
struct Line {
  std::vector<Run> runs;
  int width = 0;
  int ascent = 0;
  int height = 0;
};

}  // namespace

// The text size leaves out the effect's padding. Width() and Height() add it only to a side that
// has text, so an empty text does not become a picture made of padding.
struct TextRasterizer::Layout {
  TextStyle style;
  std::vector<TTF_Font*> fonts;  // by face, nullptr when not usable
  std::u32string text;
  std::vector<Line> lines;
  bool placeholder = false;
  int textWidth = 0;
  int textHeight = 0;
  int padLeft = 0;
  int padRight = 0;
  int padTop = 0;
  int padBottom = 0;

  int Width() const { return textWidth > 0 ? textWidth + padLeft + padRight : 0; }
  int Height() const { return textHeight > 0 ? textHeight + padTop + padBottom : 0; }
};

namespace {

// Builds the lines of a layout: which face draws each character, runs of one face and script,
// and greedy line breaking checked against the shaped width.
class LineBuilder {
 public:
  // `primary` is the first usable face of the chain (-1: none), already in layout.fonts; the
  // other faces are opened only when a character needs them.
  LineBuilder(TextRasterizer::Layout& layout, FontLibrary& fonts,
              const std::array<FontFace, kFontFaceCount>& order, int primary)
      : layout_(layout),
        fonts_(fonts),
        order_(order),
        primary_(primary),
        faces_(layout.text.size(), -1) {
    // Lay has already asked for the faces up to the primary one, so they are marked as tried. With
    // no primary the loop marks them all.
    for (FontFace face : order_) {
      tried_[static_cast<std::size_t>(face)] = true;
      if (static_cast<int>(face) == primary) break;
    }
    // Faces are chosen from left to right because a common character follows the face of the one
    // before it. A newline takes the primary face, so each paragraph starts from there.
    int previous = -1;
    for (std::size_t i = 0; i < layout_.text.size(); ++i) {
      faces_[i] = FaceFor(layout_.text[i], previous);
      previous = faces_[i];
    }
  }

  void Build() {
    const std::u32string& text = layout_.text;
    std::size_t start = 0;
    // Runs one step past the end to close the last paragraph: "a\n" gives two lines, the second
    // one empty.
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (i == text.size() || text[i] == U'\n') {
        Paragraph(start, i);
        start = i + 1;
      }
    }
  }

 private:
  // The smallest piece line breaking moves: a word with its trailing spaces, or often a single Cjk
  // character. The spaces count between words but not at the end of a line.
  struct Unit {
    std::size_t begin;
    std::size_t inkEnd;  // before its trailing spaces
    std::size_t end;
  };

  // `tried_` remembers failures as well, so a missing face is requested once per layout and not
  // once per character.
  TTF_Font* Font(int face) {
    const auto index = static_cast<std::size_t>(face);
    if (!tried_[index]) {
      tried_[index] = true;
      layout_.fonts[index] =
          fonts_.Get(static_cast<FontFace>(face), layout_.style.bold, layout_.style.pixelSize);
    }
    return layout_.fonts[index];
  }

  bool Provides(int face, char32_t c) {
    TTF_Font* font = Font(face);
    return font && TTF_GlyphIsProvided32(font, c) != 0;
  }

  // The previous face is kept for a common character only if it has the glyph; otherwise the chain
  // is searched from its start. In "你好, 123" the comma, space and digits stay in the CJK face if
  // it provides them.
  int FaceFor(char32_t c, int previous) {
    if (primary_ < 0 || c == U'\n') return primary_;
    // Spaces, digits and punctuation stay in the font around them, so runs stay long.
    if (previous >= 0 && ScriptOf(c) == Script::Common && Provides(previous, c)) return previous;
    for (FontFace face : order_) {
      if (Provides(static_cast<int>(face), c)) return static_cast<int>(face);
    }
    return primary_;  // its empty box
  }

  std::vector<Run> Runs(std::size_t begin, std::size_t end) const {
    std::vector<Run> runs;
    for (std::size_t i = begin; i < end; ++i) {
      const char32_t c = layout_.text[i];
      const Script script = ScriptOf(c);
      Run* run = runs.empty() ? nullptr : &runs.back();
      // A common character joins any run of its face, and a run that is still Common accepts any
      // script. With one face for all, "12ab" is a single run, while a Cyrillic letter after it
      // starts a new one.
      const bool joins =
          run && run->face == faces_[i] && run->end - run->begin < kMaxRunLength &&
          (script == Script::Common || run->script == Script::Common || run->script == script);
      if (!joins) {
        runs.push_back({faces_[i], Script::Common, i, i, {}, 0});
        run = &runs.back();
      }
      // The first character with a script of its own settles the script of the whole run.
      if (run->script == Script::Common) run->script = script;
      run->end = i + 1;
      AppendUtf8(c, run->utf8);
    }
    // Measured after the runs are complete, since shaping depends on the full string and the
    // script.
    for (Run& run : runs) run.width = RunWidth(run);
    return runs;
  }

  // A run that cannot be measured counts as zero wide, and Render then skips it.
  int RunWidth(const Run& run) const {
    if (run.face < 0) {
      const auto count = static_cast<int>(run.end - run.begin);
      return count * PlaceholderFor(layout_.style.pixelSize).advance;
    }
    // Not null: a face gets here by providing a glyph or by being the primary one, and both mean
    // it was opened.
    TTF_Font* font = layout_.fonts[static_cast<std::size_t>(run.face)];
    // The font object is shared by runs of several scripts, so the setting left by the last run
    // cannot be relied on.
    TTF_SetFontScriptName(font, ScriptTag(run.script));
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(font, run.utf8.c_str(), &width, &height) != 0) return 0;
    return width;
  }

  // Splits and shapes the range anew on each call, because the width of a range is not the sum of
  // its characters' widths.
  int Width(std::size_t begin, std::size_t end) const {
    int width = 0;
    for (const Run& run : Runs(begin, end)) width += run.width;
    return width;
  }

  Unit MakeUnit(std::size_t begin, std::size_t end) const {
    std::size_t inkEnd = end;
    while (inkEnd > begin && IsSpace(layout_.text[inkEnd - 1])) --inkEnd;
    return {begin, inkEnd, end};
  }

  // Fills lines greedily: units are added while their estimated widths fit, then the joined line
  // is measured and shortened if needed. Without a wrap width the paragraph is one line.
  void Paragraph(std::size_t begin, std::size_t end) {
    const int wrap = layout_.style.wrapWidth;
    if (wrap <= 0) {
      AddLine(begin, MakeUnit(begin, end).inkEnd);
      return;
    }
    const std::u32string& text = layout_.text;
    std::vector<Unit> units;
    std::size_t start = begin;
    for (std::size_t i = begin; i < end; ++i) {
      // The last character closes a unit whatever it is, so no text is left over.
      if (i + 1 == end || CanBreakBetween(text[i], text[i + 1])) {
        units.push_back(MakeUnit(start, i + 1));
        start = i + 1;
      }
    }
    // An empty paragraph still gets a line, which gives blank lines their height.
    if (units.empty()) {
      AddLine(begin, begin);
      return;
    }
    std::size_t next = 0;
    while (next < units.size()) {
      const std::size_t first = next;
      std::size_t last = first;  // one past the units taken
      int advance = 0;
      while (last < units.size()) {
        // A copy, not a reference: the vector is changed below while the unit is still being read.
        const Unit unit = units[last];
        const int ink = Width(unit.begin, unit.inkEnd);
        // Applies just to the first unit of a line, so a long word moves to a new line before it
        // is cut. Pieces hold one character of ink and fail the length test, so they are not split
        // again, and one wider than the line is placed as it is.
        if (last == first && ink > wrap && unit.inkEnd - unit.begin > 1) {
          // A word wider than the line is broken between its characters.
          std::vector<Unit> pieces;
          for (std::size_t i = unit.begin; i < unit.inkEnd; ++i) {
            // The last piece takes over the word's trailing spaces, so the gap to the next word is
            // kept.
            pieces.push_back(MakeUnit(i, i + 1 == unit.inkEnd ? unit.end : i + 1));
          }
          units.erase(units.begin() + static_cast<std::ptrdiff_t>(last));
          units.insert(units.begin() + static_cast<std::ptrdiff_t>(last), pieces.begin(),
                       pieces.end());
          continue;
        }
        // The spaces after earlier units count, those after this one do not. With a wrap of 100, a
        // 40 px word and a 5 px space leave room for a word of 55 px, whatever spaces follow it.
        if (last > first && advance + ink > wrap) break;
        advance += ink + (unit.end > unit.inkEnd ? Width(unit.inkEnd, unit.end) : 0);
        ++last;
      }
      // Widths of pieces do not add up exactly once shaped together (kerning): the shaped
      // line decides.
      while (last - first > 1 && Width(units[first].begin, units[last - 1].inkEnd) > wrap) --last;
      // Units dropped by the check above open the next line. At least one unit is taken each time,
      // so the loop moves on even when nothing fits.
      AddLine(units[first].begin, units[last - 1].inkEnd);
      next = last;
    }
  }

  // Height is the greatest ascent plus the greatest descent, which may come from different faces:
  // 15 + 4 and 18 + 3 make a line of 22, not 21.
  void AddLine(std::size_t begin, std::size_t end) {
    Line line;
    line.runs = Runs(begin, end);
    int descent = 0;
    const auto measure = [&](int face) {
      if (face < 0) {
        const PlaceholderMetrics box = PlaceholderFor(layout_.style.pixelSize);
        line.ascent = std::max(line.ascent, box.ascent);
        descent = std::max(descent, box.height - box.ascent);
        return;
      }
      TTF_Font* font = layout_.fonts[static_cast<std::size_t>(face)];
      line.ascent = std::max(line.ascent, TTF_FontAscent(font));
      // The descent is taken as what the font's height leaves below its ascent, which keeps it a
      // positive number.
      descent = std::max(descent, TTF_FontHeight(font) - TTF_FontAscent(font));
    };
    // The first font sets the least height, so a line's height does not hang on its glyphs.
    measure(primary_);
    for (const Run& run : line.runs) {
      measure(run.face);
      line.width += run.width;
    }
    line.height = line.ascent + descent;
    layout_.lines.push_back(std::move(line));
  }

  TextRasterizer::Layout& layout_;
  FontLibrary& fonts_;
  const std::array<FontFace, kFontFaceCount>& order_;
  int primary_;
  std::array<bool, kFontFaceCount> tried_{};
  std::vector<int> faces_;
};

// Brings the style into ranges the layout can rely on, such as a pixel size of at least 1.
TextStyle Clamped(TextStyle style) {
  style.pixelSize = std::clamp(style.pixelSize, 1, 512);
  style.effectSize = std::clamp(style.effectSize, 0, kMaxEffectSize);
  style.wrapWidth = std::max(style.wrapWidth, 0);
  // Must follow the pixel size clamp: the limits are built from it, and std::clamp needs the lower
  // one not to exceed the upper.
  style.lineSpacing = std::clamp(style.lineSpacing, -style.pixelSize, 4 * style.pixelSize);
  return style;
}

// Newlines in any of their forms become '\n'; tabs become spaces; other controls are dropped.
std::u32string Normalized(std::string_view utf8) {
  std::u32string text;
  const std::u32string decoded = DecodeUtf8(utf8);
  text.reserve(decoded.size());
  for (std::size_t i = 0; i < decoded.size(); ++i) {
    const char32_t c = decoded[i];
    if (c == U'\r') {
      text.push_back(U'\n');
      // Skips the second half of "\r\n", so the pair makes one line break.
      if (i + 1 < decoded.size() && decoded[i + 1] == U'\n') ++i;
    } else if (c == U'\n' || c == 0x2028 || c == 0x2029) {
      text.push_back(U'\n');
    } else if (c == U'\t') {
      text.push_back(U' ');
    } else if (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0)) {
      text.push_back(c);
    }
  }
  return text;
}

// A glyph surface's coverage, kept by its maximum with what is there.
void BlitCoverage(SDL_Surface* surface, int left, int top, std::vector<std::uint8_t>& alpha,
                  int width, int height) {
  SDL_Surface* argb = surface;
  // The loop below reads the alpha from the top byte of each 32-bit pixel, which holds for this
  // format. A converted copy belongs to this function and is freed at the end.
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
  }
  if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
  const auto* pixels = static_cast<const std::uint8_t*>(argb->pixels);
  // Limits the columns to those that land inside the buffer; the row loop does the same for the
  // height.
  const int firstColumn = std::max(0, -left);
  const int endColumn = std::min(argb->w, width - left);
  for (int row = std::max(0, -top); row < std::min(argb->h, height - top); ++row) {
    const auto* source = reinterpret_cast<const std::uint32_t*>(pixels + row * argb->pitch);
    std::uint8_t* target = alpha.data() + static_cast<std::size_t>((top + row) * width + left);
    for (int column = firstColumn; column < endColumn; ++column) {
      const auto coverage = static_cast<std::uint8_t>(source[column] >> 24);
      // With the maximum, glyphs that overlap at a run border cannot overflow a byte or come out
      // heavier.
      target[column] = std::max(target[column], coverage);
    }
  }
  if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
  if (argb != surface) SDL_FreeSurface(argb);
}

// Clips to the buffer, so the parts of a box outside it are left out.
void FillRect(std::vector<std::uint8_t>& alpha, int width, int height, int left, int top, int w,
              int h) {
  for (int y = std::max(top, 0); y < std::min(top + h, height); ++y) {
    for (int x = std::max(left, 0); x < std::min(left + w, width); ++x) {
      alpha[static_cast<std::size_t>(y * width + x)] = 255;
    }
  }
}

// The largest coverage within a disc of the given radius: an outline that follows the glyphs.
// Each row of the disc is a horizontal maximum of some half width; those grow one pixel a pass
// (three taps), and every row offset takes the pass of its half width: about 4 * radius steps a
// pixel instead of the disc's area.
std::vector<std::uint8_t> Dilated(const std::vector<std::uint8_t>& alpha, int width, int height,
                                  int radius) {
  // Half widths of the disc's rows, top to bottom. The added `radius` rounds the shape: radius 2
  // compares with 6 instead of 4 and gives 1, 2, 2, 2, 1, a 5 x 5 square without its corners.
  std::vector<int> halfWidth;
  for (int dy = -radius; dy <= radius; ++dy) {
    int half = 0;
    while ((half + 1) * (half + 1) + dy * dy <= radius * radius + radius) ++half;
    halfWidth.push_back(half);
  }
  std::vector<std::uint8_t> out(alpha.size(), 0);
  std::vector<std::uint8_t> spread = alpha;  // maxima over [x - half, x + half]
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width));
  const auto at = [width](std::vector<std::uint8_t>& image, int y) {
    return image.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
  };
  for (int half = 0; half <= radius; ++half) {
    // Pass 0 uses the coverage as it is. An image one pixel wide has nothing to spread sideways,
    // and row[1] would lie outside it.
    if (half > 0 && width > 1) {
      for (int y = 0; y < height; ++y) {
        std::uint8_t* line = at(spread, y);
        // The old row is copied first, since writing in place would let one pixel's value run
        // along the whole line in a single pass.
        std::copy_n(line, width, row.begin());
        line[0] = std::max(row[0], row[1]);
        for (int x = 1; x + 1 < width; ++x) {
          line[x] =
              std::max({row[static_cast<std::size_t>(x - 1)], row[static_cast<std::size_t>(x)],
                        row[static_cast<std::size_t>(x + 1)]});
        }
        line[width - 1] = std::max(row[static_cast<std::size_t>(width - 2)],
                                   row[static_cast<std::size_t>(width - 1)]);
      }
    }
    for (int dy = -radius; dy <= radius; ++dy) {
      // Each row offset is used in exactly one pass, the one where `spread` has reached its half
      // width.
      if (halfWidth[static_cast<std::size_t>(dy + radius)] != half) continue;
      // The bounds keep y + dy inside the image: for dy = -2 the rows start at 2, for dy = 2 they
      // end two before the last.
      for (int y = std::max(0, -dy); y < std::min(height, height - dy); ++y) {
        std::uint8_t* target = at(out, y);
        const std::uint8_t* source = at(spread, y + dy);
        for (int x = 0; x < width; ++x) target[x] = std::max(target[x], source[x]);
      }
    }
  }
  return out;
}

}  // namespace

// The common first stage of Measure and Render. Both must pass the same style and chain to get the
// same lines.
TextRasterizer::Layout TextRasterizer::Lay(std::string_view utf8, const TextStyle& style,
                                           FontChain chain) {
  Layout layout;
  layout.style = Clamped(style);
  layout.text = Normalized(utf8);
  layout.fonts.assign(kFontFaceCount, nullptr);
  const auto& order = FontLibrary::Order(chain);
  int primary = -1;
  // Stops at the first face that opens, so later fonts are not loaded for texts that do without
  // them.
  for (FontFace face : order) {
    if (TTF_Font* font = fonts_.Get(face, layout.style.bold, layout.style.pixelSize)) {
      layout.fonts[static_cast<std::size_t>(face)] = font;
      primary = static_cast<int>(face);
      break;
    }
  }
  layout.placeholder = primary < 0;
  // Updated by every layout, whether for measuring or drawing, and for empty texts too.
  lastUsedPlaceholder_ = layout.placeholder;
  if (layout.placeholder && !reportedPlaceholder_) {
    LogError("text: no font is usable, so text is drawn as boxes (see the font errors above)");
    reportedPlaceholder_ = true;
  }
  // Placed after the font search so the placeholder state is up to date. Past this point there is
  // at least one line, which the `size() - 1` below needs.
  if (layout.text.empty()) return layout;

  LineBuilder(layout, fonts_, order, primary).Build();
  int height = 0;
  for (const Line& line : layout.lines) {
    layout.textWidth = std::max(layout.textWidth, line.width);
    height += line.height;
  }
  // Spacing goes between lines, not after the last: three lines of 20 with a spacing of -4 take
  // 52. A strongly negative spacing could take the sum below zero, hence the max that follows.
  height += layout.style.lineSpacing * static_cast<int>(layout.lines.size() - 1);
  layout.textHeight = std::max(height, 0);

  const int effect = layout.style.effectSize;
  if (layout.style.effect == TextEffect::Outline) {
    // An outline grows on all four sides, while a shadow falls to the right and down and needs
    // room just there.
    layout.padLeft = layout.padRight = layout.padTop = layout.padBottom = effect;
  } else if (layout.style.effect == TextEffect::Shadow) {
    layout.padRight = layout.padBottom = effect;
  }
  return layout;
}

TextRasterizer::Size TextRasterizer::Measure(std::string_view utf8, const TextStyle& style,
                                             FontChain chain) {
  const Layout layout = Lay(utf8, style, chain);
  return {layout.Width(), layout.Height()};
}

RasterizedText TextRasterizer::Render(std::string_view utf8, const TextStyle& style,
                                      FontChain chain) {
  const Layout layout = Lay(utf8, style, chain);
  RasterizedText result;
  result.width = layout.Width();
  result.height = layout.Height();
  if (result.width == 0 || result.height == 0) return result;
  // Only the picture is clipped; lines are still placed by the full layout, so centred and
  // right-aligned text keeps its position.
  const int width = std::min(result.width, kMaxImageSide);
  const int height = std::min(result.height, kMaxImageSide);
  if (width < result.width || height < result.height) {
    LogWarning("text: a text of ", result.width, " x ", result.height, " px is clipped to ",
               kMaxImageSide, " px a side");
  }

  // Coverage of the glyphs, top row first, as the font library draws them.
  std::vector<std::uint8_t> alpha(static_cast<std::size_t>(width * height), 0);
  const TextStyle& drawn = layout.style;
  int top = layout.padTop;
  for (const Line& line : layout.lines) {
    int x = layout.padLeft;
    // Aligned within the widest line, not the wrap width: a 60 px line in a 100 px text starts 20
    // px in when centred.
    if (drawn.align == TextAlign::Center) x += (layout.textWidth - line.width) / 2;
    if (drawn.align == TextAlign::Right) x += layout.textWidth - line.width;
    const int baseline = top + line.ascent;
    for (const Run& run : line.runs) {
      // Later runs lie further right, so once one starts outside the picture the rest of the line
      // can be skipped.
      if (x >= width || top >= height) break;
      // Spaces have no ink, so such a run just moves x on and saves a glyph surface.
      const bool blank =
          std::all_of(layout.text.begin() + static_cast<std::ptrdiff_t>(run.begin),
                      layout.text.begin() + static_cast<std::ptrdiff_t>(run.end), IsSpace);
      if (run.face < 0) {
        const PlaceholderMetrics box = PlaceholderFor(drawn.pixelSize);
        for (std::size_t i = run.begin; i < run.end; ++i) {
          if (IsSpace(layout.text[i])) continue;
          const int left = x + static_cast<int>(i - run.begin) * box.advance + box.boxLeft;
          const int boxTop = baseline - box.boxHeight;
          // Four thin rectangles form the hollow box: top, bottom, left and right edge, standing
          // on the baseline.
          FillRect(alpha, width, height, left, boxTop, box.boxWidth, box.stroke);
          FillRect(alpha, width, height, left, baseline - box.stroke, box.boxWidth, box.stroke);
          FillRect(alpha, width, height, left, boxTop, box.stroke, box.boxHeight);
          FillRect(alpha, width, height, left + box.boxWidth - box.stroke, boxTop, box.stroke,
                   box.boxHeight);
        }
      } else if (!blank && run.width > 0) {
        TTF_Font* font = layout.fonts[static_cast<std::size_t>(run.face)];
        // Set again because measuring other runs may have left another script on this font.
        TTF_SetFontScriptName(font, ScriptTag(run.script));
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.utf8.c_str(), {255, 255, 255, 255});
        if (surface) {
          // The surface starts at its own font's ascent above the shared baseline, which lines up
          // faces of different heights.
          BlitCoverage(surface, x, baseline - TTF_FontAscent(font), alpha, width, height);
          SDL_FreeSurface(surface);
        } else {
          LogWarning("text: a run could not be drawn: ", TTF_GetError());
        }
      }
      // Moves on by the measured width even if the run was not drawn, so the runs after it stay
      // where the layout put them.
      x += run.width;
    }
    top += line.height + drawn.lineSpacing;
  }

  // Left empty when there is no effect or its size is 0; the blending below reads that as no
  // spread anywhere.
  std::vector<std::uint8_t> effect;
  if (drawn.effect == TextEffect::Outline && drawn.effectSize > 0) {
    effect = Dilated(alpha, width, height, drawn.effectSize);
  } else if (drawn.effect == TextEffect::Shadow && drawn.effectSize > 0) {
    effect.assign(alpha.size(), 0);
    const int offset = drawn.effectSize;
    // Copies the coverage `offset` pixels right and down. Starting at `offset` keeps the source
    // indices from going negative.
    for (int y = offset; y < height; ++y) {
      for (int x = offset; x < width; ++x) {
        effect[static_cast<std::size_t>(y * width + x)] =
            alpha[static_cast<std::size_t>((y - offset) * width + x - offset)];
      }
    }
  }

  // The glyphs over their effect, in straight alpha, rows turned bottom-up. Integer maths: this
  // loop is most of the cost of a label.
  result.image.width = width;
  result.image.height = height;
  result.image.rgba.assign(static_cast<std::size_t>(width * height) * 4, 0);
  const Color ink = drawn.color;
  const Color under = drawn.effectColor;
  for (int y = 0; y < height; ++y) {
    // Coverage row y goes to output row height - 1 - y, so the top line of text ends up in the
    // last rows.
    std::uint8_t* out =
        result.image.rgba.data() + static_cast<std::size_t>((height - 1 - y) * width) * 4;
    const auto rowStart = static_cast<std::size_t>(y * width);
    for (int x = 0; x < width; ++x, out += 4) {
      const std::size_t index = rowStart + static_cast<std::size_t>(x);
      const unsigned coverage = alpha[index];
      const unsigned spread = effect.empty() ? 0u : effect[index];
      // Untouched pixels keep the zeros from assign.
      if (coverage == 0 && spread == 0) continue;
      // Adding 127 before the division rounds to nearest: coverage 128 with ink alpha 128 gives
      // 64.
      const unsigned glyph = (coverage * ink.a + 127) / 255;
      // The colour is written undimmed and the coverage goes to alpha alone, as straight alpha
      // wants.
      if (spread == 0) {
        out[0] = ink.r;
        out[1] = ink.g;
        out[2] = ink.b;
        out[3] = static_cast<std::uint8_t>(glyph);
        continue;
      }
      const unsigned effectAlpha = (spread * under.a + 127) / 255;
      if (glyph == 0 || (glyph == 255 && effectAlpha <= 255)) {
        // Only the effect, or a glyph that hides it: no blending (most pixels).
        const Color& only = glyph == 0 ? under : ink;
        out[0] = only.r;
        out[1] = only.g;
        out[2] = only.b;
        out[3] = static_cast<std::uint8_t>(glyph == 0 ? effectAlpha : 255);
        continue;
      }
      // The effect shows through what the glyph leaves open. Glyph 128 over effect 255 gives a
      // shade of 32385 and a total of 65025, so the ink's share is about 0.502 and the final alpha
      // 255.
      const unsigned shade = effectAlpha * (255 - glyph);  // scaled by 255
      const unsigned total = glyph * 255 + shade;          // scaled by 255
      // The total cannot be zero, as a glyph of 0 was handled above.
      const float share = static_cast<float>(glyph * 255) / static_cast<float>(total);
      const auto mix = [&](std::uint8_t front, std::uint8_t back) {
        // The 0.5 rounds to nearest when the cast cuts the fraction: white ink over black at a
        // share of 0.502 gives 128.
        return static_cast<std::uint8_t>(
            static_cast<float>(back) +
            (static_cast<float>(front) - static_cast<float>(back)) * share + 0.5f);
      };
      out[0] = mix(ink.r, under.r);
      out[1] = mix(ink.g, under.g);
      out[2] = mix(ink.b, under.b);
      out[3] = static_cast<std::uint8_t>((total + 127) / 255);
    }
  }
  return result;
}

}  // namespace engine
