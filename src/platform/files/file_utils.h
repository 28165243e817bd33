#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// Resolves resource names against search paths under the data root and the
// password-protected resource archive, and knows the writable directory.
class FileUtils {
public:
    static FileUtils& instance();

    // The folder that holds the search paths (default: the current folder).
    void setDataRoot(const std::string& dir);
    const std::string& dataRoot() const { return dataRoot_; }
    void addSearchPath(const std::string& path);
    void setPopupNotify(bool on) { popupNotify_ = on; }

    // The resource archive's password: KESTU_ARCHIVE_PASSWORD from the
    // environment when set and not empty, else the build setting.
    static std::string archivePassword();

    // Far above the archive the asset build makes (about 6 MiB).
    static constexpr size_t kMaxArchiveBytes = size_t(256) << 20;
    // Reads the archive found on the search paths into memory, opens it with
    // the password and checks it as a whole (archive_reader.h): its
    // directory must match its authenticated manifest, and every entry is
    // authenticated and checked against its size and CRC. Later lookups see
    // its entries. False with a logged reason, and nothing added, when the
    // archive is missing, not a file, empty, damaged (the failing entries are
    // named), holds no files or an unencrypted entry, the password is wrong,
    // or it is larger than kMaxArchiveBytes (refused before it is read).
    bool addResourceArchive(const std::string& name, const std::string& password);
    size_t archiveEntryCount() const { return archive_.size(); }
    // Names of the archive's entries, in name order.
    std::vector<std::string> archiveNames() const;

    // Once an archive is open it is the only source of resources: a loose
    // file beside it is not read, unless loose files are put over the archive
    // (a developer's option), when a loose file wins over an entry of its
    // name. Without an archive, names resolve on the search paths. Absolute
    // paths are always read from disk.
    void setLooseOverArchive(bool on) { looseOverArchive_ = on; }
    bool looseOverArchive() const { return looseOverArchive_; }
    bool isFileExist(const std::string& name) const;
    // The path of a loose file, or the name itself for an archive entry.
    std::string fullPathForFilename(const std::string& name) const;
    // Whole-file read; false when the name resolves to nothing.
    bool getData(const std::string& name, std::vector<uint8_t>& out) const;

    // The save folder (ending with '/'): the one set, else the XDG default
    // (save_folder.h), created when missing. Empty when there is no home.
    const std::string& writablePath() const;
    // Creates the folder (and its parents, mode 0700) when it is missing.
    bool setWritablePath(const std::string& dir);

    // Forgets search paths, archive, writable directory and loose-file option (tests).
    void reset();

private:
    FileUtils() = default;
    std::vector<std::string> candidatePaths(const std::string& name) const;
    // A regular file of that name on the search paths, whatever the policy.
    std::string dataPath(const std::string& name) const;
    // The loose file that a name resolves to under the policy above, if any.
    std::string loosePath(const std::string& name) const;
    // Where name resolves to something that is not a regular file, if anywhere.
    std::string nonRegularPath(const std::string& name) const;

    std::string dataRoot_ = ".";
    std::vector<std::string> searchPaths_;
    std::map<std::string, std::vector<uint8_t>> archive_;
    mutable std::string writable_;
    bool popupNotify_ = true;
    bool looseOverArchive_ = false;
};

}  // namespace engine
