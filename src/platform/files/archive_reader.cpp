#include "platform/files/archive_reader.h"
#include <zip.h>
#include <zlib.h>
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include "platform/base/log.h"

namespace engine {
namespace archive {

namespace {

// No asset comes near this; a larger claim is a damaged or hostile entry.
constexpr zip_uint64_t kMaxEntryBytes = 64u << 20;
// A directory that differs from the manifest in more entries than this is
// not worth listing in full.
constexpr size_t kMaxProblemLines = 20;
// Key derivation dominates the read and each entry's is separate, so the
// entries are read on up to this many threads.
[[maybe_unused]] constexpr unsigned kMaxReaders = 4;  // unused where there are no threads
// The CRC is not among them: the directory keeps none for AE-2 entries
// (ArchiveRecord), whose data is checked against the manifest's.
constexpr zip_uint64_t kNeededStat = ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD;

struct ZipCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

// Opens archive bytes (not copied: they must outlive the archive).
ZipPtr openBytes(const uint8_t* bytes, size_t size, std::string& why) {
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* src = zip_source_buffer_create(bytes, size, 0, &zerr);
    zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY, &zerr) : nullptr;
    if (!za) {
        why = zip_error_strerror(&zerr);
        if (src) zip_source_free(src);
    }
    zip_error_fini(&zerr);
    return ZipPtr(za);
}

// The directory's record of every entry, in index order.
bool statAll(zip_t* za, std::vector<zip_stat_t>& out, std::string& why) {
    const zip_int64_t n = zip_get_num_entries(za, 0);
    out.assign(size_t(n < 0 ? 0 : n), zip_stat_t{});
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t& st = out[size_t(i)];
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0 || (st.valid & kNeededStat) != kNeededStat) {
            why = "entry " + std::to_string(i) + " has no readable header";
            return false;
        }
    }
    return true;
}

bool isAes(zip_uint16_t method) {
    return method == ZIP_EM_AES_128 || method == ZIP_EM_AES_192 || method == ZIP_EM_AES_256;
}

// Why an entry cannot be part of the game's archive, or empty when it can.
std::string entryProblem(const zip_stat_t& st) {
    if (!(st.valid & ZIP_STAT_ENCRYPTION_METHOD) || st.encryption_method == ZIP_EM_NONE) return "it is not encrypted";
    if (!isAes(st.encryption_method)) return "it is not AES-encrypted";
    if (st.size > kMaxEntryBytes || st.comp_size > kMaxEntryBytes) return "its size is too large";
    if (st.comp_method != ZIP_CM_STORE && st.comp_method != ZIP_CM_DEFLATE)
        return "it is compressed with a method the game does not read";
    return {};
}

// Reads an entry's stored bytes, which libzip decrypts and, once the read
// reaches their end, authenticates (it names a failed authentication code a
// CRC error). Sets wrongPassword when the entry's password check fails.
bool readStored(zip_t* za, zip_uint64_t i, const zip_stat_t& st, std::vector<uint8_t>& out, std::string& why,
                bool& wrongPassword) {
    zip_file_t* zf = zip_fopen_index(za, i, ZIP_FL_COMPRESSED);
    if (!zf) {
        wrongPassword = zip_error_code_zip(zip_get_error(za)) == ZIP_ER_WRONGPASSWD;
        why = zip_strerror(za);
        return false;
    }
    // The decrypted bytes are shorter than the stored ones (salt, check
    // value and code come off); one spare byte shows a longer stream.
    out.resize(size_t(st.comp_size) + 1);
    size_t total = 0;
    zip_int64_t n = 0;
    while ((n = zip_fread(zf, out.data() + total, out.size() - total)) > 0) {
        total += size_t(n);
        if (total == out.size()) break;
    }
    bool ok = n >= 0 && total < out.size();
    if (n < 0) {
        zip_error_t* e = zip_file_get_error(zf);
        why = zip_error_code_zip(e) == ZIP_ER_CRC ? "its data fails the integrity check" : zip_error_strerror(e);
    } else if (!ok) {
        why = "it holds more than its stored size";
    }
    zip_fclose(zf);
    out.resize(total);
    return ok;
}

ArchiveRecord recordOf(const zip_stat_t& st) { return {st.name, st.size, st.crc, (st.valid & ZIP_STAT_CRC) != 0}; }

// One entry read, authenticated and unpacked into exactly the size and CRC
// of `want`; see readStored.
bool readEntry(zip_t* za, zip_uint64_t i, const zip_stat_t& st, const ArchiveRecord& want, std::vector<uint8_t>& out,
               std::string& why, bool& wrongPassword) {
    std::vector<uint8_t> stored;
    if (!readStored(za, i, st, stored, why, wrongPassword)) return false;
    const Method method = st.comp_method == ZIP_CM_STORE ? Method::kStored : Method::kDeflated;
    return unpack(stored.data(), stored.size(), method, want.size, want.crc, out, why);
}

