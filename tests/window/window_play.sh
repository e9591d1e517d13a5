#!/usr/bin/env bash
# window_play.sh TAMRIK [WxH]: plays the game in a real window, in an X server of its own, as a
# player would with the mouse and keys, and checks the game's own picture and state after each
# step. Exits 77 (reported as skipped) when no X server or xdotool is installed (a failure under
# CI).
set -u
tamrik=$1
size=${2:-720x1280}
width=${size%x*} height=${size#*x}
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
start_x
# The game opens on its own data folder; the state's places are in the game's own resolution,
# which may be lower than the window's: clicks are scaled to the window.
start_game "$tamrik" "$size" "$work/d"

# The game opens, leaves its loading screen and shows its first level behind the level's dialog.
wait_for scene GamePlay 60
[ $((logw * height)) = $((logh * width)) ] || fail "the game draws at ${logw}x${logh}, not in the window's shape"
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
press_until 'QuitLevelDialog/TopSection/QuitButton' 20 is level_end LevelFailed
press_until 'LevelFailedDialog/TopSection/MenuButton' 40 is scene NewMapScene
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
press_until 'PrelevelDialog/TopSection/PlayButton' 30 is scene GamePlay
wait_for level 1 10
echo "window play at $size: $n probes, $shots balls shot, paused with ${paused_with#dialog }, resumed with Escape, left through the failed dialog, and played again from the map's pre-level dialog, opened twice"
