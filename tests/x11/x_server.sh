# Sourced by the X tests: a temporary folder, cleanup of the processes they start, skip and
# fail, and an Xvfb server of their own with DISPLAY set to it. Exits 77 (skipped) only when
# Xvfb cannot start here.
# shellcheck shell=bash
tmp=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null
    done
    rm -rf "$tmp"
}
trap cleanup EXIT

skip() {
    echo "SKIP: $*"
    exit 77
}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

command -v Xvfb >/dev/null || skip "Xvfb cannot start: it is not installed (package xvfb)"
command -v xdotool >/dev/null || fail "xdotool is not installed (package xdotool)"

# -displayfd: Xvfb picks a free display and writes its number once it accepts clients.
mkfifo "$tmp/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/displayfd" 2>"$tmp/xvfb.log" &
pids+=($!)
display=""
read -r -t 30 display <"$tmp/displayfd"
[ -n "$display" ] || skip "Xvfb cannot start: $(tail -n 3 "$tmp/xvfb.log" | tr '\n' ' ')"
export DISPLAY=":$display"
