#!/usr/bin/env bash
# window_nickname.sh TAMRIK BACKEND [WxH]: a restored player without a nickname meets the star
# tournament, whose standings ask for a name in a popup that cannot be cancelled. In the
# window, with the keys and the mouse: Escape neither empties the proposed name nor leaves the
# player stuck (the popup says how to go on), a name too short says so, and OK on the proposal
# takes it (the back end keeps it). Exits 77 (skipped) without an X server, xdotool or sqlite3.
tamrik=$1 backend=$2 size=${3:-720x1280}
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_x
start_backend "$backend"
# A star tournament of three days, open from level 1.
sqlite3 "$work/backend.db" "INSERT OR REPLACE INTO timed_events VALUES (40, 4, strftime('%s','now') + 259200, 1, 10000, 15, '', 1)" ||
    fail "the tournament could not be set up on the back end"
prepare_player "$tamrik" "$work/d" 30 0 5
start_game "$tamrik" "$size" "$work/d" --lang EN
step "the restored player's map"
wait_for scene NewMapScene 90
# The first status the game asks for offers the tournament (open, in a group); the player is in
# the group from the next start on, when the game asks again with that group. The test comes
# back once the open tournament is stored, as a player does the next day.
step "the tournament is offered, and the player comes back"
tournament_offered() {
    [ -n "$(sqlite3 "$work/d/Tolm3DataBase.db" \
        "SELECT pvalue FROM simple_properties WHERE pkey LIKE 'StarTournament%' AND pvalue LIKE '40:1:%'" 2>/dev/null)" ]
}
wait_until "the open tournament stored" 60 tournament_offered
stop_game
start_game "$tamrik" "$size" "$work/d" --lang EN
wait_for scene NewMapScene 90

# The tournament's standings, then the name popup: the start-up's other popups are closed on
# the way, and the tournament's button is pressed once the map is clear.
step "the tournament asks for a name"
deadline=$((SECONDS + 90))
while :; do
    probe
    has_dialog TournamentNameDialog && has_button 'TournamentNameDialog/TopSection/SendButton' && break
    [ $SECONDS -ge $deadline ] && fail "no name popup came; the last state was: $(cat "$state")"
    if is challenge_tutorial 1; then
        # shellcheck disable=SC2086
        at $(value challenge_button)
    elif has_button 'TournamentListingDialog/.*CloseButton'; then
        click_button 'TournamentListingDialog/.*CloseButton'
    elif has_dialog && has_button '(Dialog|Page)/[^ ]*(CloseButton|CancelButton)'; then
        click_button '(Dialog|Page)/[^ ]*(CloseButton|CancelButton)'
    elif map_clear && has_button 'TournamentButton'; then
        click_button 'TournamentButton'
    fi
    sleep 0.8
done
drawn
field='TournamentNameDialog/TopSection/NameField/Text'
proposal=$(text_of "$field")
[ -n "$proposal" ] || fail "the popup proposes no name: $(shown)"
has_button 'TournamentNameDialog/TopSection/CancelButton' && fail "the popup without cancel shows a cancel button"

step "Escape keeps the proposal and says how to go on"
xdotool key --window "$win" Escape
sleep 0.8
probe
has_dialog TournamentNameDialog || fail "Escape closed the popup that cannot be cancelled"
[ "$(text_of "$field")" = "$proposal" ] || fail "Escape changed the proposed name '$proposal' to '$(text_of "$field")'"
has_button 'TournamentNameDialog/TopSection/SendButton' || fail "Escape greyed out OK: $(cat "$state")"
has_text 'TournamentNameDialog/TopSection/HintText .+' || fail "Escape left the player no word on how to go on: $(shown)"

step "a name too short says so"
place=$(grep -E '^field [^ ]*TournamentNameDialog/TopSection/NameField ' "$state" | head -1 | awk '{print $3, $4}')
[ -n "$place" ] || fail "no name field to type into: $(cat "$state")"
# shellcheck disable=SC2086
at $place
sleep 0.3
for _ in $(seq 20); do xdotool key --window "$win" BackSpace; done
xdotool type --window "$win" "Zo"
sleep 0.8
probe
[ "$(text_of "$field")" = Zo ] || fail "the typed name shows as '$(text_of "$field")'"
has_button 'TournamentNameDialog/TopSection/SendButton' && fail "OK takes a name of two characters"
has_text 'TournamentNameDialog/TopSection/HintText .*3' || fail "the short name says nothing about its length: $(shown)"
# Escape goes back to the name the edit began with.
xdotool key --window "$win" Escape
sleep 0.8
probe
[ "$(text_of "$field")" = "$proposal" ] || fail "Escape in the edit gave '$(text_of "$field")', not the proposal '$proposal'"

step "OK on the proposal takes it"
press_until 'TournamentNameDialog/TopSection/SendButton' 20 eval '! has_dialog TournamentNameDialog'
user=$(sqlite3 "$work/backend.db" "SELECT user_id FROM accounts ORDER BY user_id LIMIT 1")
wait_until "the back end keeps the name" 20 eval \
    '[ "$(sqlite3 "$work/backend.db" "SELECT nickname FROM accounts WHERE user_id = $user")" = "$proposal" ]'
echo "window nickname at $size: '$proposal' kept after Escape, a short name refused with its reason, $n probes"
