#!/usr/bin/env bash
# window_play.sh TAMRIK [WxH]: plays the game in a real window, in an X server of its own, as a
# player would with the mouse and keys, and checks the game's own picture and state after each
# step. Exits 77 (reported as skipped) when no X server or xdotool is installed.
set -u
tamrik=$1
size=${2:-720x1280}
width=${size%x*} height=${size#*x}
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps installs it)"; exit 77; }
done
work=$(mktemp -d)
xpid= gpid=
cleanup() {
    [ -n "$gpid" ] && kill "$gpid" 2>/dev/null && wait "$gpid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/game.log" ] && tail -20 "$work/game.log" >&2
    exit 1
}

# An X server on a free display, larger than the window so it opens at its full size.
exec 8>"$work/display"
Xvfb -displayfd 8 -screen 0 1500x1500x24 -nolisten tcp >"$work/x.log" 2>&1 &
xpid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "SKIP: the X server did not start: $(cat "$work/x.log")"; exit 77; }
export DISPLAY=":$(head -1 "$work/display")"

# The window needs the X server, whatever video driver the caller chose for other tests.
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$tamrik" --size "$size" --data-dir "$work/d" --probe "$work/p" >"$work/game.log" 2>&1 &
gpid=$!
win=
for _ in $(seq 200); do
    win=$(xdotool search --onlyvisible --name '^Tamrik$' 2>/dev/null | head -1)
    [ -n "$win" ] && break
    kill -0 "$gpid" 2>/dev/null || fail "the game exited before its window showed"
    sleep 0.1
done
[ -n "$win" ] || fail "no game window showed"

