#!/usr/bin/env bash
# window_tour.sh TAMRIK BACKEND [WxH] [SHOTS]: the whole game as a player meets it, in the
# window with the mouse and keys, against the loopback back end with one timed event of each
# kind: a new player's first start and level 1 with its lesson, the rewind offer, the lost and
# won panels, level 2 and its lesson, the map and a new player's pre-level dialog; then a
# player 40 levels in: the map with every side and event button, each of their dialogs and
# pages, the wheel stopped with the advert stand-in, the pre-level dialog, the pause dialog,
# and the leaderboard online and offline. Escape is pressed on every dialog: it closes it, or,
# on the pages that keep the back key, leaves it up. A picture of each step goes to SHOTS
# (named by step). Exits 77 (skipped) without an X server, xdotool or sqlite3.
tamrik=$1 backend=$2 size=${3:-720x1280} shots=${4:-}
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

escape() { xdotool key --window "$win" Escape; }
# The top of the scene's dialogs: nothing shows over the map.
nothing_open() { ! has_dialog '' && ! has_text '(StorePage|DailyBonusPage|ChestClaimPage)/'; }

start_x
# One event of each kind the back end sends: crown rush, special offer, star tournament,
# treasure hunt (the daily challenge and the wheel the game makes itself).
cat >"$work/events.json" <<'EOF'
[{"id": 11, "type": 1, "duration": 604800},
 {"id": 12, "type": 2, "duration": 43200},
 {"id": 13, "type": 4, "duration": 259200},
 {"id": 14, "type": 5, "duration": 86400}]
EOF
start_backend "$backend" --events "$work/events.json"

# ---- A new player ---------------------------------------------------------------------------
step "a new player's first start: level 1"
start_game "$tamrik" "$size" "$work/new" --lang EN
wait_for scene GamePlay 90
drawn
keep first-start
deadline=$((SECONDS + 40))
while :; do
    probe
    [ "$(value tutorial)" != 0 ] && break
    [ $SECONDS -ge $deadline ] && fail "no lesson showed on the first level; the last state was: $(cat "$state")"
    has_button '(PlayButton|StartButton)' && click_button '(PlayButton|StartButton)'
    sleep 0.5
done
drawn
keep level1-lesson
# The lesson's OK stands clear of the shooter.
read -r sx sy <<<"$(value shooter)"
place=$(grep -E '^button [^ ]*ConfirmButton ' "$state" | head -1 | awk '{print $3, $4}')
read -r ox oy <<<"$place"
[ -n "${oy:-}" ] || fail "the lesson shows no OK: $(cat "$state")"
[ $((oy - sy)) -gt $((logh / 12)) ] || fail "the lesson's OK at $ox,$oy stands on the shooter at $sx,$sy"
shots0=$(value shots)
click_button 'ConfirmButton'
# The OK shoots the lesson's one ball (a loaded machine may take a while to draw the shot),
# and the same tap fires no second one.
wait_until "the lesson's OK to fire its ball" 20 eval '[ "$(value shots)" != "$shots0" ]'
sleep 1.5
probe
[ "$(value shots)" = $((shots0 + 1)) ] || fail "the lesson's OK fired $(( $(value shots) - shots0 )) balls"

step "the rewind offer"
wait_until "the rewind offer (a ball in the hole)" 240 has_dialog OutOfMovesDialog
sleep 1
probe
drawn
keep rewind-offer
text_of 'OutOfMovesDialog/TopSection/TitleText' | grep -q 'hole' ||
    fail "the rewind offer's title does not say what happened: $(text_of 'OutOfMovesDialog/TopSection/TitleText')"
# Escape gives up, as the offer's give-up button does.
escape
wait_until "the lost panel after giving up" 120 has_dialog LevelFailedDialog
sleep 1
probe
drawn
keep lost-panel
has_button 'LevelFailedDialog/TopSection/SocialConnect/FacebookConnectGO' || fail "the lost panel offers no Connect"

