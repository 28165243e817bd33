// kestu_assetgen: runs every registered generator and writes the resource
// archive (encrypted with the password from KESTU_ARCHIVE_PASSWORD), or the
// loose files for review; or the desktop icons in the hicolor layout.
#include <zip.h>
#include <zlib.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "appicon.h"
#include "assetsink.h"
#include "l10n_texts.h"
#include "platform/files/file_access.h"
#include "platform/files/archive_manifest.h"
#include "platform/files/file_utils.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: kestu_assetgen [--zip FILE] [--dump DIR] [--only NAME] [--charset FILE]\n"
                 "       kestu_assetgen --icons DIR [--icon-name NAME]\n"
                 "  --zip FILE   write the encrypted archive (password from KESTU_ARCHIVE_PASSWORD)\n"
                 "  --dump DIR   write every asset as a loose file under DIR\n"
                 "  --only NAME  run only the named generator (with --dump only: an archive holds every asset)\n"
                 "  --charset FILE  write every character the game's texts can hold (UTF-8)\n"
                 "  --icons DIR  write the desktop icon as DIR/NxN/apps/NAME.png and\n"
                 "               DIR/scalable/apps/NAME.svg (NAME defaults to kestufight)\n");
    return 2;
}

// Adds one file, deflated and AES-256 encrypted; the bytes must outlive the archive.
bool addEncrypted(zip_t* za, const std::string& name, const std::vector<uint8_t>& bytes, const std::string& password) {
    zip_source_t* src = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
    zip_int64_t idx = src ? zip_file_add(za, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
    if (idx < 0) {
        if (src) zip_source_free(src);
        std::fprintf(stderr, "kestu_assetgen: cannot add %s: %s\n", name.c_str(), zip_strerror(za));
        return false;
    }
    zip_set_file_compression(za, idx, ZIP_CM_DEFLATE, 6);
    if (zip_file_set_encryption(za, idx, ZIP_EM_AES_256, password.c_str()) < 0) {
        std::fprintf(stderr, "kestu_assetgen: cannot encrypt %s: %s\n", name.c_str(), zip_strerror(za));
        return false;
    }
    return true;
}

// The manifest that start-up checks the archive's directory against.
bool manifestOf(const assetgen::AssetSink& sink, std::vector<uint8_t>& out) {
    std::vector<engine::ArchiveRecord> records;
    for (const auto& [name, bytes] : sink.files())
        records.push_back({name, bytes.size(), uint32_t(crc32(0, bytes.data(), uInt(bytes.size())))});
    std::string text, why;
    if (!engine::manifest::write(records, text, why)) {
        std::fprintf(stderr, "kestu_assetgen: cannot write the manifest: %s\n", why.c_str());
        return false;
    }
    out.assign(text.begin(), text.end());
    return true;
}

bool writeZip(const std::string& path, const assetgen::AssetSink& sink, const std::string& password) {
    if (!zip_encryption_method_supported(ZIP_EM_AES_256, 1)) {
        std::fprintf(stderr, "kestu_assetgen: this libzip cannot encrypt with AES-256\n");
        return false;
    }
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) {
        std::fprintf(stderr, "kestu_assetgen: cannot create %s (libzip error %d)\n", path.c_str(), err);
        return false;
    }
    std::vector<uint8_t> manifest;
    bool ok = manifestOf(sink, manifest) && addEncrypted(za, engine::manifest::kEntryName, manifest, password);
    for (auto it = sink.files().begin(); ok && it != sink.files().end(); ++it)
        ok = addEncrypted(za, it->first, it->second, password);
    if (!ok) {
        zip_discard(za);
        return false;
    }
    if (zip_close(za) < 0) {
        std::fprintf(stderr, "kestu_assetgen: cannot write %s: %s\n", path.c_str(), zip_strerror(za));
        zip_discard(za);
        return false;
    }
    return true;
}

bool dumpLoose(const std::string& dir, const assetgen::AssetSink& sink) {
    for (const auto& [name, bytes] : sink.files()) {
        std::string path = dir + "/" + name;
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

bool writeCharset(const std::string& path) {
    const std::string chars = assetgen::gameTextChars();
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(chars.data(), 1, chars.size(), f) == chars.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "kestu_assetgen: cannot write %s\n", path.c_str());
    return ok;
}

// The icon's PNGs and SVG come from one shape table (appicon.h).
int writeIcons(const std::string& dir, const std::string& name) {
    assetgen::AssetSink sink;
    for (int size : assetgen::appIconSizes()) {
        const std::string side = std::to_string(size);
        sink.addPng(side + "x" + side + "/apps/" + name + ".png", assetgen::paintAppIcon(size));
    }
    sink.addText("scalable/apps/" + name + ".svg", assetgen::appIconSvg());
    if (!dumpLoose(dir, sink)) return 1;
    std::printf("kestu_assetgen: %zu icon files\n", sink.files().size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string zipPath, dumpDir, only, charsetPath, iconDir, iconName = "kestufight";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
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
        } else if (a == "--icon-name" && i + 1 < argc && *argv[i + 1] && !std::strchr(argv[i + 1], '/')) {
            iconName = argv[++i];
        } else {
            return usage();
        }
    }
    if (!iconDir.empty())
        return zipPath.empty() && dumpDir.empty() && only.empty() && charsetPath.empty() ? writeIcons(iconDir, iconName)
                                                                                         : usage();
    if (!only.empty() && (!zipPath.empty() || dumpDir.empty())) return usage();
    if (zipPath.empty() && dumpDir.empty()) return charsetPath.empty() ? usage() : writeCharset(charsetPath) ? 0 : 1;
    if (!charsetPath.empty() && !writeCharset(charsetPath)) return 1;

    assetgen::AssetSink sink;
    bool ran = false;
    for (const auto& g : assetgen::generators()) {
        if (!only.empty() && only != g.name) continue;
        g.fn(sink);
        ran = true;
    }
    if (!ran) {
        std::fprintf(stderr, "kestu_assetgen: no generator named %s\n", only.c_str());
        return 2;
    }
    if (!dumpDir.empty() && !dumpLoose(dumpDir, sink)) return 1;
    if (!zipPath.empty()) {
        const char* pw = std::getenv("KESTU_ARCHIVE_PASSWORD");
        if (!pw || std::strlen(pw) != 11) {
            std::fprintf(stderr, "kestu_assetgen: KESTU_ARCHIVE_PASSWORD must hold the 11-character password\n");
            return 2;
        }
        if (!writeZip(zipPath, sink, pw)) return 1;
    }
    std::printf("kestu_assetgen: %zu assets\n", sink.files().size());
    return 0;
}
