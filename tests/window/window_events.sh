#!/usr/bin/env bash
# window_events.sh TAMRIK BACKEND [WxH] [SHOTS]: the loopback back end runs one timed event of
# every kind the game knows (crown rush, special package, star tournament, treasure hunt, daily
# challenge, fortune wheel). A player who won 30 levels on another device comes back on this
# one and, in the window with the mouse: meets each event's announcement once (closed, none
# comes back, not even at the next start; the special package has none of its own: its popup
# opens from its button), finds each event's button on the map, buys the back end's special
# package (coins, boosters and unlimited lives; it is not offered again at the next start, and
# its unlimited lives last through a star chest and a restart), and opens an inbox holding a
# row of each origin: the star chest's lives and the wheel's (won here), and a friend's life,
# the daily bonus's and the treasure hunt's (written into the game's inbox table as those
# features write them: reaching them by play takes far longer than a test may).
# Pictures of each step go to SHOTS when given. Exits 77 (skipped) without an X server, xdotool
# or sqlite3 (a failure under CI).
tamrik=$1 backend=$2 size=${3:-720x1280} shots=${4:-}
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"


start_x
# The wheel's prizes are all a life, so that its spin puts one in the inbox.
prize() { printf '{\\"Id\\":%d,\\"Type\\":13,\\"InventoryItemType\\":13,\\"Amount\\":1,\\"Weight\\":10}\n' "$1"; }
prizes=$(for i in 1 2 3 4 5 6 7 8; do prize $i; done | paste -sd,)
cat >"$work/events.json" <<EOT
[{"id": 21, "type": 1, "duration": 604800},
 {"id": 22, "type": 2, "duration": 43200},
 {"id": 23, "type": 4, "duration": 259200, "data": "{\"rewards\":[{\"id\":1,\"amount\":500,\"rank\":1}]}"},
 {"id": 24, "type": 5, "duration": 86400},
 {"id": 25, "type": 7, "duration": 86400},
 {"id": 26, "type": 8, "duration": 86400, "data": "[$prizes]"}]
EOT
start_backend "$backend" --events "$work/events.json"
prepare_player "$tamrik" "$work/d" 30 20 2
start_game "$tamrik" "$size" "$work/d" --lang EN
step "the restored player's map"
wait_for scene NewMapScene 90

# Every popup that opens is counted once per opening (a dialog on show that was not on show
# at the last look) and closed as a player would; the daily challenge's lesson is taken.
step "the events' announcements"
declare -A opened=()
before=' '
deadline=$((SECONDS + 75)) clear=0
while [ $clear -lt 6 ]; do
    probe
    now=" $(sed -n 's/^dialog //p' "$state" | tr '\n' ' ')"
    for d in $now; do
        case "$before" in *" $d "*) ;; *) opened[$d]=$((${opened[$d]:-0} + 1)); keep "$d" ;; esac
    done
    before=$now
    if map_clear; then
        clear=$((clear + 1))
    else
        clear=0
        [ $SECONDS -ge $deadline ] && fail "the map's popups did not go; seen: $(for d in "${!opened[@]}"; do printf '%s:%s ' "$d" "${opened[$d]}"; done); the last state was: $(cat "$state")"
        if is challenge_tutorial 1; then
            # shellcheck disable=SC2086
            at $(value challenge_button)
        elif has_button '(Dialog|Page)/(TopSection/)?CloseButton'; then
            click_button '(Dialog|Page)/(TopSection/)?CloseButton'
        fi
    fi
    sleep 0.8
done
seen=$(for d in "${!opened[@]}"; do printf '%s:%s ' "$d" "${opened[$d]}"; done)
echo "  opened: $seen"
announced='CrownInfoDialog TournamentInfoDialog TreasureChestDetailDialog FortuneWheelDialog DailyChallengeDialog'
for d in $announced; do
    [ "${opened[$d]:-0}" = 1 ] || fail "$d opened ${opened[$d]:-0} times, not once (opened: $seen)"
done
keep map
# Nothing comes back: the map stays clear a while longer.
for _ in 1 2 3 4 5; do
    sleep 1
    probe
    map_clear || fail "a popup came back after the announcements: $(sed -n 's/^dialog //p' "$state")"
done

step "each event's button on the map"
for b in 'CrownButtonHolder/CrownButton' 'SpecialPackageButton' 'TournamentButtonHolder/TournamentButton' \
    'TreasureButtonHolder/TreasureButton' 'WheelButtonHolder/WheelButton' 'DailyChallengeButton/Root/Button'; do
    has_button "MapCanvas/SafeArea/[A-Za-z]*Panel/$b" || fail "no button /$b/ on the map: $(grep '^button' "$state")"
done

