#!/usr/bin/env bash
# window_fps.sh TAMRIK [LEVEL] [SECONDS] [WxH]: plays a level in a real window, in an X server
# of its own, drawn by SDL's software renderer, with nobody touching it, and prints the frame
# rate the window kept in the level (the game's own "tamrik: window" line) and the run's peak
# memory. SDL_RENDER_DRIVER= (empty) leaves the renderer to the game (an accelerated one when
# there is one). Needs Xvfb (scripts/install-deps installs it).
set -u
tamrik=${1:?usage: window_fps.sh TAMRIK [LEVEL] [SECONDS] [WxH]}
level=${2:-1433}
seconds=${3:-20}
size=${4:-720x1280}
command -v Xvfb >/dev/null || { echo "window_fps.sh: Xvfb is not installed" >&2; exit 77; }
work=$(mktemp -d)
xpid=
cleanup() {
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# An X server on a free display, larger than the window so it opens at its full size (one
# window pixel to one screen pixel: no scaling on the way to the screen).
exec 8>"$work/display"
Xvfb -displayfd 8 -screen 0 1500x1500x24 -nolisten tcp >"$work/x.log" 2>&1 &
xpid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "window_fps.sh: the X server did not start: $(cat "$work/x.log")" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"

env -u SDL_VIDEODRIVER SDL_RENDER_DRIVER=${SDL_RENDER_DRIVER-software} SDL_AUDIODRIVER=dummy \
    /usr/bin/time -f 'window_fps.sh: peak memory %M KB, %e s wall, %U s user' \
    "$tamrik" --size "$size" --level "$level" --seconds "$seconds" --data-dir "$work/d" >"$work/game.log" 2>"$work/err.log"
rc=$?
grep -h '^tamrik: window\|^window_fps.sh:' "$work/game.log" "$work/err.log"
if [ $rc -ne 0 ] || ! grep -q '^tamrik: window' "$work/game.log"; then
    echo "window_fps.sh: the game exited with $rc" >&2
    tail -20 "$work/err.log" >&2
    exit 1
fi
