// The whole read of the resource archive at start-up, from the archive's
// bytes in memory to every entry's data, in the same run:
//   BM_ArchiveReadOnePass           the program's read: each entry opened
//                                   once, its key derived once, authenticated
//                                   while it is read and inflated in memory,
//                                   the directory checked against the
//                                   manifest; the entries on one thread per
//                                   core (at most 4);
//   BM_ArchiveReadOnePassOneThread  the same read on one thread: the figure
//                                   to set against two-pass for the work done;
//   BM_ArchiveReadTwoPass           the read it replaced, kept here as the
//                                   reference: each entry opened twice
//                                   (stored, for the authentication code; then
//                                   inflated), so its key is derived and its
//                                   data decrypted twice; one thread.
//   BM_ArchiveReadSpeedup           the two single-thread reads in turn, their
//                                   ratio as the counter speedup.
// Budget: the one-pass read at least 1.8 times as fast as the two-pass one
// (BM_ArchiveReadSpeedup; in turn, so the machine's speed cancels out), and
// BM_ArchiveReadOnePass faster still where there is a second core.
// Wall-clock times: the program waits for the read.
#include <benchmark/benchmark.h>
#include <chrono>
#include <unistd.h>
#include <zip.h>
#include <climits>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include "platform/files/archive_reader.h"
#include "platform/files/file_utils.h"
#include "benchpaths.h"

namespace {

std::string archivePath() { return exedir() + "/../Data/Resources.zip"; }

const std::vector<uint8_t>& archiveBytes() {
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> b;
        if (FILE* f = std::fopen(archivePath().c_str(), "rb")) {
            uint8_t buf[65536];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) b.insert(b.end(), buf, buf + n);
            std::fclose(f);
        }
        return b;
    }();
    return bytes;
}

// Reads entry i to its end through libzip with the given open flags, keeping
// the bytes when out is given.
bool readPass(zip_t* za, zip_uint64_t i, zip_flags_t flags, std::vector<uint8_t>* out) {
    zip_file_t* zf = zip_fopen_index(za, i, flags);
    if (!zf) return false;
    uint8_t buf[65536];
    zip_int64_t n;
    while ((n = zip_fread(zf, buf, sizeof buf)) > 0)
        if (out) out->insert(out->end(), buf, buf + n);
    zip_fclose(zf);
    return n == 0;
}

bool readTwoPass(const std::vector<uint8_t>& bytes, const std::string& password,
                 std::map<std::string, std::vector<uint8_t>>& entries) {
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zerr);
    zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY, &zerr) : nullptr;
    zip_error_fini(&zerr);
    if (!za) {
        if (src) zip_source_free(src);
        return false;
    }
    zip_set_default_password(za, password.c_str());
    bool ok = true;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; ok && i < n; ++i) {
        zip_stat_t st;
        ok = zip_stat_index(za, zip_uint64_t(i), 0, &st) == 0;
        std::vector<uint8_t> data;
        data.reserve(size_t(st.size));
        ok = ok && readPass(za, zip_uint64_t(i), ZIP_FL_COMPRESSED, nullptr) &&
             readPass(za, zip_uint64_t(i), 0, &data) && data.size() == st.size;
        if (ok) entries[st.name] = std::move(data);
    }
    zip_discard(za);
    return ok;
}

void readOnePass(benchmark::State& state, unsigned threads) {
    const std::vector<uint8_t>& bytes = archiveBytes();
    const std::string password = engine::FileUtils::archivePassword();
    size_t count = 0;
    for (auto _ : state) {
        engine::archive::Entries entries;
        if (!engine::archive::read(bytes, archivePath(), password, entries, threads)) {
            state.SkipWithError("the archive cannot be read");
            return;
        }
        count = entries.size();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = double(count);
}

void BM_ArchiveReadOnePass(benchmark::State& state) { readOnePass(state, 0); }
BENCHMARK(BM_ArchiveReadOnePass)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_ArchiveReadOnePassOneThread(benchmark::State& state) { readOnePass(state, 1); }
BENCHMARK(BM_ArchiveReadOnePassOneThread)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_ArchiveReadTwoPass(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = archiveBytes();
    const std::string password = engine::FileUtils::archivePassword();
    size_t count = 0;
    for (auto _ : state) {
        std::map<std::string, std::vector<uint8_t>> entries;
        if (!readTwoPass(bytes, password, entries)) {
            state.SkipWithError("the archive cannot be read");
            return;
        }
        count = entries.size();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = double(count);
}
BENCHMARK(BM_ArchiveReadTwoPass)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// One-pass (one thread) against two-pass, read in turn within each
// iteration, so that the ratio holds while the machine's speed drifts: the
// figure the budget names (speedup = two-pass time / one-pass time).
void BM_ArchiveReadSpeedup(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = archiveBytes();
    const std::string password = engine::FileUtils::archivePassword();
    using Clock = std::chrono::steady_clock;
    Clock::duration one{}, two{};
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        engine::archive::Entries entries;
        const bool a = engine::archive::read(bytes, archivePath(), password, entries, 1);
        const Clock::time_point t1 = Clock::now();
        std::map<std::string, std::vector<uint8_t>> reference;
        const bool b = readTwoPass(bytes, password, reference);
        const Clock::time_point t2 = Clock::now();
        if (!a || !b) {
            state.SkipWithError("the archive cannot be read");
            return;
        }
        one += t1 - t0;
        two += t2 - t1;
    }
    state.counters["one_pass_ms"] = std::chrono::duration<double, std::milli>(one).count() / double(state.iterations());
    state.counters["two_pass_ms"] = std::chrono::duration<double, std::milli>(two).count() / double(state.iterations());
    state.counters["speedup"] = double(two.count()) / double(one.count() ? one.count() : 1);
}
BENCHMARK(BM_ArchiveReadSpeedup)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

}  // namespace
