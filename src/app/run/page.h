#pragma once

// The game's side of the page it runs in (app/web/pre.js); outside a browser
// these do nothing. The page's side asks through the functions page.cpp
// exports: kestu_page_fullscreen(on) when the browser entered or left the
// full screen (the setting follows it), kestu_page_fullscreen_setting() (1,
// 0, or -1 when never set), kestu_page_language() (the code of the menus'
// language: "EN", "SC", "JP").

// The run's frame loop is set up: its first frame comes next.
void tellPageStarted();

// The run is over with exit code `code`: before its first frame (the page
// shows why, from the error lines logged) or after its last.
void tellPageStopped(int code, bool beforeStart);