step "the back end's special package"
coins=$(value coins) items=$(value items)
press_until 'RightPanel/SpecialPackageButton' 20 has_button 'SpecialPackageDialog/.*BuyButton'
sleep 0.6
probe
keep special-package
drawn
press_until 'SpecialPackageDialog/.*BuyButton' 20 has_button 'SandboxStore/Panel/Buy'
grep -q "^text SandboxStore/.*quenthis.package" "$state" || fail "the package sells another product: $(shown)"
keep sandbox-store
press_away 'SandboxStore/Panel/Buy' 20
wait_until "the package's popup closed after the purchase" 30 map_clear
wait_until "the package's coins" 20 eval '[ "$(value coins)" -gt '"$coins"' ]'
[ "$(value items)" != "$items" ] || fail "the package's boosters were not granted: $items"
for kind in StartRocket StartBomb ZorbelBall ZorbelFire ZorbelTwister; do
    was=$(printf '%s\n' "$items" | tr ' ' '\n' | sed -n "s/^$kind://p")
    is_now=$(value items | tr ' ' '\n' | sed -n "s/^$kind://p")
    [ "${is_now:-0}" -gt "${was:-0}" ] || fail "$kind went from ${was:-0} to ${is_now:-0} with the package"
done
has_button 'RightPanel/SpecialPackageButton' && fail "the bought package's button is still on the map"
keep map-after-package

step "the star chest's lives"
press_until 'LeftPanel/StarChestButton' 20 has_button 'StarChestClaimPage/.*/OpenButton'
press_until 'StarChestClaimPage/.*/OpenButton' 20 is chest_stars 0
wait_button 'StarChestClaimPage/.*/ClaimButton' 30
press_until 'StarChestClaimPage/.*/ClaimButton' 20 map_clear

step "the wheel's life"
inbox=$(value inbox)
press_until 'RightPanel/WheelButtonHolder/WheelButton' 20 has_button 'FortuneWheelDialog/TopSection/StopWheelButton'
press_until 'FortuneWheelDialog/TopSection/StopWheelButton' 30 has_button 'FortuneWheelDialog/TopSection/ClaimShareButton'
press_until 'FortuneWheelDialog/TopSection/ClaimShareButton' 20 map_clear
wait_until "the wheel's life in the inbox" 20 eval '[ "$(value inbox)" -gt '"$inbox"' ]'

step "the inbox with a row of each origin"
# A friend who sent a life (known to the social network by a numeric id: its picture is asked
# for), one without a picture, and a life each of the daily bonus and the treasure hunt, as
# those write them: the origin is the from id, the type 1 for the daily bonus's.
sqlite3 -cmd '.timeout 5000' "$work/d/Tolm3DataBase.db" "INSERT INTO InboxEntries (\"from\", messageId, fromId, type) VALUES
    ('10000001', 'friend-1', 0, 0), ('Ada', 'friend-2', 0, 0),
    ('Daily Bonus', 'daily-1', 1, 1), ('Treasure', 'treasure-1', 3, 0);" ||
    fail "the inbox rows could not be written"
press_until 'LeftPanel/InboxButton' 20 has_dialog InboxDialog
wait_button 'InboxDialog/.*messageRow' 10
sleep 1
probe
keep inbox
drawn
for title in 'Star Chest' 'Fortune Wheel' 'Daily Bonus' 'Treasure Hunt' 'sent you a life'; do
    has_text "InboxDialog/.*$title" || fail "the inbox shows no row of '$title': $(shown)"
done
press_until 'InboxDialog/TopSection/CloseButton' 20 map_clear

# The player was told of every event: the next start announces none of them again.
step "the next start"
stop_game
start_game "$tamrik" "$size" "$work/d" --lang EN
wait_for scene NewMapScene 60
for _ in $(seq 12); do
    probe
    for d in $announced; do
        has_dialog "$d" && fail "$d was announced again at the next start"
    done
    sleep 0.8
done
keep next-start
# What was bought stays bought: the package is not on offer again, and its unlimited lives run on
# (the lives panel counts them down, where it would say Full).
has_button 'RightPanel/SpecialPackageButton' && fail "the bought package is on offer again at the next start"
unlimited='MapCanvas/SafeArea/TopPanel/LivesPanel/UnlimitedLivesTimePanel/UnlimitedLivesTimeText'
text_of "$unlimited" | grep -Eq '^[0-9]+:[0-9]{2}:[0-9]{2}$' ||
    fail "the package's unlimited lives are gone: the lives panel says $(text_of 'MapCanvas/SafeArea/TopPanel/LivesPanel/LivesTimePanel/TimeText')"
echo "window events at $size: announced once each: $seen; the package bought; the inbox's rows of every origin"
