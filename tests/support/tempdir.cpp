/*
 * Makes the folder with mkdtemp and removes it recursively; an empty path_ means that making it
 * failed.
 */
#include "tempdir.h"
#include <stdlib.h>
#include <filesystem>
#include <system_error>

TempDir::TempDir(const char* prefix) {
    std::string tmpl = std::string("/tmp/") + prefix + "-XXXXXX";
    if (mkdtemp(tmpl.data())) path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}
