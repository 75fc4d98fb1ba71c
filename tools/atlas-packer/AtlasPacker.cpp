/*
 * Pack drives everything here in a fixed order: it reads the settings, rasterises each icon into a
 * Picture, checks the names, has Place choose positions, and has Blit copy the pixels into one
 * buffer. Place must run before Blit, because it fills in the x and y that both Blit and the index
 * use. The finished buffer goes to WritePng and the index is written after it. The helpers that
 * can meet a bad file return false or an empty optional and put the reason in the shared error
 * string, which Pack passes up unchanged.
 */
#include "tools/atlas-packer/AtlasPacker.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace atlas_packer {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kSideFile = "atlas.json";

// The field order matches the four-number array in the side file, because ReadSettings fills the
// struct by position. Values stay in SVG units until Pack turns them into pixels.
struct Border {
  double left = 0, bottom = 0, right = 0, top = 0;
};

struct Settings {
  double scale = 1.0;
  std::map<std::string, Border> borders;
  std::map<std::string, std::string> aliases;
};

// One rasterised icon: straight RGBA, rows from the top down.
struct Picture {
  std::string name;
  fs::path file;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  int x = 0;  // where it lies in the atlas, top-left corner, y down
  int y = 0;
};

std::optional<Settings> ReadSettings(const fs::path& folder, std::string& error) {
  Settings settings;
  const fs::path file = folder / kSideFile;
  // A folder without the side file is no fault: the defaults hold, with scale 1 and no borders or
  // aliases. An empty optional is kept for a file that exists but can't be used.
  if (!fs::exists(file)) return settings;
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  // Broken syntax or a value of the wrong type makes the JSON library throw, and the catch below
  // turns that into an error text with the file's name.
  try {
    const json root = json::parse(in);
    if (root.contains("scale")) {
      settings.scale = root.at("scale").get<double>();
      if (!(settings.scale > 0.0 && settings.scale <= 16.0)) {
        error = file.string() + ": scale must be above 0 and at most 16";
        return std::nullopt;
      }
    }
    if (root.contains("borders")) {
      for (const auto& [name, value] : root.at("borders").items()) {
        if (!value.is_array() || value.size() != 4) {
          error = file.string() + ": border of " + name +
                  ": expected [left, bottom, right, top] in SVG units";
          return std::nullopt;
        }
        settings.borders[name] = {value[0].get<double>(), value[1].get<double>(),
                                  value[2].get<double>(), value[3].get<double>()};
      }
    }
    if (root.contains("aliases")) {
      for (const auto& [alias, target] : root.at("aliases").items()) {
        settings.aliases[alias] = target.get<std::string>();
      }
    }
  } catch (const json::exception& e) {
    error = file.string() + ": " + e.what();
    return std::nullopt;
  }
  return settings;
}

// Cairo keeps premultiplied native-endian ARGB words; the atlas keeps straight RGBA bytes.
void Unpremultiply(const unsigned char* data, int stride, Picture& picture) {
  picture.rgba.resize(static_cast<std::size_t>(picture.width * picture.height) * 4);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      std::uint32_t word;
      // Rows are stepped by stride, which may be larger than width * 4, and memcpy reads the word
      // without assuming that the byte pointer is aligned.
      std::memcpy(&word, data + y * stride + x * 4, sizeof word);
      const std::uint32_t a = word >> 24;
      std::uint32_t r = (word >> 16) & 0xFF, g = (word >> 8) & 0xFF, b = word & 0xFF;
      // Alpha 0 would divide by zero and alpha 255 changes nothing, so both skip the division.
      // Adding a / 2 rounds to nearest: a stored red of 64 at alpha 128 gives (16320 + 64) / 128 =
      // 128. The cap keeps the result within a byte.
      if (a != 0 && a != 255) {
        r = std::min<std::uint32_t>(255, (r * 255 + a / 2) / a);
        g = std::min<std::uint32_t>(255, (g * 255 + a / 2) / a);
        b = std::min<std::uint32_t>(255, (b * 255 + a / 2) / a);
      }
      std::uint8_t* out = &picture.rgba[static_cast<std::size_t>((y * picture.width + x) * 4)];
      out[0] = static_cast<std::uint8_t>(r);
      out[1] = static_cast<std::uint8_t>(g);
      out[2] = static_cast<std::uint8_t>(b);
      out[3] = static_cast<std::uint8_t>(a);
    }
  }
}

