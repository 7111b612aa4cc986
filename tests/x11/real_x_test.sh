#!/usr/bin/env bash
# real_x_test.sh EDITOR POLYCHAR: starts the real editor on an X server of its own (Xvfb) with a
# synthetic image, drives it with real X input (a vertex drag, an arrow-key nudge, Ctrl+S) and
# compares the saved file with what `polychar edit` makes of the same steps. Exits 77 (skipped)
# only when Xvfb cannot start here.
set -uo pipefail
editor=$1
polychar=$2

source "$(dirname "$0")/x_server.sh"

"$polychar" make-sample "$tmp/original.smc" >/dev/null || fail "make-sample"
cp "$tmp/original.smc" "$tmp/edit.smc"

# The last vertex of character 0: its marker lies above every other one.
last=$("$polychar" dump "$tmp/original.smc" | grep -o '"points": \[\[[^"]*\]\]' | head -n 1 |
    grep -o '\[-\?[0-9]*, -\?[0-9]*\]' | tail -n 1 | tr -d '[],')
count=$("$polychar" dump "$tmp/original.smc" | grep -o '"points": \[\[[^"]*\]\]' | head -n 1 |
    grep -o '\[-\?[0-9]*, -\?[0-9]*\]' | wc -l)
read -r vx vy <<<"$last"
[ -n "$vx" ] && [ -n "$vy" ] || fail "no vertex in character 0"
vertex=$((count - 1))
# The view's top-left is (24, 29) in the window; a marker's corner is at its vertex + 128.
mx=$((24 + vx + 128 + 2))
my=$((29 + vy + 128 + 2))

# Settings of its own, never the user's.
QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$tmp/config" "$editor" "$tmp/edit.smc" \
    >"$tmp/editor.log" 2>&1 &
pids+=($!)
editor_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$editor_pid" \
    --name 'Brontel Polygonal Character Editor - edit\.smc' | head -n 1)
[ -n "$window" ] || fail "the editor's window did not show: $(cat "$tmp/editor.log")"
xdotool windowfocus --sync "$window" || fail "cannot focus the window"

# The vertex drag: pressed at (2, 2) of its marker, released 10 right and 7 down of there.
xdotool mousemove --window "$window" --sync "$mx" "$my"
xdotool mousedown 1
xdotool mousemove_relative --sync 10 7
xdotool mouseup 1
# The nudge: the marker is held again and Right moves its vertex by one.
xdotool mousemove --window "$window" --sync $((mx + 10)) $((my + 7))
xdotool mousedown 1
xdotool key Right
xdotool mouseup 1
xdotool key ctrl+s

for _ in $(seq 1 100); do
    cmp -s "$tmp/edit.smc" "$tmp/original.smc" || break
    sleep 0.1
done
cmp -s "$tmp/edit.smc" "$tmp/original.smc" && fail "nothing was saved: $(cat "$tmp/editor.log")"

printf 'move-vertex %d 12 9\nmove-vertex %d 1 0\n' "$vertex" "$vertex" >"$tmp/steps.txt"
"$polychar" edit "$tmp/original.smc" -o "$tmp/expected.smc" "$tmp/steps.txt" ||
    fail "polychar edit"
cmp "$tmp/edit.smc" "$tmp/expected.smc" || fail "the saved file differs from the editing session's"
echo "the editor on X saved the same bytes as polychar edit"
