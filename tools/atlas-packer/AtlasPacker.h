#pragma once
// Turns a folder of SVG icons into one atlas picture and its index: every *.svg under the folder
// (named by its file stem) is rasterised with librsvg, packed with stb_rect_pack and written as
// <name>.png (straight RGBA) and <name>.json (rectangles in pixels, y down from the picture's
// top row, and 9-slice borders).
//
// An optional atlas.json beside the icons sets the scale and names borders and aliases:
//   {"scale": 1.5,
//    "borders": {"btn_green": [left, bottom, right, top]},   // in SVG units
//    "aliases": {"fish_1": "fish_sardine"}}                  // another name for the same picture
#include <filesystem>
#include <string>

namespace atlas_packer {

struct PackOptions {
  std::string name;              // the atlas's name: the output files' stem
  std::filesystem::path source;  // the folder of SVG files
  std::filesystem::path output;  // the folder the picture and the index go to
  int padding = 2;               // pixels between two pictures, filled by their edges
  int maxSide = 2048;            // the largest texture every OpenGL ES 3.0 device takes
};

// Writes the atlas; on a fault returns false and sets `error` to the file and the reason.
bool Pack(const PackOptions& options, std::string& error);

}  // namespace atlas_packer
