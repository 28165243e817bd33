// kestu_assetgen: runs every registered generator and writes the resource
// archive (encrypted with the password from KESTU_ARCHIVE_PASSWORD), or the
// loose files for review; or the desktop icons in the hicolor layout.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "appicon.h"
#include "archive_writer.h"
#include "assetsink.h"
#include "l10n_texts.h"
#include "platform/files/file_access.h"
#include "platform/files/file_utils.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: kestu_assetgen [--zip FILE] [--dump DIR] [--only NAME] [--charset FILE]\n"
                 "       kestu_assetgen --icons DIR [--icon-name NAME]\n"
                 "       kestu_assetgen --web-icons DIR\n"
                 "  --zip FILE   write the encrypted archive (password from KESTU_ARCHIVE_PASSWORD)\n"
                 "  --dump DIR   write every asset as a loose file under DIR\n"
                 "  --only NAME  run only the named generator (with --dump only: an archive holds every asset)\n"
                 "  --charset FILE  write every character the game's texts can hold (UTF-8)\n"
                 "  --icons DIR  write the desktop icon as DIR/NxN/apps/NAME.png and\n"
                 "               DIR/scalable/apps/NAME.svg (NAME defaults to kestufight)\n"
                 "  --web-icons DIR  write the browser page's icons as DIR/kestufight-icon-N.png\n");
    return 2;
}

// Writes each asset of the sink as DIR/NAME and stops at the first one that fails, so files
// written before it stay on disk. All three loose outputs (--dump, --icons and --web-icons) end
// here.
bool dumpLoose(const std::string& dir, const assetgen::AssetSink& sink) {
    for (const auto& [name, bytes] : sink.files()) {
        std::string path = dir + "/" + name;
        // Asset names may hold folders of their own. The "/" put after dir means rfind always
        // finds one: "out" and "32x32/apps/a.png" give the folder "out/32x32/apps".
        engine::makeDirectories(path.substr(0, path.rfind('/')));
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
            std::fprintf(stderr, "kestu_assetgen: cannot write %s\n", path.c_str());
            if (f) std::fclose(f);
            return false;
        }
        std::fclose(f);
    }
    return true;
}

// Writes the characters as one plain run of UTF-8 bytes, with no separator or final newline added
// here.
bool writeCharset(const std::string& path) {
    const std::string chars = assetgen::gameTextChars();
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(chars.data(), 1, chars.size(), f) == chars.size();
    // Buffered bytes may reach the disk only on closing, so a failed fclose counts as a failed
    // write too.
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "kestu_assetgen: cannot write %s\n", path.c_str());
    return ok;
}

// The icon's PNGs and SVG come from one shape table (appicon.h).
int writeIcons(const std::string& dir, const std::string& name) {
    assetgen::AssetSink sink;
    for (int size : assetgen::appIconSizes()) {
        const std::string side = std::to_string(size);
        // A size of 32 gives "32x32/apps/NAME.png", the path below the icon folder; dumpLoose
        // makes the folders.
        sink.addPng(side + "x" + side + "/apps/" + name + ".png", assetgen::paintAppIcon(size));
    }
    sink.addText("scalable/apps/" + name + ".svg", assetgen::appIconSvg());
    if (!dumpLoose(dir, sink)) return 1;
    std::printf("kestu_assetgen: %zu icon files\n", sink.files().size());
    return 0;
}

// The browser page's icons (its web app manifest asks for these sizes).
int writeWebIcons(const std::string& dir) {
    assetgen::AssetSink sink;
    for (int size : assetgen::webIconSizes())
        sink.addPng("kestufight-icon-" + std::to_string(size) + ".png", assetgen::paintAppIcon(size));
    if (!dumpLoose(dir, sink)) return 1;
    std::printf("kestu_assetgen: %zu web icon files\n", sink.files().size());
    return 0;
}

}  // namespace

// Reads all flags first, then picks one mode: web icons, desktop icons, charset alone, or a
// generator run with optional charset. Exit code 2 means wrong usage, an unknown generator or an
// unfit password; 1 means an output could not be written.
int main(int argc, char** argv) {
    std::string zipPath, dumpDir, only, charsetPath, iconDir, webIconDir, iconName = "kestufight";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Each flag takes its value only if another argument follows; a flag at the very end falls
        // through to usage(). A repeated flag keeps its last value.
        if (a == "--zip" && i + 1 < argc) {
            zipPath = argv[++i];
        } else if (a == "--dump" && i + 1 < argc) {
            dumpDir = argv[++i];
        } else if (a == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (a == "--charset" && i + 1 < argc) {
            charsetPath = argv[++i];
        } else if (a == "--icons" && i + 1 < argc) {
            iconDir = argv[++i];
        } else if (a == "--web-icons" && i + 1 < argc) {
            // The name becomes part of a file name, so an empty one or one with a slash is
            // refused; a slash would move the icon into another folder.
            webIconDir = argv[++i];
        } else if (a == "--icon-name" && i + 1 < argc && *argv[i + 1] && !std::strchr(argv[i + 1], '/')) {
            iconName = argv[++i];
        } else {
            return usage();
        }
    }
    // argc is 3 only for the program, the flag and its folder, so this mode accepts no other flag
    // beside it.
    if (!webIconDir.empty()) return argc == 3 ? writeWebIcons(webIconDir) : usage();
    if (!iconDir.empty())
        return zipPath.empty() && dumpDir.empty() && only.empty() && charsetPath.empty() ? writeIcons(iconDir, iconName)
                                                                                         : usage();
    // --only needs --dump and excludes --zip, so a partial set of assets never reaches an archive.
    if (!only.empty() && (!zipPath.empty() || dumpDir.empty())) return usage();
    // With neither archive nor dump wanted, --charset is the one job left, and no generator has to
    // run for it.
    if (zipPath.empty() && dumpDir.empty()) return charsetPath.empty() ? usage() : writeCharset(charsetPath) ? 0 : 1;
    if (!charsetPath.empty() && !writeCharset(charsetPath)) return 1;

    assetgen::AssetSink sink;
    bool ran = false;
    // The chosen generators all add to one sink, so the dump and the archive are written from the
    // same set of assets.
    for (const auto& g : assetgen::generators()) {
        if (!only.empty() && only != g.name) continue;
        g.fn(sink);
        ran = true;
    }
    if (!ran) {
        std::fprintf(stderr, "kestu_assetgen: no generator named %s\n", only.c_str());
        return 2;
    }
    // The loose files come before the password check: with both --dump and --zip, an unfit
    // password still leaves a complete dump behind.
    if (!dumpDir.empty() && !dumpLoose(dumpDir, sink)) return 1;
    if (!zipPath.empty()) {
        const char* pw = std::getenv("KESTU_ARCHIVE_PASSWORD");
        if (!pw || std::strlen(pw) != 11) {
            std::fprintf(stderr, "kestu_assetgen: KESTU_ARCHIVE_PASSWORD must hold the 11-character password\n");
            return 2;
        }
        if (!assetgen::writeArchive(zipPath, sink.files(), assetgen::manifestRecords(sink.files()), pw)) return 1;
    }
    std::printf("kestu_assetgen: %zu assets\n", sink.files().size());
    return 0;
}
