#!/usr/bin/env bash
# window_pileup.sh TAMRIK [WxH]: the level's dialogs in a real window, driven as an impatient
# player drives them: Space, and clicks where the pause dialog's Exit and the question's Quit
# stand, again and again, then Retry on the failed dialog clicked again and again. After each
# round the game's state must show no dialog twice and no pause or question over the failed
# dialog. Exits 77 (skipped) without an X server or xdotool.
set -u
tamrik=$1
size=${2:-720x1280}
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
start_x
start_game "$tamrik" "$size" "$work/d" --level 4 --lang EN

# No dialog is open twice, and nothing of the level's play stands over its end.
sound_pile() {
    local twice
    twice=$(grep '^dialog ' "$state" | sort | uniq -d)
    [ -z "$twice" ] || fail "open twice: $twice; the state was: $(cat "$state")"
    if has_dialog LevelFailedDialog && has_dialog '(PausedDialog|QuitLevelDialog)'; then
        fail "a level dialog over the failed dialog: $(grep '^dialog ' "$state" | tr '\n' ' ')"
    fi
}
place_of() { grep -E "^button [^ ]*$1 " "$state" | head -1 | awk '{print $3, $4}'; }

step "the level plays"
wait_for scene GamePlay 60
wait_until "the level in play" 60 eval 'is playing 1 && is paused 0'

step "the places of Exit and Quit"
xdotool key --window "$win" space
wait_button 'PausedDialog/TopSection/QuitButton' 20
exit_at=$(place_of 'PausedDialog/TopSection/QuitButton')
# shellcheck disable=SC2086
at $exit_at
wait_button 'QuitLevelDialog/TopSection/QuitButton' 20
quit_at=$(place_of 'QuitLevelDialog/TopSection/QuitButton')
sound_pile

step "Space, Exit and Quit, again and again"
for round in 1 2 3 4 5; do
    xdotool key --window "$win" space
    sleep 0.25
    # shellcheck disable=SC2086
    at $exit_at
    sleep 0.25
    xdotool key --window "$win" space
    # shellcheck disable=SC2086
    at $quit_at
    sleep 0.25
    probe
    sound_pile
    echo "round $round: $(grep '^dialog ' "$state" | tr '\n' ' ')"
done
wait_until "the failed dialog" 20 has_button 'LevelFailedDialog/TopSection/RetryButton'
sound_pile

step "Retry, again and again"
retry_at=$(place_of 'LevelFailedDialog/TopSection/RetryButton')
for round in 1 2 3 4; do
    # shellcheck disable=SC2086
    at $retry_at
    sleep 0.15
    xdotool key --window "$win" space
    sleep 0.15
    probe
    sound_pile
done
wait_until "the level's pre-level dialog" 20 has_button 'PrelevelDialog/TopSection/PlayButton'
for round in 1 2 3; do
    xdotool key --window "$win" space
    sleep 0.4
    probe
    sound_pile
done
[ "$(grep -c '^dialog PrelevelDialog$' "$state")" = 1 ] || fail "not one pre-level dialog: $(grep '^dialog ' "$state")"
press_until 'PrelevelDialog/TopSection/PlayButton' 30 eval 'is playing 1 && is paused 0'
sound_pile
echo "window pile-up at $size: $n probes, no dialog twice and nothing over the failed dialog"
