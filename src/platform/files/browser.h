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

// Tells the page that a damaged file was moved aside to `kept` (the page says
// so to the player, once a visit).
void reportKeptAside(const std::string& kept);

// Whether the page has the player away: its tab hidden, or a phone held
// upright behind the page's "turn your phone" screen. The page sets it
// (kestu_page_away); false outside a browser.
bool pageAway();

// Pixels of the page's drawing buffer per inch of its screen, as the page
// estimates it for a touch screen; 0 when unknown (a mouse's screen, or no
// browser).
float pagePixelsPerInch();

// Rumbles the page's gamepads that have motors (the Gamepad API's
// vibration), low and high 0 to 1, for `ms` milliseconds.
void rumbleInBrowser(float low, float high, int ms);

}  // namespace engine
