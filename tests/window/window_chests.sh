#!/usr/bin/env bash
# window_chests.sh TAMRIK BACKEND [WxH]: a player who won 30 levels on another device, with a
# full star chest and two lives, comes back on this one, and in the window, with the mouse:
# takes the daily challenge's first lesson, opens the star chest and claims its cards, takes
# the chest's lives from the inbox (only as many as the free life slots), spins the fortune
# wheel and claims its prize, sees the crown rush's and the treasure hunt's progress, and plays
# the daily challenge from its dialog. Exits 77 (skipped) without an X server, xdotool or sqlite3
# (a failure under CI).
tamrik=$1 backend=$2 size=${3:-720x1280}
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_restored "$tamrik" "$backend" "$size" 20 2

# The treasure hunt and the back end's events tell their news in popups at the start, and the
# daily challenge's first lesson dims the map until its button is tapped: the tap opens the
# challenge's dialog.
step "the start-up popups and the daily challenge's lesson"
deadline=$((SECONDS + 60))
saw_lesson=0 saw_treasure=0
while :; do
    probe
    if is challenge_tutorial 1; then
        saw_lesson=1
        drawn
        # shellcheck disable=SC2086
        at $(value challenge_button)
    elif has_dialog DailyChallengeDialog; then
        break
    elif has_dialog TreasureChestDetailDialog && has_button 'TreasureChestDetailDialog/TopSection/CloseButton'; then
        saw_treasure=1
        click_button 'TreasureChestDetailDialog/TopSection/CloseButton'
    elif has_dialog && has_button '(Dialog|Page)/[^ ]*(CloseButton|CancelButton)'; then
        # The news of the back end's events (the crown rush, the tournament) comes first.
        click_button '(Dialog|Page)/[^ ]*(CloseButton|CancelButton)'
    fi
    [ $SECONDS -ge $deadline ] && fail "the daily challenge's lesson led to no dialog (lesson seen: $saw_lesson); the last state was: $(cat "$state")"
    sleep 0.8
done
[ $saw_lesson = 1 ] || fail "the daily challenge's dialog opened without its first lesson"
has_text 'DailyChallengeDialog/.* 0/[0-9]+$' || fail "the challenge's dialog shows no progress: $(shown)"
has_button 'DailyChallengeDialog/TopSection/ActionButton' || fail "the challenge's dialog has no Play"
drawn
# Closed after its lesson, the challenge leads on to the next level's dialog, which is closed too.
press_until 'DailyChallengeDialog/TopSection/CloseButton' 20 eval '! has_dialog DailyChallengeDialog'
wait_until "the pre-level dialog after the lesson" 20 has_dialog PrelevelDialog
press_until 'PrelevelDialog/TopSection/CloseButton' 20 map_clear

step "the star chest"
[ "$(value chest_stars)" = 20 ] || fail "the restored star chest holds $(value chest_stars) stars, not 20"
coins=$(value coins)
press_until 'LeftPanel/StarChestButton' 20 has_button 'StarChestClaimPage/.*/OpenButton'
drawn
# Open grants the chest's rewards (five lives go to the inbox) before a card moves.
press_until 'StarChestClaimPage/.*/OpenButton' 20 is chest_stars 0
[ "$(value inbox)" = 5 ] || fail "the opened star chest put $(value inbox) lives in the inbox, not 5"
wait_button 'StarChestClaimPage/.*/ClaimButton' 30
drawn
has_text 'StarChestClaimPage/.* Lives$' || fail "no card shows the chest's lives: $(shown)"
press_until 'StarChestClaimPage/.*/ClaimButton' 20 map_clear
[ "$(value coins)" -gt "$coins" ] || fail "the chest's coins were not granted: $coins before, $(value coins) after"
wait_until "the chest's button back at 0/20" 20 has_text 'StarChestButton/.* 0/20$'

