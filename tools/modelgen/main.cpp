// woolwood_modelgen: writes every model of the catalogue as OUTDIR/NAME.glb. Run it after changing
// a model's parameters and commit the files it writes:
//   ./build/release/tools/modelgen/woolwood_modelgen assets/models
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "tools/modelgen/Catalogue.h"
#include "tools/modelgen/GlbWriter.h"

// Handles the recipes in catalogue order and stops at the first failure, leaving files already
// written in place; exits 2 for a wrong argument count, 1 for a failed run.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: woolwood_modelgen OUTDIR\n");
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  try {
    // Creates missing parents too and accepts an existing folder, so reruns work.
    std::filesystem::create_directories(folder);
    int count = 0;
    for (const modelgen::ModelRecipe& recipe : modelgen::catalogue()) {
      // Built in memory before the file is opened, so an exception here leaves an earlier file of
      // that name intact.
      const std::vector<unsigned char> bytes = modelgen::writeGlb(recipe);
      const std::filesystem::path file = folder / (recipe.name + ".glb");
      // Opening truncates an existing file; two recipes sharing a name would leave only the later
      // one.
      std::ofstream out(file, std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      if (!out) {
        std::fprintf(stderr, "woolwood_modelgen: cannot write %s\n", file.c_str());
        return 1;
      }
      ++count;
    }
    std::printf("woolwood_modelgen: wrote %d models to %s\n", count, folder.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "woolwood_modelgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
