#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "platform/files/archive_manifest.h"

// The resource archive as the asset build packs it.
namespace assetgen {

using ArchiveFiles = std::map<std::string, std::vector<uint8_t>>;

// What the manifest says of each file: its name, size and CRC-32.
std::vector<engine::ArchiveRecord> manifestRecords(const ArchiveFiles& files);

// Writes a new archive at `path`: the manifest of `listed` (archive_manifest.h)
// and every file, each deflated and AES-256 encrypted with the password.
// False with a message on the error output when anything fails.
bool writeArchive(const std::string& path, const ArchiveFiles& files, const std::vector<engine::ArchiveRecord>& listed,
                  const std::string& password);

}  // namespace assetgen
