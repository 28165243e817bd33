#!/bin/sh
# Builds the browser build (scripts/web.sh) and plays it in headless
# Chromium (tests/web/driver.mjs): the built-in player to a win of level 1,
# a reload that keeps the save, the main menu and a touch on its start
# button; first, that the fonts it ships draw every game text as the
# desktop's (tests/web/check_fonts.py) and that its frames of the main menu
# and a fight are the desktop program's headless frames. Screenshots go to build-web/test/.
# Exit code 0 when all passed.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT="$ROOT/build-web"
"$ROOT/scripts/web.sh"
# The desktop program whose headless frames the page's must match.
cmake --build "$OUT/host" -j "${KESTU_JOBS:-4}" --target kestufight >>"$OUT/host.log" 2>&1 ||
    { tail -n 30 "$OUT/host.log" >&2; exit 1; }
failed=0
# Debian's python, which has Debian's fonttools.
/usr/bin/python3 "$ROOT/tests/web/check_fonts.py" "$OUT" "$OUT/host/generated-assets" || failed=1

# A free port on the loopback, served only there.
PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$OUT" "$PORT" >"$OUT/http.log" 2>&1 &
SERVER=$!
trap 'kill "$SERVER" 2>/dev/null || true' EXIT INT TERM
# Up once it answers; a server that died, or is not up in a minute, stops the run.
i=0
until python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$PORT/kestufight.html')" \
    2>/dev/null; do
    kill -0 "$SERVER" 2>/dev/null && [ "$i" -lt 600 ] ||
        { echo "test-web.sh: the web server did not start (log: $OUT/http.log)" >&2; exit 1; }
    i=$((i + 1))
    sleep 0.1
done
# Debian 12's Node (18) has no WebSocket of its own: the driver then takes
# Debian's node-ws; a Node that has one behind a flag gets the flag.
"$ROOT/scripts/deps.sh" node-ws
WS_FLAG=$(node --experimental-websocket -e '' 2>/dev/null && echo --experimental-websocket || true)
NODE_PATH=/usr/share/nodejs node $WS_FLAG "$ROOT/tests/web/driver.mjs" "http://127.0.0.1:$PORT/kestufight.html" "$OUT/test" \
    "$OUT/host/kestufight" ||
    failed=1
exit "$failed"
