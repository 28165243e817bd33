/*
 * Packs named byte buffers into an AES-256 encrypted zip, with a manifest as the first entry
 * added. Encryption support and the manifest text are settled before the archive is opened, so a
 * failure there creates nothing. libzip reads the buffers when the archive is closed, so all of
 * them must stay alive and unchanged until then.
 */
#include "archive_writer.h"
#include <zip.h>
#include <zlib.h>
#include <cstdio>

namespace assetgen {
namespace {

// Adds one file, deflated and AES-256 encrypted; the bytes must outlive the archive.
bool addEncrypted(zip_t* za, const std::string& name, const std::vector<uint8_t>& bytes, const std::string& password) {
    // The final 0 leaves the bytes owned by the caller; libzip will not free them.
    zip_source_t* src = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
    zip_int64_t idx = src ? zip_file_add(za, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
    if (idx < 0) {
        // A successful zip_file_add takes over the source, so it is freed here only when the add
        // failed.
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

}  // namespace

std::vector<engine::ArchiveRecord> manifestRecords(const ArchiveFiles& files) {
    std::vector<engine::ArchiveRecord> records;
    for (const auto& [name, bytes] : files)
        records.push_back({name, bytes.size(), uint32_t(crc32(0, bytes.data(), uInt(bytes.size())))});
    return records;
}

// `listed` and `files` are independent here: one fills the manifest, the other the entries, and
// nothing compares them.
bool writeArchive(const std::string& path, const ArchiveFiles& files, const std::vector<engine::ArchiveRecord>& listed,
                  const std::string& password) {
    if (!zip_encryption_method_supported(ZIP_EM_AES_256, 1)) {
        std::fprintf(stderr, "kestu_assetgen: this libzip cannot encrypt with AES-256\n");
        return false;
    }
    std::string text, why;
    if (!engine::manifest::write(listed, text, why)) {
        std::fprintf(stderr, "kestu_assetgen: cannot write the manifest: %s\n", why.c_str());
        return false;
    }
    const std::vector<uint8_t> manifest(text.begin(), text.end());
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) {
        std::fprintf(stderr, "kestu_assetgen: cannot create %s (libzip error %d)\n", path.c_str(), err);
        return false;
    }
    bool ok = addEncrypted(za, engine::manifest::kEntryName, manifest, password);
    for (auto it = files.begin(); ok && it != files.end(); ++it) ok = addEncrypted(za, it->first, it->second, password);
    if (!ok) {
        zip_discard(za);
        return false;
    }
    if (zip_close(za) < 0) {
        std::fprintf(stderr, "kestu_assetgen: cannot write %s: %s\n", path.c_str(), zip_strerror(za));
        // A failed close leaves the handle open, so it still has to be discarded, after its error
        // text has been read.
        zip_discard(za);
        return false;
    }
    return true;
}

}  // namespace assetgen