# pass_level LEVEL NAME: plays on past the level's lessons and its goal banner until the level runs,
# passes it with F9 (the probe's key) and keeps the won panel's picture, then presses Continue.
pass_level() {
    local level=$1 name=$2 deadline=$((SECONDS + 60))
    while :; do
        probe
        grep -Eq '^button [^ ]*ConfirmButton ' "$state" && click_button 'ConfirmButton'
        has_button '(PlayButton|StartButton)' && click_button '(PlayButton|StartButton)'
        is level "$level" && is playing 1 && is paused 0 && [ "$(value tutorial)" = 0 ] && break
        [ $SECONDS -ge $deadline ] && fail "level $level did not run; the last state was: $(cat "$state")"
        sleep 0.6
    done
    # F9 is taken only while the level runs unpaused: a lesson that opens between the last
    # probe and the key holds the level, and the key is lost. The lesson is confirmed and the
    # key pressed once more.
    local again=0
    deadline=$((SECONDS + 60))
    xdotool key --window "$win" F9
    while :; do
        sleep 0.6
        probe
        has_button 'LevelCompletedDialog/TopSection/ContinueButton' && break
        [ $SECONDS -ge $deadline ] && fail "waited for the won panel of level $level; the last state (probe $n) was: $(cat "$state")"
        if grep -Eq '^button [^ ]*ConfirmButton ' "$state"; then
            click_button 'ConfirmButton'
            again=1
        elif [ $again = 1 ] && is playing 1 && is paused 0 && [ "$(value tutorial)" = 0 ]; then
            xdotool key --window "$win" F9
            again=0
        fi
    done
    sleep 2
    probe
    drawn
    keep "$name"
    press_away 'LevelCompletedDialog/TopSection/ContinueButton' 30
}

step "a won level"
press_until 'LevelFailedDialog/TopSection/RetryButton' 30 eval '! has_dialog LevelFailedDialog && is scene GamePlay'
pass_level 1 won-panel

# A new player's first win goes straight on to level 2, with its own lesson.
step "level 2, straight on from level 1"
wait_until "level 2" 60 eval 'is scene GamePlay && is level 2'
wait_until "level 2's lesson" 60 eval '[ "$(value tutorial)" != 0 ]'
sleep 1
probe
drawn
keep level2-lesson
pass_level 2 won-panel-level2

step "the map and a new player's pre-level dialog"
wait_for scene NewMapScene 60
# The star chest's first lesson (the stars of two won levels are in it) and the events' news
# come first; once they are closed the avatar walks on to level 3, whose pre-level dialog opens.
deadline=$((SECONDS + 120)) lesson=0
while :; do
    probe
    has_dialog PrelevelDialog && break
    [ $SECONDS -ge $deadline ] && fail "no pre-level dialog of level 3 opened; the last state was: $(cat "$state")"
    if has_button 'StarChestButton/FirstTutorialGO/Close'; then
        if [ $lesson = 0 ]; then
            sleep 1
            probe
            keep star-chest-lesson
            lesson=1
        fi
        click_button 'StarChestButton/FirstTutorialGO/Close'
    elif has_dialog ''; then
        # The map's news for the running events (the crown rush's information): Escape closes it.
        escape
    fi
    sleep 0.8
done
sleep 1
probe
drawn
keep prelevel-new-player
has_text 'PrelevelDialog/TopSection/.*/UnlockLevel Level [0-9]+' || fail "the locked start boosters do not say when they open: $(shown)"
escape
wait_until "Escape closed the pre-level dialog" 20 nothing_open
keep map-new-player
stop_game

# ---- A player 40 levels in ------------------------------------------------------------------
step "a player 40 levels in"
# A back end of its own, whose one account is the one the player restores.
kill "$bpid" 2>/dev/null && wait "$bpid" 2>/dev/null
rm -f "$work/backend.db"
start_backend "$backend" --events "$work/events.json"
prepare_player "$tamrik" "$work/d" 40 0 2
# The advert unit ids left unset, as they are by default: the stand-in's placeholder plays.
rm -f "$work/d/config/settings.json"
start_game "$tamrik" "$size" "$work/d" --lang EN
wait_for scene NewMapScene 90
wait_until "the restored progress (the avatar on level 41)" 40 eval '[ "$(value avatar_stop | cut -d" " -f1)" = 41 ]'
# The start-up's popups are closed as a player would.
deadline=$((SECONDS + 90)) clear=0
while [ $clear -lt 3 ]; do
    probe
    if nothing_open && ! is challenge_tutorial 1; then
        clear=$((clear + 1))
    else
        clear=0
        [ $SECONDS -ge $deadline ] && fail "the map's start-up popups did not go; the last state was: $(cat "$state")"
        if is challenge_tutorial 1; then
            keep challenge-lesson
            escape  # the lesson keeps the back key: nothing happens
            sleep 0.5
            probe
            is challenge_tutorial 1 || fail "Escape took the daily challenge's lesson away"
            # shellcheck disable=SC2086
            at $(value challenge_button)
        elif has_button '(Dialog|Page)/(TopSection/|TopArea/)?CloseButton'; then
            click_button '(Dialog|Page)/(TopSection/|TopArea/)?CloseButton'
        elif has_dialog ''; then
            escape
        fi
    fi
    sleep 0.8
