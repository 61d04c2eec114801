// Draws the game's icon at the desktop's sizes and writes one PNG file for each, at build time.
//
//   make_icons DIRECTORY SIZE...     writes DIRECTORY/SIZE.png
#include <cstdio>
#include <cstdlib>
#include <string>

#include "render/game_icon.h"
#include "tools/png/png_file.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_icons DIRECTORY SIZE...\n");
    return 2;
  }
  const IconPicture icon = DrawGameIcon();
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size <= 0) {
      std::fprintf(stderr, "make_icons: not a size: %s\n", argv[i]);
      return 2;
    }
    const IconPicture scaled = ScaleIcon(icon, size);
    const std::string path = std::string(argv[1]) + "/" + argv[i] + ".png";
    if (!WriteFileBytes(path, EncodePng(size, size, scaled.argb, true))) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