// Takes ownership of the error: the text is copied before the GError is freed, so callers must not
// use the pointer afterwards. Null gives the fallback text.
std::string TakeMessage(GError* gerror) {
  std::string message = gerror && gerror->message ? gerror->message : "unknown librsvg error";
  if (gerror) g_error_free(gerror);
  return message;
}

std::optional<Picture> Rasterise(const fs::path& file, double scale, std::string& error) {
  GError* gerror = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &gerror);
  if (!handle) {
    error = file.string() + ": " + TakeMessage(gerror);
    return std::nullopt;
  }
  // From here on each return releases the handle; the surface and the context below get owners of
  // the same kind.
  std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> owner(handle, &g_object_unref);
  double width = 0, height = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) || width <= 0 ||
      height <= 0) {
    error = file.string() + ": the <svg> element needs a width and a height";
    return std::nullopt;
  }
  Picture picture;
  picture.file = file;
  picture.name = file.stem().string();
  // Rounding up keeps a partly covered last column or row: 25 units at scale 1.5 are 37.5, so 38
  // pixels. The small subtraction absorbs floating-point noise, so that 36.0000001 stays 36
  // instead of growing to 37.
  picture.width = static_cast<int>(std::ceil(width * scale - 1e-6));
  picture.height = static_cast<int>(std::ceil(height * scale - 1e-6));

  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surfaceOwner(
      surface, &cairo_surface_destroy);
  cairo_t* cr = cairo_create(surface);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> crOwner(cr, &cairo_destroy);
  // cairo_create returns a context in an error state instead of null and takes over a fault of its
  // surface, so this one check covers both calls.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    error = file.string() + ": cairo: " + cairo_status_to_string(cairo_status(cr));
    return std::nullopt;
  }
  // The viewport keeps the unrounded size, so the drawing isn't stretched to the whole-pixel
  // picture; in the 37.5 case the last half column stays uncovered.
  const RsvgRectangle viewport{0.0, 0.0, width * scale, height * scale};
  if (!rsvg_handle_render_document(handle, cr, &viewport, &gerror)) {
    error = file.string() + ": " + TakeMessage(gerror);
    return std::nullopt;
  }
  // Cairo may still hold pending drawing, so it must be flushed before the pixels are read
  // directly.
  cairo_surface_flush(surface);
  Unpremultiply(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface),
                picture);
  return picture;
}

// Places every picture. Widths are powers of two; the height is what the pictures need, rounded
// up to a multiple of 4. The width giving the smallest picture wins.
bool Place(std::vector<Picture>& pictures, int padding, int maxSide, int& atlasWidth,
           int& atlasHeight) {
  long long bestArea = 0;
  std::vector<stbrp_rect> best;
  for (int w = 64; w <= maxSide; w *= 2) {
    std::vector<stbrp_rect> rects(pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      rects[i].id = static_cast<int>(i);
      rects[i].w = pictures[i].width + padding;
      rects[i].h = pictures[i].height + padding;
    }
    // One node per column of the width lets the packer place rectangles at exact pixels instead of
    // coarser steps.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(w));
    stbrp_context context;
    stbrp_init_target(&context, w, maxSide, nodes.data(), w);
    // The call gives 0 if even one rectangle found no room. That rules out this width only; a
    // wider one may still work.
    if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) continue;
    int h = 0;
    for (const stbrp_rect& r : rects) h = std::max(h, r.y + r.h);
    // A needed height of 37 becomes 40, while 40 stays 40.
    h = (h + 3) / 4 * 4;
    const long long area = static_cast<long long>(w) * h;
    // The strict comparison keeps the narrower width on a tie: 64 x 256 is not replaced by 128 x
    // 128.
    if (best.empty() || area < bestArea) {
      bestArea = area;
      best = std::move(rects);
      atlasWidth = w;
      // The rounding can pass maxSide when that is no multiple of 4, hence the cap.
      atlasHeight = std::min(h, maxSide);
    }
  }
  if (best.empty()) return false;
  // Each picture sits half the padding in from its rectangle's corner.
  for (const stbrp_rect& r : best) {
    Picture& p = pictures[static_cast<std::size_t>(r.id)];
    p.x = r.x + padding / 2;
    p.y = r.y + padding / 2;
  }
  return true;
}

