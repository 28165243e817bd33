#pragma once
#include <string>

// A fresh folder under /tmp, unique to this process (ctest runs the tests of
// one program in parallel processes), removed with everything in it when the
// object goes.
class TempDir {
public:
    explicit TempDir(const char* prefix = "kestu");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