step "the chest's lives from the inbox"
wait_until "the inbox badge at 5" 20 eval '[ "$(text_of MapCanvas/SafeArea/LeftPanel/InboxButton/Badge/Count)" = 5 ]'
press_until 'LeftPanel/InboxButton' 20 has_dialog InboxDialog
wait_button 'InboxDialog/.*4_messageRow' 10
drawn
# The restored account holds two lives, but the start-up can leave fewer: only as many of the
# five as there are free slots are taken, and the rest stay.
# The restored lives come with the inventory, which may land after the progress on a busy
# machine: they are waited for.
wait_until "the restored lives (1 to 4)" 30 eval '[ "$(value lives)" -ge 1 ] && [ "$(value lives)" -le 4 ]'
held=$(value lives)
[ "$held" -ge 1 ] && [ "$held" -le 4 ] || fail "the player holds $held lives before the inbox, not 1 to 4"
left=$held  # five in the inbox, 5 - held of them fill the free slots
press_until 'InboxDialog/TopSection/AcceptButton' 20 is lives 5
wait_until "$left lives left in the inbox after $((5 - held)) went into the free slots" 10 is inbox $left
wait_until "the panels after the inbox: 5 lives, Full, and a badge of $left" 30 eval 'map_clear &&
    [ "$(text_of MapCanvas/SafeArea/TopPanel/LivesPanel/LivesTimePanel/Heart/LivesText)" = 5 ] &&
    [ "$(text_of MapCanvas/SafeArea/TopPanel/LivesPanel/LivesTimePanel/TimeText)" = Full ] &&
    [ "$(text_of MapCanvas/SafeArea/LeftPanel/InboxButton/Badge/Count)" = '"$left"' ]'

step "the fortune wheel"
press_until 'RightPanel/WheelButtonHolder/WheelButton' 20 has_button 'FortuneWheelDialog/TopSection/StopWheelButton'
drawn
owned="$(value coins) $(value items) $(value inbox)"
# The stop plays an advert's placeholder; the wheel slows down, lands, and offers its prize.
press_until 'FortuneWheelDialog/TopSection/StopWheelButton' 30 has_button 'FortuneWheelDialog/TopSection/ClaimShareButton'
has_text 'FortuneWheelDialog/.* You won!$' || fail "the landed wheel does not say what was won: $(shown)"
drawn
press_until 'FortuneWheelDialog/TopSection/ClaimShareButton' 20 map_clear
wait_until "the wheel's prize granted" 10 eval '[ "$(value coins) $(value items) $(value inbox)" != "$owned" ]'

step "the crown rush"
press_until 'RightPanel/CrownButtonHolder/CrownButton' 20 has_dialog CrownInfoDialog
drawn
for step_text in 'x1' 'x2' 'x3' 'Start Bomb' 'Start Rocket' '[0-9]+ days'; do
    has_text "CrownInfoDialog/.* $step_text\$" || fail "the crown rush shows no '$step_text': $(shown)"
done
press_until 'CrownInfoDialog/TopSection/CloseButton' 20 map_clear

step "the treasure hunt"
press_until 'RightPanel/TreasureButtonHolder/TreasureButton' 20 has_dialog TreasureChestDetailDialog
has_text 'TreasureChestDetailDialog/.* 0/10$' || fail "the treasure hunt shows no progress: $(shown)"
has_text 'TreasureChestDetailDialog/.*level 41' || fail "the treasure hunt does not say where its chest waits: $(shown)"
drawn
press_until 'TreasureChestDetailDialog/TopSection/CloseButton' 20 map_clear

step "playing the daily challenge"
press_until 'RightPanel/DailyChallengeButton/Root/Button' 20 has_button 'DailyChallengeDialog/TopSection/ActionButton'
press_until 'DailyChallengeDialog/TopSection/ActionButton' 20 has_button 'PrelevelDialog/TopSection/PlayButton'
press_until 'PrelevelDialog/TopSection/PlayButton' 30 is scene GamePlay
wait_for level 31 20
wait_until "the level's start" 30 eval '[ -n "$(value shooter)" ]'
drawn
# The level runs, and stays: the restore at the start does not send the player back to the map.
wait_until "level 31 under way" 30 eval 'is playing 1 || ! is scene GamePlay'
is scene GamePlay || fail "the player was sent back to the map from the level: scene $(value scene)"
sleep 2
probe
is scene GamePlay || fail "the player was sent back to the map from the running level: scene $(value scene)"

echo "window chests at $size: $n probes; the challenge's lesson (treasure news seen: $saw_treasure), the star chest, $((5 - held)) of 5 lives from the inbox, the wheel, the crown rush and treasure hunt, and level 31 from the challenge"
