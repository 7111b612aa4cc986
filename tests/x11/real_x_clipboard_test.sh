#!/usr/bin/env bash
# real_x_clipboard_test.sh EDITOR POLYCHAR: two editor processes on an X server of their own
# (Xvfb): the first copies its character 0 with Ctrl+Shift+C, the second shows its character 5
# (Page Down five times), pastes with Ctrl+Shift+V through the real X clipboard and saves with
# Ctrl+S. The saved file must be what `polychar copy` makes of the same images. Exits 77
# (skipped) only when Xvfb cannot start here.
set -uo pipefail
editor=$1
polychar=$2

source "$(dirname "$0")/x_server.sh"

"$polychar" make-sample "$tmp/from.smc" --seed 7 >/dev/null || fail "make-sample"
"$polychar" make-sample "$tmp/into.smc" --header >/dev/null || fail "make-sample"
cp "$tmp/into.smc" "$tmp/original.smc"

# Starts the editor on FILE (settings and recovery files of its own) and sets window to its
# window once it shows.
window=""
start_editor() {
    local file=$1 name=$2
    QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$tmp/config-$name" XDG_DATA_HOME="$tmp/data-$name" \
        "$editor" "$tmp/$file" >"$tmp/$name.log" 2>&1 &
    local pid=$!
    pids+=("$pid")
    window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" \
        --name "Brontel Polygonal Character Editor - ${file%.smc}\\.smc" | head -n 1)
    [ -n "$window" ] || fail "the editor's window did not show: $(cat "$tmp/$name.log")"
}

start_editor from.smc from
xdotool windowfocus --sync "$window" || fail "cannot focus the first window"
xdotool key ctrl+shift+c

start_editor into.smc into
xdotool windowfocus --sync "$window" || fail "cannot focus the second window"
xdotool key Next Next Next Next Next
xdotool key ctrl+shift+v
xdotool key ctrl+s

# The paste asks the first process for the clipboard, so the save comes a moment later.
for _ in $(seq 1 100); do
    cmp -s "$tmp/into.smc" "$tmp/original.smc" || break
    sleep 0.1
done
cmp -s "$tmp/into.smc" "$tmp/original.smc" &&
    fail "nothing was saved: $(cat "$tmp/into.log" "$tmp/from.log")"

"$polychar" copy "$tmp/original.smc" 0 5 -o "$tmp/expected.smc" --from "$tmp/from.smc" ||
    fail "polychar copy"
cmp "$tmp/into.smc" "$tmp/expected.smc" ||
    fail "the saved file differs from polychar copy's"
echo "a character pasted between two editors through the X clipboard is polychar copy's"
