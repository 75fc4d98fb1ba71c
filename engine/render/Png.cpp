/*
 * Encodes RGBA pixels into a PNG file and decodes one back through libpng's simplified API,
 * keeping the rows bottom-up in memory both ways. Writing goes to a temporary file beside the
 * target, which is flushed, synced and closed before it is renamed; a failure after its creation
 * removes it. Reading parses the header first, checks the size, and only then allocates and
 * decodes the pixels. Both directions share the side limit, the stride and the error text.
 */
#include "engine/render/Png.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Guards the allocation against a damaged header; far above any picture the game makes.
constexpr png_uint_32 kMaxSide = 16384;

// A negative stride tells libpng the first row in memory is the bottom one.
png_int_32 BottomUpStride(int width) { return -static_cast<png_int_32>(width) * 4; }

// The text is copied into a string, so it outlives the png_image.
std::string Reason(const png_image& image) {
  return image.message[0] != '\0' ? image.message : "unknown libpng error";
}

// The error_code overload does not throw, so a failed clean-up cannot get in the way of the
// failure already logged.
void RemoveQuietly(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

}  // namespace

bool Png::Write(const std::filesystem::path& path, int width, int height,
                std::span<const std::uint8_t> rgba) {
  // With both sides within 1 to 16384, the byte count below is at most 2 to the power 30 and the
  // stride fits png_int_32.
  if (width <= 0 || height <= 0 || static_cast<png_uint_32>(width) > kMaxSide ||
      static_cast<png_uint_32>(height) > kMaxSide) {
    LogError("PNG not written to ", path.string(), ": bad size ", width, " x ", height);
    return false;
  }
  const std::size_t expected =
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  // libpng gets a bare pointer and trusts the size, so a short span would be read past its end. A
  // 2 x 3 picture needs 24 bytes.
  if (rgba.size() != expected) {
    LogError("PNG not written to ", path.string(), ": ", rgba.size(), " bytes of pixels for ",
             width, " x ", height, " (", expected, " expected)");
    return false;
  }

  // shot.png becomes shot.png.tmp in the same directory, which keeps the later rename within one
  // file system.
  std::filesystem::path temp = path;
  temp += ".tmp";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (!file) {
    LogError("PNG not written to ", path.string(), ": cannot create ", temp.string(), ": ",
             std::strerror(errno));
    return false;
  }

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  const bool encoded =
      png_image_write_to_stdio(&image, file, 0, rgba.data(), BottomUpStride(width), nullptr) != 0;
  // From here on an empty failure means success so far.
  std::string failure = encoded ? std::string() : Reason(image);
  png_image_free(&image);
  // A full disk shows only when the data reaches it.
  if (failure.empty() && (std::fflush(file) != 0 || fsync(fileno(file)) != 0)) {
    failure = std::strerror(errno);
  }
  // Closes the file after a failure too, and keeps the text of the first one.
  if (std::fclose(file) != 0 && failure.empty()) failure = std::strerror(errno);
  if (!failure.empty()) {
    LogError("PNG not written to ", path.string(), ": ", failure);
    RemoveQuietly(temp);
    return false;
  }

  std::error_code renameError;
  std::filesystem::rename(temp, path, renameError);
  if (renameError) {
    LogError("PNG not written to ", path.string(),
             ": cannot move it into place: ", renameError.message());
    RemoveQuietly(temp);
    return false;
  }
  return true;
}

std::optional<Image> Png::Read(const std::filesystem::path& path) {
  png_image image;
  // libpng expects a zeroed struct with the version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    LogError("PNG not read from ", path.string(), ": ", Reason(image));
    png_image_free(&image);
    return std::nullopt;
  }
  // Only the header has been parsed yet, so a damaged size is turned away before the pixel buffer
  // is allocated.
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    LogError("PNG not read from ", path.string(), ": unsupported size ", image.width, " x ",
             image.height);
    png_image_free(&image);
    return std::nullopt;
  }
  // Makes libpng convert what the file holds, such as grey or palette pixels, to 8-bit RGBA.
  // PNG_IMAGE_SIZE depends on it too, so it comes before the resize.
  image.format = PNG_FORMAT_RGBA;

  Image result;
  result.width = static_cast<int>(image.width);
  result.height = static_cast<int>(image.height);
  try {
    result.rgba.resize(PNG_IMAGE_SIZE(image));
  } catch (const std::bad_alloc&) {
    LogError("PNG not read from ", path.string(), ": out of memory for ", image.width, " x ",
             image.height);
    // Without png_image_finish_read, libpng's read state is still held and has to be freed here.
    png_image_free(&image);
    return std::nullopt;
  }
  if (png_image_finish_read(&image, nullptr, result.rgba.data(), BottomUpStride(result.width),
                            nullptr) == 0) {
    LogError("PNG not read from ", path.string(), ": ", Reason(image));
    png_image_free(&image);
    return std::nullopt;
  }
  return result;
}

}  // namespace engine
