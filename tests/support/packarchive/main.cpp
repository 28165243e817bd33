// kestu_packarchive OUT DIR [--unlisted NAME]...: packs every file under DIR
// (names starting with a dot left out) into the resource archive OUT, as the
// asset build packs its assets (password from KESTU_ARCHIVE_PASSWORD), with
// a manifest that lists them all but the --unlisted ones. For the tests that
// need an archive the asset build would not make.
#include <dirent.h>
#include <sys/stat.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include "archive_writer.h"

namespace {

bool addFolder(const std::string& root, const std::string& sub, assetgen::ArchiveFiles& files) {
    DIR* d = ::opendir((root + "/" + sub).c_str());
    if (!d) return false;
    bool ok = true;
    while (struct dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.empty() || name[0] == '.') continue;
        const std::string rel = sub.empty() ? name : sub + "/" + name;
        struct stat st;
        if (::stat((root + "/" + rel).c_str(), &st) != 0) ok = false;
        else if (S_ISDIR(st.st_mode)) ok = addFolder(root, rel, files) && ok;
        else {
            std::ifstream in(root + "/" + rel, std::ios::binary);
            files[rel].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            ok = ok && !in.bad();
        }
    }
    ::closedir(d);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: kestu_packarchive OUT DIR [--unlisted NAME]...\n");
        return 2;
    }
    std::set<std::string> unlisted;
    for (int i = 3; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) != "--unlisted") return 2;
        unlisted.insert(argv[i + 1]);
    }
    const char* password = std::getenv("KESTU_ARCHIVE_PASSWORD");
    assetgen::ArchiveFiles files;
    if (!password || !addFolder(argv[2], "", files)) {
        std::fprintf(stderr, "kestu_packarchive: cannot read %s (or no KESTU_ARCHIVE_PASSWORD)\n", argv[2]);
        return 1;
    }
    std::vector<engine::ArchiveRecord> listed = assetgen::manifestRecords(files);
    listed.erase(std::remove_if(listed.begin(), listed.end(),
                                [&](const engine::ArchiveRecord& r) { return unlisted.count(r.name) != 0; }),
                 listed.end());
    return assetgen::writeArchive(argv[1], files, listed, password) ? 0 : 1;
}
