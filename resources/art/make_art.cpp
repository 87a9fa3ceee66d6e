// Writes the built-in sprite sheets into a resources folder: each sheet's PNG
// and atlas, and the index the client registers them from.
#include <filesystem>
#include <iostream>

#include "resources/art/art.h"
#include "resources/content/content.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: trelk_make_art OUTPUT_FOLDER\n";
    return 2;
  }
  try {
    const std::vector<trelk::art::SheetArt> sheets =
        trelk::art::BuildCatalog(trelk::content::BuildGameConfig());
    trelk::art::WriteArt(argv[1], sheets);
  } catch (const std::exception& e) {
    std::cerr << "trelk_make_art: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
