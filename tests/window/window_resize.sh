#!/usr/bin/env bash
# window_resize.sh TAMRIK [wm|bare]: the game's window changing size and mode: F11 to full
# screen and back, and resizes from outside (xdotool windowsize), in an X server without a
# window manager ("bare") or with a minimal one ("wm", evilwm). After each change the window
# must show one picture of the game at its new size: the frame letterboxed in the middle and
# one colour around it, never a stale copy of an earlier frame. Exits 77 (skipped) without an
# X server, xdotool, xwd or python3 (a failure under CI).
set -u
tamrik=$1
mode=${2:-bare}
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
for tool in xwd python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps installs it)"
done
check=$(dirname "$0")/picture_check.py
start_x
wmpid=
if [ "$mode" = wm ]; then
    command -v evilwm >/dev/null || skip "evilwm is not installed (scripts/install-deps installs it)"
    evilwm >"$work/wm.log" 2>&1 &
    wmpid=$!
    sleep 0.5
fi
stop_wm() { [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null; }
trap 'stop_wm; cleanup' EXIT
start_game "$tamrik" 720x1280 "$work/d" --level 4 --lang EN
wait_for scene GamePlay 60
wait_until "the level in play" 60 eval 'is playing 1 && is paused 0'
# The pause stops the level, so the window's picture and the game's own stay the same.
xdotool key --window "$win" space
wait_button 'PausedDialog/TopSection/OkButton' 20
sleep 1

# picture NAME: the window's picture as the X server holds it, against the frame the game drew
# (the probe's), and the window's size as the game has it against the window system's.
picture() {
    local shot="$work/$1.xwd" geometry
    sleep 1.5
    probe
    xwd -id "$win" -silent >"$shot" || fail "xwd could not read the window"
    geometry=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
    [ "$(value window)" = "$geometry" ] ||
        fail "after $1 the game draws for a window of $(value window), but the window is $geometry"
    python3 "$check" "$shot" "$probes/probe-$n.png" || {
        [ -n "${WINDOW_KEEP:-}" ] && mkdir -p "$WINDOW_KEEP" && cp "$shot" "$probes/probe-$n.png" "$WINDOW_KEEP/"
        fail "after $1 (window $geometry) the window shows no single picture of the game"
    }
    echo "$1: window $geometry"
}

step "the window as it opened"
picture opened
step "F11: full screen"
xdotool key --window "$win" F11
picture fullscreen
is window 1500x1500 || fail "F11 did not fill the screen: the window is $(value window)"
step "F11 again: the window"
xdotool key --window "$win" F11
picture windowed
is window 720x1280 || fail "F11 again did not give the window back its size: $(value window)"
step "F11 twice more"
xdotool key --window "$win" F11
picture fullscreen-again
xdotool key --window "$win" F11
picture windowed-again
step "resized from outside: wide"
xdotool windowsize "$win" 1100 700
picture wide
step "resized from outside: tall and narrow"
xdotool windowsize "$win" 500 1200
picture narrow
[ "$(value scene)" = GamePlay ] || fail "the game left its level: $(value scene)"
echo "window resize ($mode): one picture after F11 four times and two resizes, $n probes"
