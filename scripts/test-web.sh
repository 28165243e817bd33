#!/bin/sh
# Builds the browser build and its host archive (scripts/web.sh --zip) and
# plays it in headless Chromium (tests/web/driver.mjs, which serves it on
# the loopback itself): on a desktop window and on a phone's screen, offline,
# in two tabs, with damaged and refused saves, in a cross-site frame, with
# frame times under a throttled CPU; first, that the fonts it ships draw
# every game text as the desktop's (tests/web/check_fonts.py) and that its
# frames of the main menu and a fight are the desktop program's headless
# frames. Screenshots go to build-web/test/. Exit code 0 when all passed.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT="$ROOT/build-web"
"$ROOT/scripts/web.sh" --zip
# The desktop program whose headless frames the page's must match.
cmake --build "$OUT/host" -j "${KESTU_JOBS:-4}" --target kestufight >>"$OUT/host.log" 2>&1 ||
    { tail -n 30 "$OUT/host.log" >&2; exit 1; }
failed=0
# Debian's python, which has Debian's fonttools.
/usr/bin/python3 "$ROOT/tests/web/check_fonts.py" "$OUT" "$OUT/host/generated-assets" || failed=1

# Debian 12's Node (18) has no WebSocket of its own: the driver then takes
# Debian's node-ws; a Node that has one behind a flag gets the flag.
"$ROOT/scripts/deps.sh" node-ws
WS_FLAG=$(node --experimental-websocket -e '' 2>/dev/null && echo --experimental-websocket || true)
NODE_PATH=/usr/share/nodejs node $WS_FLAG "$ROOT/tests/web/driver.mjs" "$OUT" "$OUT/test" "$OUT/host/kestufight" ||
    failed=1
exit "$failed"