void logDamaged(const std::string& path, const std::string& name, const std::string& why) {
    logError("resource archive %s is damaged: %s: %s", path.c_str(), name.c_str(), why.c_str());
}

// A manifest whose password check fails means a wrong password unless
// another entry passes the check.
void logManifestLocked(zip_t* za, const std::string& path, const std::vector<zip_stat_t>& stats) {
    for (zip_uint64_t i = 0; i < stats.size(); ++i) {
        if (stats[i].name == std::string(manifest::kEntryName)) continue;
        zip_file_t* zf = zip_fopen_index(za, i, ZIP_FL_COMPRESSED);
        if (!zf) break;
        zip_fclose(zf);
        logDamaged(path, manifest::kEntryName, "its password check fails where other entries pass it");
        return;
    }
    logError("resource archive %s: the password is wrong (KESTU_ARCHIVE_PASSWORD)", path.c_str());
}

// The manifest's records, read and authenticated; false (logged) otherwise.
bool readManifest(zip_t* za, const std::string& path, const std::vector<zip_stat_t>& stats,
                  std::vector<ArchiveRecord>& listed) {
    const zip_int64_t at = zip_name_locate(za, manifest::kEntryName, ZIP_FL_ENC_RAW);
    if (at < 0) {
        logError("resource archive %s is damaged: it has no manifest (%s)", path.c_str(), manifest::kEntryName);
        return false;
    }
    // Nothing else vouches for the manifest's own size and CRC.
    const zip_stat_t& own = stats[size_t(at)];
    if (!(own.valid & ZIP_STAT_CRC)) {
        logDamaged(path, manifest::kEntryName, "its directory record keeps no CRC");
        return false;
    }
    std::vector<uint8_t> text;
    std::string why;
    bool wrongPassword = false;
    if (!readEntry(za, zip_uint64_t(at), own, recordOf(own), text, why, wrongPassword)) {
        if (wrongPassword) logManifestLocked(za, path, stats);
        else logDamaged(path, manifest::kEntryName, why);
        return false;
    }
    if (!manifest::parse(text.data(), text.size(), listed, why)) {
        logDamaged(path, manifest::kEntryName, why);
        return false;
    }
    return true;
}

// The directory measured against the manifest; every difference logged.
bool directoryMatches(const std::string& path, const std::vector<zip_stat_t>& stats,
                      const std::vector<ArchiveRecord>& listed) {
    std::vector<ArchiveRecord> dir;
    dir.reserve(stats.size());
    for (const zip_stat_t& st : stats) dir.push_back(recordOf(st));
    const std::vector<manifest::Problem> problems = manifest::compare(dir, listed);
    for (size_t i = 0; i < problems.size() && i < kMaxProblemLines; ++i)
        logDamaged(path, problems[i].name, problems[i].why);
    if (problems.size() > kMaxProblemLines)
        logError("resource archive %s: %zu more entries differ from the manifest", path.c_str(),
                 problems.size() - kMaxProblemLines);
    return problems.empty();
}

// Reads the entries (the manifest left out) on several threads, each with
// an archive of its own over the same bytes (a zip_t is not shared), taking
// the next entry in index order, each checked against its record in the
// manifest (`wanted`, by index). A failure lowers the bound below which
// entries are still read, so the one reported is the lowest failing index:
// the same entry a read in order would name.
class ParallelRead {
public:
    ParallelRead(const std::vector<uint8_t>& bytes, const std::string& password, const std::vector<zip_stat_t>& stats,
                 const std::vector<ArchiveRecord>& wanted)
        : bytes_(bytes), password_(password), stats_(stats), wanted_(wanted), data_(stats.size()), whys_(stats.size()),
          bound_(stats.size()) {}

    // False with the failing entry's index and reason.
    bool run(unsigned threads, size_t& failed, std::string& why) {
        std::vector<std::thread> helpers;
        for (unsigned t = 1; t < threads; ++t) helpers.emplace_back([this] { work(); });
        work();
        for (std::thread& h : helpers) h.join();
        failed = bound_.load();
        if (failed == stats_.size()) return true;
        why = whys_[failed];
        return false;
    }
    Entries take() {
        Entries out;
        for (size_t i = 0; i < stats_.size(); ++i)
            if (stats_[i].name != std::string(manifest::kEntryName)) out[stats_[i].name] = std::move(data_[i]);
        return out;
    }

private:
    void work() {
        std::string openWhy;
        ZipPtr za = openBytes(bytes_.data(), bytes_.size(), openWhy);
        if (za) zip_set_default_password(za.get(), password_.c_str());
        for (size_t i = next_++; i < bound_.load(); i = next_++) {
            if (stats_[i].name == std::string(manifest::kEntryName)) continue;
            bool wrongPassword = false;
            if (!za) whys_[i] = "the archive cannot be opened again: " + openWhy;
            else if (readEntry(za.get(), i, stats_[i], wanted_[i], data_[i], whys_[i], wrongPassword)) continue;
            else if (wrongPassword) whys_[i] = "its password check fails where the manifest passes it";
            size_t b = bound_.load();
            while (i < b && !bound_.compare_exchange_weak(b, i)) {}
        }
    }