done
drawn
keep map-level40
# Every side button stands on the screen, where a player can press it.
grep -E '^button MapCanvas/SafeArea/(Left|Right)Panel/' "$state" | while read -r _ path x y; do
    [ "$x" -gt 0 ] && [ "$x" -lt "$logw" ] && [ "$y" -gt 0 ] && [ "$y" -lt "$logh" ] ||
        fail "the side button $path stands at $x,$y, off the ${logw}x$logh screen"
done || exit 1

# visit NAME BUTTON SHOWS BACK [CLOSE]: presses the map's BUTTON (a pattern) until SHOWS (a
# pattern of the dialog or page that opens) is up, keeps its picture, presses Escape and checks
# that it closed (BACK "closes") or that it stayed ("keeps"), then closes it with CLOSE.
visit() {
    local name=$1 button=$2 shows=$3 back=$4 close=${5:-}
    step "$name"
    if ! has_button "$button"; then
        echo "  ($name: no button /$button/ on the map)"
        return 0
    fi
    press_until "$button" 30 eval "has_dialog '$shows' || has_button '$shows/.*'"
    sleep 1.5
    probe
    drawn
    keep "$name"
    escape
    sleep 1.5
    probe
    if [ "$back" = closes ]; then
        has_dialog "$shows" && fail "Escape left $name open"
    else
        has_dialog "$shows" || has_button "$shows/.*" || fail "Escape closed $name, which keeps the back key"
        press_until "$close" 30 eval "! has_button '$shows/.*'"
    fi
    wait_until "the map clear after $name" 60 nothing_open
}

visit settings 'LeftPanel/SettingsButton' SettingsDialog closes
visit inbox 'LeftPanel/InboxButton' InboxDialog closes
visit coin-store 'TopPanel/CoinPanel/AddCoinButton' StorePage keeps 'StorePage/TopArea/CloseButton'
visit daily-bonus 'LeftPanel/DailyBonusButton' DailyBonusPage keeps 'DailyBonusPage/CloseButton'
visit vip 'WeeklyVipButton' WeeklyVipDialog closes
visit special-offer 'SpecialPackageButton' SpecialPackageDialog closes
visit crown-rush 'CrownButton' CrownInfoDialog closes
visit treasure-hunt 'TreasureButton' TreasureChestDetailDialog closes
visit tournament 'TournamentButton' Tournament closes
visit daily-challenge 'DailyChallengeButton.*Button' DailyChallengeDialog closes
visit leaderboard 'LeaderboardButton' LeaderboardDialog closes

step "the fortune wheel, stopped with the advert stand-in"
if has_button 'WheelButton'; then
    press_until 'WheelButton' 30 has_button 'FortuneWheelDialog/TopSection/StopWheelButton'
    drawn
    keep wheel
    press_until 'FortuneWheelDialog/TopSection/StopWheelButton' 40 has_button 'FortuneWheelDialog/TopSection/ClaimShareButton'
    probe
    keep wheel-stopped
    press_until 'FortuneWheelDialog/TopSection/ClaimShareButton' 30 nothing_open
else
    echo "  (no wheel on the map)"
fi

step "the pre-level dialog of level 41"
wait_until "the map clear" 30 nothing_open
# shellcheck disable=SC2046
at $(value avatar_stop | cut -d" " -f2-)
wait_until "the pre-level dialog of level 41" 30 has_dialog PrelevelDialog
sleep 1
probe
drawn
keep prelevel-level41

step "the pause dialog"
press_until 'PrelevelDialog/TopSection/PlayButton' 30 is scene GamePlay
wait_until "level 41 under way" 60 eval 'is playing 1 && is paused 0'
press_until 'HUD/.*SettingsButton' 20 has_dialog PausedDialog
sleep 1
probe
drawn
keep pause
has_text 'PausedDialog/TopSection/MusicButton/State (On|Off)' || fail "the pause dialog's music switch shows no state: $(shown)"
escape
wait_until "Escape closed the pause dialog" 20 eval '! has_dialog PausedDialog && is paused 0'

step "the leaderboard offline"
stop_game
kill "$bpid" 2>/dev/null && wait "$bpid" 2>/dev/null
bpid=
start_game "$tamrik" "$size" "$work/d" --lang EN
wait_for scene NewMapScene 90
deadline=$((SECONDS + 60))
while ! nothing_open || is challenge_tutorial 1; do
    [ $SECONDS -ge $deadline ] && fail "the map's popups did not go offline; the last state was: $(cat "$state")"
    if has_button '(Dialog|Page)/(TopSection/|TopArea/)?CloseButton'; then click_button '(Dialog|Page)/(TopSection/|TopArea/)?CloseButton'
    elif has_dialog ''; then escape; fi
    sleep 0.8
    probe
done
visit leaderboard-offline 'LeaderboardButton' LeaderboardDialog closes

echo "window tour at $size: $n probes, $taken pictures${shots:+ in $shots}"