n=0
state=
# probe: F12 to the window, then the state file the game writes for it.
probe() {
    n=$((n + 1))
    xdotool key --window "$win" F12
    for _ in $(seq 300); do [ -f "$work/p/probe-$n.txt" ] && break; sleep 0.1; done
    [ -f "$work/p/probe-$n.txt" ] || fail "the game wrote no state for probe $n"
    state="$work/p/probe-$n.txt"
    grep -qx 'screenshot=1' "$state" || fail "probe $n: the game saved no screenshot"
    [ "$(head -c 8 "$work/p/probe-$n.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
        fail "probe $n: the screenshot is no PNG"
}
value() { sed -n "s/^$1=//p" "$state" | head -1; }
# wait_for KEY VALUE [SECONDS]: probes until the state shows KEY=VALUE.
wait_for() {
    local deadline=$((SECONDS + ${3:-20}))
    while :; do
        probe
        [ "$(value "$1")" = "$2" ] && return 0
        [ $SECONDS -ge $deadline ] && fail "waited for $1=$2; the last state was: $(cat "$state")"
        sleep 0.3
    done
}
# at X Y BUTTON: a click of the mouse button at a place in the game's resolution.
at() { xdotool mousemove --window "$win" $(($1 * winw / logw)) $(($2 * winh / logh)) click "$3"; }
# click_button PATTERN: a left click on the centre of the first pressable button whose path matches.
click_button() {
    local place
    place=$(grep -E "^button [^ ]*$1 " "$state" | head -1 | awk '{print $3, $4}')
    [ -n "$place" ] || fail "no button /$1/ to press; the state was: $(cat "$state")"
    # shellcheck disable=SC2086
    at $place 1
}
# A picture that is more than one colour: the game drew something.
drawn() {
    [ "$(stat -c %s "$work/p/probe-$n.png")" -gt 20000 ] || fail "probe $n: the picture is nearly empty"
}

# The game opens, leaves its loading screen and shows its first level behind the level's dialog.
wait_for scene GamePlay 60
# The window is as large as asked; the game may draw at a lower resolution of its own inside
# it, and the state's places are in that resolution: clicks are scaled to the window.
read -r winw winh <<<"$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')"
[ "${winw}x${winh}" = "$size" ] || fail "the window is ${winw}x${winh}, not $size"
logical=$(value size)
logw=${logical%x*} logh=${logical#*x}
[ $((logw * height)) = $((logh * width)) ] || fail "the game draws at $logical, not in the window's shape"
drawn

# Play: the level's start dialog is pressed until its first tutorial page shows (a new
# player's first level teaches aiming); its OK is pressed, and the level runs.
deadline=$((SECONDS + 40))
while :; do
    probe
    [ "$(value tutorial)" != 0 ] && break
    [ $SECONDS -ge $deadline ] && fail "no tutorial page showed on the first level; the last state was: $(cat "$state")"
    if grep -Eq '^button [^ ]*(PlayButton|StartButton) ' "$state"; then click_button '(PlayButton|StartButton)'; fi
    sleep 0.5
done
drawn
[ "$(value paused)" = 1 ] || fail "the level runs on under its tutorial page"
deadline=$((SECONDS + 20))
while :; do
    grep -Eq '^button [^ ]*ConfirmButton ' "$state" && click_button 'ConfirmButton'
    sleep 0.5
    probe
    [ "$(value playing)" = 1 ] && [ "$(value tutorial)" = 0 ] && [ "$(value paused)" = 0 ] && break
    [ $SECONDS -ge $deadline ] && fail "the level did not run after its tutorial page; the last state was: $(cat "$state")"
done
# The tutorial's shooter rests for a moment after its own shot.
sleep 1.2

# Three shots with the mouse: each press and release on the field fires the current ball.
read -r sx sy <<<"$(value shooter)"
[ -n "${sx:-}" ] || fail "no shooter place in the state"
shots=$(value shots)
# Above the shooter, a quarter of the window's height up: inside the field in either orientation.
up=$((logh * 27 / 100)) side=$((logw / 5))
# Each click fires one ball once the shooter holds the next (it reloads after each shot).
for dx in -$side 0 $side; do
    want=$(($(value shots) + 1))
    # A click that comes while the shooter still reloads fires nothing, as for a player:
    # the click is repeated, three times at most.
    for try in 1 2 3; do
        at $((sx + dx)) $((sy - up)) 1
        deadline=$((SECONDS + 5))
        while :; do
            sleep 0.4
            probe
            [ "$(value shots)" -ge "$want" ] && break 2
            [ $SECONDS -ge $deadline ] && break
        done
    done
    [ "$(value shots)" -ge "$want" ] || fail "three clicks on the field fired no ball; the state was: $(cat "$state")"
    sleep 0.6
done
[ "$(value shots)" = $((shots + 3)) ] || fail "three clicks fired $(( $(value shots) - shots )) balls"
drawn

# A right click swaps the current and the next ball.
current=$(value current) next=$(value next)
[ "$current" != -1 ] && [ "$next" != -1 ] || fail "the shooter holds no balls: $(cat "$state")"
at "$sx" $((sy - up)) 3
sleep 1
probe
if [ "$current" != "$next" ]; then
    [ "$(value current)" = "$next" ] && [ "$(value next)" = "$current" ] ||
        fail "the right click did not swap $current and $next: now $(value current) and $(value next)"
fi
[ "$(value shots)" -ge $((shots + 3)) ] || fail "the right click changed the shots"

# The header's pause button opens the pause dialog over the stopped level.
click_button 'HUD/TopBar/SettingsButton'
deadline=$((SECONDS + 15))
while :; do
    sleep 0.5
    probe
    [ "$(value paused)" = 1 ] && grep -q '^dialog ' "$state" && break
    [ $SECONDS -ge $deadline ] && fail "the pause button opened no pause dialog: $(cat "$state")"
done
drawn
paused_with=$(grep '^dialog ' "$state" | head -1)
shots=$(value shots)

# Escape goes to the open dialog as its cancel: the dialog closes and the level plays on.
xdotool key --window "$win" Escape
deadline=$((SECONDS + 15))
while :; do
    sleep 0.5
    probe
    [ "$(value paused)" = 0 ] && ! grep -q '^dialog ' "$state" && break
    [ $SECONDS -ge $deadline ] && fail "Escape did not close the pause dialog: $(cat "$state")"
done
[ "$(value scene)" = GamePlay ] || fail "Escape left the level: $(value scene)"
[ "$(value shots)" = "$shots" ] || fail "Escape fired a ball"
drawn

# wait_button PATTERN [SECONDS]: probes until a pressable button whose path matches shows.
wait_button() {
    local deadline=$((SECONDS + ${2:-20}))
    while :; do
        probe
        grep -Eq "^button [^ ]*$1 " "$state" && return 0
        [ $SECONDS -ge $deadline ] && fail "no button /$1/ showed; the last state was: $(cat "$state")"
        sleep 0.4
    done
}
# press_until PATTERN KEY VALUE [SECONDS]: presses the button whose path matches, whenever it
# shows, until the state shows KEY=VALUE (a press during the dialog's pop is not taken).
press_until() {
    local deadline=$((SECONDS + ${4:-20}))
    while :; do
        probe
        [ "$(value "$2")" = "$3" ] && return 0
        [ $SECONDS -ge $deadline ] && fail "pressing /$1/ did not bring $2=$3; the last state was: $(cat "$state")"
        grep -Eq "^button [^ ]*$1 " "$state" && click_button "$1"
        sleep 0.5
    done
}
# has KEY VALUE-PATTERN: the state shows a line "KEY VALUE...".
has() { grep -Eq "^$1 ${2:-}" "$state"; }
# Pause, Exit and the confirmation leave the level through its failed dialog, whose menu
# button goes back to the map.
click_button 'HUD/TopBar/SettingsButton'
deadline=$((SECONDS + 20))
while :; do
    sleep 0.5
    probe
    has dialog QuitLevelDialog && break
    [ $SECONDS -ge $deadline ] && fail "Exit in the pause dialog asked nothing: $(cat "$state")"
    grep -Eq '^button [^ ]*PausedDialog/TopSection/QuitButton ' "$state" && click_button 'PausedDialog/TopSection/QuitButton'
done
drawn
press_until 'QuitLevelDialog/TopSection/QuitButton' level_end LevelFailed 20
press_until 'LevelFailedDialog/TopSection/MenuButton' scene NewMapScene 40
# A tap on the avatar's stop opens the level's pre-level dialog; closed, and the same tap
# opens it again; its Play opens the level.
for opening in 1 2; do
    deadline=$((SECONDS + 30))
    while :; do
        probe
        has dialog PrelevelDialog && grep -Eq '^button [^ ]*PrelevelDialog/TopSection/CloseButton ' "$state" && break
        [ $SECONDS -ge $deadline ] && fail "tapping the avatar's stop opened no pre-level dialog: $(cat "$state")"
        if ! has dialog && [ -n "$(value avatar_stop)" ]; then
            read -r _ stopx stopy <<<"$(value avatar_stop)"
            at "$stopx" "$stopy" 1
        fi
        sleep 0.8
    done
    drawn
    [ $opening = 2 ] && break
    deadline=$((SECONDS + 20))
    while :; do
        grep -Eq '^button [^ ]*PrelevelDialog/TopSection/CloseButton ' "$state" && click_button 'PrelevelDialog/TopSection/CloseButton'
        sleep 0.8
        probe
        has dialog || break
        [ $SECONDS -ge $deadline ] && fail "the pre-level dialog's Close did not close it: $(cat "$state")"
    done
done
press_until 'PrelevelDialog/TopSection/PlayButton' scene GamePlay 30
wait_for level 1 10
echo "window play at $size: $n probes, $shots balls shot, paused with ${paused_with#dialog }, resumed with Escape, left through the failed dialog, and played again from the map's pre-level dialog, opened twice"
