// make-icons OUTDIR NAME: writes the emblem as OUTDIR/<N>x<N>/apps/NAME.png at the usual
// hicolor sizes, for the install step.
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/render/Screenshot.h"
#include "packaging/icon/IconPainter.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make-icons OUTDIR NAME\n";
    return 2;
  }
  for (int size : {16, 32, 48, 64, 128, 256, 512}) {
    const std::string n = std::to_string(size);
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / (n + "x" + n) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string error;
    const std::string file = (dir / (std::string(argv[2]) + ".png")).string();
    if (!engine::WritePng(file, size, size, packaging::PaintIcon(size), error)) {
      std::cerr << "make-icons: " << file << ": " << error << "\n";
      return 1;
    }
  }
  return 0;
}