    const std::vector<uint8_t>& bytes_;
    const std::string& password_;
    const std::vector<zip_stat_t>& stats_;
    const std::vector<ArchiveRecord>& wanted_;
    std::vector<std::vector<uint8_t>> data_;
    std::vector<std::string> whys_;
    std::atomic<size_t> next_{0}, bound_;
};

unsigned readerThreads(unsigned asked, size_t entries) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    const unsigned n = 1;  // a browser build without threads: std::thread would throw
    (void)asked;
#else
    unsigned n = asked ? asked : std::min(kMaxReaders, std::max(1u, std::thread::hardware_concurrency()));
#endif
    return unsigned(std::min<size_t>(n, std::max<size_t>(1, entries)));
}

}  // namespace

bool unpack(const uint8_t* stored, size_t storedSize, Method method, uint64_t size, uint32_t crc,
            std::vector<uint8_t>& out, std::string& why) {
    if (size > kMaxEntryBytes) {
        why = "its size is too large";
        return false;
    }
    std::vector<uint8_t> data;
    if (method == Method::kStored) {
        data.assign(stored, stored + storedSize);
    } else {
        data.resize(size_t(size));
        uint8_t spare = 0;  // the output may be empty; zlib still needs somewhere to write
        z_stream zs{};
        if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) {
            why = "zlib cannot start inflating";
            return false;
        }
        zs.next_in = const_cast<Bytef*>(stored);
        zs.avail_in = uInt(storedSize);
        zs.next_out = data.empty() ? &spare : data.data();
        zs.avail_out = uInt(data.size());
        const int rc = inflate(&zs, Z_FINISH);
        const uLong produced = zs.total_out;
        const uInt leftIn = zs.avail_in;
        inflateEnd(&zs);
        if (rc == Z_STREAM_END && leftIn != 0) why = "it holds bytes after its deflated data";
        else if (rc == Z_DATA_ERROR) why = "its deflated data is damaged";
        else if (rc != Z_STREAM_END && produced == size) why = "it inflates to more than its declared size";
        else if (rc != Z_STREAM_END) why = "its deflated data ends early";
        if (!why.empty()) return false;
        data.resize(produced);
    }
    if (data.size() != size) {
        why = data.size() < size ? "it holds less than its declared size" : "it holds more than its declared size";
        return false;
    }
    if (uint32_t(crc32(0, data.data(), uInt(data.size()))) != crc) {
        why = "its CRC does not match its data";
        return false;
    }
    out = std::move(data);
    return true;
}

bool listDirectory(const uint8_t* bytes, size_t size, std::vector<ArchiveRecord>& out, std::string& why) {
    ZipPtr za = openBytes(bytes, size, why);
    std::vector<zip_stat_t> stats;
    if (!za || !statAll(za.get(), stats, why)) return false;
    out.clear();
    for (const zip_stat_t& st : stats) out.push_back(recordOf(st));
    return true;
}

bool read(const std::vector<uint8_t>& bytes, const std::string& path, const std::string& password, Entries& out,
          unsigned threads) {
    std::string why;
    ZipPtr za = openBytes(bytes.data(), bytes.size(), why);
    if (!za) {
        logError("resource archive %s is damaged: %s", path.c_str(), why.c_str());
        return false;
    }
    zip_set_default_password(za.get(), password.c_str());
    std::vector<zip_stat_t> stats;
    if (!statAll(za.get(), stats, why)) {
        logError("resource archive %s is damaged: %s", path.c_str(), why.c_str());
        return false;
    }
    if (stats.empty()) {
        logError("resource archive %s is damaged: it holds no files", path.c_str());
        return false;
    }
    for (const zip_stat_t& st : stats) {
        // A folder entry holds nothing to encrypt; the manifest refuses it.
        const std::string name = st.name;
        why = name.empty() || name.back() == '/' ? std::string() : entryProblem(st);
        if (!why.empty()) {
            logDamaged(path, st.name, why);
            return false;
        }
    }
    std::vector<ArchiveRecord> listed;
    if (!readManifest(za.get(), path, stats, listed) || !directoryMatches(path, stats, listed)) return false;
    // The directory and the manifest agree: every entry but the manifest is
    // listed once, and is read against what the manifest says of it.
    std::map<std::string, const ArchiveRecord*> byName;
    for (const ArchiveRecord& r : listed) byName[r.name] = &r;
    std::vector<ArchiveRecord> wanted;
    wanted.reserve(stats.size());
    for (const zip_stat_t& st : stats) {
        auto it = byName.find(st.name);
        wanted.push_back(it == byName.end() ? recordOf(st) : *it->second);
    }
    ParallelRead reading(bytes, password, stats, wanted);
    size_t failed = 0;
    if (!reading.run(readerThreads(threads, stats.size()), failed, why)) {
        logDamaged(path, stats[failed].name, why);
        return false;
    }
    out = reading.take();
    return true;
}

}  // namespace archive
}  // namespace engine
