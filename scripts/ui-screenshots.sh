#!/bin/sh
# Screenshots of the windows, for a reviewer's eyes, under a virtual X
# display (Xvfb) in the standard style:
#   <tree>/screenshots/<name>.png
# where <tree> is the sanitizer test tree: $TABVANE_TEST_TREE, else
# build-test, else build. The *Screens.* tests show one window each in a
# realistic state; start.png is the program itself ($TABVANE_PROGRAM, else
# build/tabvane), started with an empty home, as its logon dialog first
# appears.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
TREE=${TABVANE_TEST_TREE:-build-test}
if [ -z "${TABVANE_TEST_TREE:-}" ] && [ ! -d "$ROOT/$TREE" ]; then
    TREE=build
fi
case "$TREE" in
    /*) TREE_DIR=$TREE ;;
    *) TREE_DIR=$ROOT/$TREE ;;
esac
SCREENS=$TREE_DIR/tests/ui/tabvane_ui_screens
PROGRAM=${TABVANE_PROGRAM:-$ROOT/build/tabvane}
for file in "$SCREENS" "$PROGRAM"; do
    if [ ! -x "$file" ]; then
        echo "ui-screenshots: $file is missing; build it first" >&2
        exit 1
    fi
done
for tool in xvfb-run xauth xwininfo import; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "ui-screenshots: $tool is missing; run scripts/install-deps.sh" >&2
        exit 1
    fi
done

OUT=$TREE_DIR/screenshots
mkdir -p "$OUT"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

export TABVANE_SCREENSHOTS="$OUT"
export TABVANE_BINARY_DIR="$TREE_DIR"
export TABVANE_SOURCE_DIR="$ROOT"
export QT_QPA_PLATFORM=xcb
export LSAN_OPTIONS="suppressions=$ROOT/tests/sanitizers/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS=detect_leaks=1
SCREEN="-screen 0 1280x800x24"

# The windows of the tests.
xvfb-run -a -s "$SCREEN" "$SCREENS" --gtest_filter='*Screens.*'

# The program as a user starts it: an empty home, the logon dialog over
# the main window. It is ended by its process id once shot.
cat >"$WORK/start.sh" <<'SCRIPT'
set -eu
mkdir -p "$WORK/home"
HOME="$WORK/home" XDG_DATA_HOME="$WORK/home/.local/share" XDG_CONFIG_HOME="$WORK/home/.config" \
    XDG_DOCUMENTS_DIR="$WORK/home/Documents" ASAN_OPTIONS=detect_leaks=0 "$PROGRAM" &
pid=$!
tries=0
until xwininfo -root -tree 2>/dev/null | grep -q '"Tabvane Logon"'; do
    tries=$((tries + 1))
    if [ "$tries" -gt 150 ] || ! kill -0 "$pid" 2>/dev/null; then
        echo "ui-screenshots: the logon dialog did not appear" >&2
        kill "$pid" 2>/dev/null || true
        exit 1
    fi
    sleep 0.2
done
sleep 1  # let it paint
import -window root "$OUT/start.png"
kill "$pid"
wait "$pid" 2>/dev/null || true
SCRIPT
WORK="$WORK" PROGRAM="$PROGRAM" OUT="$OUT" xvfb-run -a -s "$SCREEN" sh "$WORK/start.sh"

ls "$OUT"/*.png