// Copies the picture in and repeats its edge pixels `extrude` pixels outward, so filtering at a
// picture's rim never picks up its neighbour.
void Blit(const Picture& p, int extrude, int atlasWidth, int atlasHeight,
          std::vector<std::uint8_t>& topDown) {
  // The loops run over the picture and its margin in the picture's own coordinates, so negative
  // values and those from the height or width upward are margin.
  for (int y = -extrude; y < p.height + extrude; ++y) {
    const int ty = p.y + y;
    if (ty < 0 || ty >= atlasHeight) continue;
    // Clamping makes margin rows read the nearest real row: y = -1 takes row 0 and y = height
    // takes the last one. Columns work the same way, so corners repeat the corner pixel.
    const int sy = std::clamp(y, 0, p.height - 1);
    for (int x = -extrude; x < p.width + extrude; ++x) {
      const int tx = p.x + x;
      if (tx < 0 || tx >= atlasWidth) continue;
      const int sx = std::clamp(x, 0, p.width - 1);
      std::memcpy(&topDown[static_cast<std::size_t>((ty * atlasWidth + tx) * 4)],
                  &p.rgba[static_cast<std::size_t>((sy * p.width + sx) * 4)], 4);
    }
  }
}

// Rounds to the nearest pixel with halves away from zero: 5 units at scale 1.5 are 7.5, so 8.
int ToPixels(double units, double scale) { return static_cast<int>(std::lround(units * scale)); }

