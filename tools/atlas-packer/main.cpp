// atlas-packer NAME SOURCE_DIR OUTPUT_DIR: builds one icon atlas (see AtlasPacker.h).
#include <cstdio>
#include <string>

#include "tools/atlas-packer/AtlasPacker.h"

int main(int argc, char** argv) {
  // Exactly three arguments are accepted; a wrong count exits with 2, a failed build with 1.
  if (argc != 4) {
    std::fprintf(stderr, "usage: atlas-packer NAME SOURCE_DIR OUTPUT_DIR\n");
    return 2;
  }
  // Padding and the largest side keep their defaults, as no argument sets them.
  atlas_packer::PackOptions options;
  options.name = argv[1];
  options.source = argv[2];
  options.output = argv[3];
  std::string error;
  if (!atlas_packer::Pack(options, error)) {
    std::fprintf(stderr, "atlas-packer: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
