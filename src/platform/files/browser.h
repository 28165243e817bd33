#pragma once
#include <string>

namespace engine {

// What the game needs from the page when it runs in a browser; on a desktop
// these do nothing and say so.

// Opens an http(s) address in a new tab; false outside a browser or when the
// page refuses (a blocked pop-up).
bool openInBrowser(const std::string& url);

// Writes the save folder's files through to the browser's storage
// (IndexedDB). Called after every file the game replaces; the page runs one
// write at a time and queues one more when asked meanwhile.
void persistSavedFiles();

}  // namespace engine