// Rows unfiltered (libpng's "fast" write): the game decodes this picture at every start, and
// plain rows decode about twice as fast as filtered ones, in a file no larger (flat colours).
bool WritePng(const fs::path& path, int width, int height, const std::vector<std::uint8_t>& topDown,
              std::string& error) {
  // The temporary file lies in the target's own folder, so the rename stays on one file system and
  // a failed write leaves an existing atlas untouched.
  const fs::path temp = fs::path(path).concat(".tmp");
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  image.flags = PNG_IMAGE_FLAG_FAST;
  // The first 0 asks for no conversion to 8 bits, and the row stride of 0 tells libpng that the
  // rows are tightly packed, as they are in topDown.
  const bool written =
      png_image_write_to_file(&image, temp.c_str(), 0, topDown.data(), 0, nullptr) != 0;
  const std::string reason = image.message;
  png_image_free(&image);
  if (!written) {
    error = path.string() + ": " + (reason.empty() ? "libpng could not write it" : reason);
    // A failed removal is ignored so that the reason for the failed write is what gets reported.
    std::error_code ignored;
    fs::remove(temp, ignored);
    return false;
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) {
    error = path.string() + ": cannot move it into place: " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

bool Pack(const PackOptions& options, std::string& error) {
  if (!fs::is_directory(options.source)) {
    error = options.source.string() + ": not a folder of SVG icons";
    return false;
  }
  const std::optional<Settings> settings = ReadSettings(options.source, error);
  if (!settings) return false;

  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(options.source)) {
    if (entry.is_regular_file() && entry.path().extension() == ".svg") {
      files.push_back(entry.path());
    }
  }
  // Directory iteration has no set order; sorting makes the packing input, and which of two
  // clashing files is reported, repeatable.
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    error = options.source.string() + ": no SVG files";
    return false;
  }

  std::vector<Picture> pictures;
  std::map<std::string, fs::path> seen;
  for (const fs::path& file : files) {
    const std::string name = file.stem().string();
    // The index is keyed by stem alone, so a/fish.svg and b/fish.svg clash even though their
    // folders differ.
    if (auto [it, added] = seen.emplace(name, file); !added) {
      error = file.string() + ": the name " + name + " is taken by " + it->second.string();
      return false;
    }
    std::optional<Picture> picture = Rasterise(file, settings->scale, error);
    if (!picture) return false;
    pictures.push_back(std::move(*picture));
  }
  // Only SVG stems are in seen, so a border set for an alias is refused; it has to be given for
  // the target.
  for (const auto& [name, border] : settings->borders) {
    if (!seen.contains(name)) {
      error = (options.source / kSideFile).string() + ": border for " + name +
              ", which has no SVG file";
      return false;
    }
  }
  // A target must be an SVG stem too, which rules out an alias of an alias. An alias equal to a
  // stem would overwrite that icon's entry in the index.
  for (const auto& [alias, target] : settings->aliases) {
    if (!seen.contains(target)) {
      error = (options.source / kSideFile).string() + ": alias " + alias + " names " + target +
              ", which has no SVG file";
      return false;
    }
    if (seen.contains(alias)) {
      error = (options.source / kSideFile).string() + ": alias " + alias +
              " is already the name of " + seen.at(alias).string();
      return false;
    }
  }

  int width = 0, height = 0;
  if (!Place(pictures, options.padding, options.maxSide, width, height)) {
    error = options.source.string() + ": the icons do not fit in " +
            std::to_string(options.maxSide) + " x " + std::to_string(options.maxSide);
    return false;
  }

  // Zero bytes are transparent black, which is what remains wherever no picture or margin is
  // copied.
  std::vector<std::uint8_t> topDown(static_cast<std::size_t>(width * height) * 4, 0);
  json index;
  index["name"] = options.name;
  index["width"] = width;
  index["height"] = height;
  json& sprites = index["sprites"];
  sprites = json::object();
  std::map<std::string, const Picture*> byName;
  for (const Picture& p : pictures) {
    // Half the padding is also the offset Place gave each picture, so neighbouring margins meet
    // without overlapping: padding 2 gives each picture one pixel per side.
    Blit(p, options.padding / 2, width, height, topDown);
    json entry = {{"x", p.x}, {"y", p.y}, {"w", p.width}, {"h", p.height}};
    if (auto it = settings->borders.find(p.name); it != settings->borders.end()) {
      const Border& b = it->second;
      entry["border"] = {ToPixels(b.left, settings->scale), ToPixels(b.bottom, settings->scale),
                         ToPixels(b.right, settings->scale), ToPixels(b.top, settings->scale)};
    }
    sprites[p.name] = std::move(entry);
  }
  // Runs once all icons have their entries, so the alias gets a full copy of its target's
  // rectangle and border.
  for (const auto& [alias, target] : settings->aliases) sprites[alias] = sprites[target];

  std::error_code ec;
  fs::create_directories(options.output, ec);
  if (ec) {
    error = options.output.string() + ": cannot create: " + ec.message();
    return false;
  }
  const fs::path png = options.output / (options.name + ".png");
  // The picture goes first, so if it can't be written the existing index is left alone.
  if (!WritePng(png, width, height, topDown, error)) return false;
  const fs::path jsonFile = options.output / (options.name + ".json");
  const fs::path temp = fs::path(jsonFile).concat(".tmp");
  {
    // The enclosing block closes the stream before the file is renamed.
    std::ofstream out(temp);
    out << index.dump(1) << '\n';
    if (!out) {
      error = jsonFile.string() + ": cannot be written";
      return false;
    }
  }
  fs::rename(temp, jsonFile, ec);
  if (ec) {
    error = jsonFile.string() + ": cannot move it into place: " + ec.message();
    return false;
  }
  return true;
}

}  // namespace atlas_packer
