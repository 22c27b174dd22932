// The art pack generator: paints every picture, makes every sound and particle file and
// copies the font named in the manifest.
//   makeover_art pack MANIFEST PACK_DIR
//   makeover_art sheets MANIFEST PACK_DIR SHEET_DIR
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "art/catalog.h"
#include "art/generator/contact_sheet.h"
#include "art/generator/pack_writer.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: makeover_art pack MANIFEST PACK_DIR\n"
                 "       makeover_art sheets MANIFEST PACK_DIR SHEET_DIR\n");
    return 2;
}

bool read_manifest(const char* path, art::Manifest& manifest) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "art: cannot read %s\n", path);
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    manifest = art::parse_manifest(text);
    for (const std::string& error : manifest.errors) {
        std::fprintf(stderr, "%s:%s\n", path, error.c_str() + 5);
    }
    return manifest.errors.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        return usage();
    }
    const std::string mode = argv[1];
    art::Manifest manifest;
    if (!read_manifest(argv[2], manifest)) {
        return 1;
    }
    if (mode == "pack" && argc == 4) {
        const int threads = static_cast<int>(std::thread::hardware_concurrency());
        return art::write_pack(manifest, argv[3], threads) ? 0 : 1;
    }
    if (mode == "sheets" && argc == 5) {
        return art::write_contact_sheets(manifest, argv[3], argv[4]) ? 0 : 1;
    }
    return usage();
}
