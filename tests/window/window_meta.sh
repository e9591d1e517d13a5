#!/usr/bin/env bash
# window_meta.sh TAMRIK BACKEND [WxH]: a player who won 30 levels on another device comes back
# on this one (the loopback back end holds the account, the data folder only its cloud record),
# and in the window, with the mouse and keys: reads the map's lives, coins and inbox panels, buys
# coins in the sandbox store, opens the daily bonus and claims its card, sees and takes the VIP
# offer, toggles music and sound and sends a support ticket. Exits 77 (skipped) without an X
# server, xdotool or sqlite3 (a failure under CI).
tamrik=$1 backend=$2 size=${3:-720x1280}
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# The restore brings the account back and the map opens on the next level; the start-up
# popups (the treasure hunt's news, the daily challenge's lesson) are closed as a player would.
start_restored "$tamrik" "$backend" "$size" 0 2
settle_map
drawn

step "the lives, coins and inbox panels"
panel=MapCanvas/SafeArea/TopPanel
# The restored account holds two lives, but the start-up can leave one: it may enter level 1
# (which takes a life) before the restore has landed. The lives come with the account's
# inventory, which may land after its progress on a busy machine: the panel is waited for.
wait_until "the restored lives (2, or 1)" 30 eval '[ "$(value lives)" = 2 ] || [ "$(value lives)" = 1 ]'
lives=$(value lives)
[ "$(text_of $panel/LivesPanel/LivesTimePanel/Heart/LivesText)" = "$lives" ] ||
    fail "the lives panel shows '$(text_of $panel/LivesPanel/LivesTimePanel/Heart/LivesText)' for $lives lives"
text_of $panel/LivesPanel/LivesTimePanel/TimeText | grep -Eq '^[0-9]{2}:[0-9]{2}$' ||
    fail "the lives panel shows '$(text_of $panel/LivesPanel/LivesTimePanel/TimeText)', not the time to the next life"
coins=$(value coins)
[ "$(text_of $panel/CoinPanel/BalanceText)" = "$coins" ] ||
    fail "the coin panel shows '$(text_of $panel/CoinPanel/BalanceText)' for $coins coins"
[ "$(value inbox)" = 0 ] || fail "the restored player's inbox holds $(value inbox)"
[ -z "$(text_of MapCanvas/SafeArea/LeftPanel/InboxButton/Badge/Count)" ] || fail "the inbox badge shows over an empty inbox"

step "buying coins in the sandbox store"
press_until "$panel/CoinPanel/AddCoinButton" 20 has_button 'StorePage/.*StoreMiniItem/Image/BuyButton'
drawn
# On a landscape screen the small rows stand below the short view's bundles: the list is dragged.
scroll_to 'StorePage/.*StoreMiniItem/Image/BuyButton'
click_button 'StorePage/.*StoreMiniItem/Image/BuyButton'
wait_button 'SandboxStore/Panel/Buy'
grep -q "^text SandboxStore/.*quenthis.coins.99" "$state" || fail "the sandbox store asks for another product: $(shown)"
press_away 'SandboxStore/Panel/Buy' 20
wait_for coins $((coins + 100))
wait_until "the store page closed and the panel counted up to $((coins + 100))" 20 \
    eval 'map_clear && [ "$(text_of $panel/CoinPanel/BalanceText)" = $((coins + 100)) ]'
grep -q '"consumed"' "$data/sandbox_purchases.jsonl" || fail "the sandbox store's order was not consumed: $(cat "$data/sandbox_purchases.jsonl")"
coins=$((coins + 100))

step "the daily bonus"
press_until 'LeftPanel/DailyBonusButton' 20 has_button 'DailyBonusPage/CardsContainer/Card4'
drawn
items=$(value items) inbox=$(value inbox)
press_until 'DailyBonusPage/CardsContainer/Card4' 20 has_button 'DailyBonusPage/ClaimButton/Claim'
# The log is written by a thread of its own: the line can land a moment after the card turns.
wait_until "the picked card's reward named in the log" 10 grep -q 'Daily Bonus Reward: [A-Za-z]' "$data/tamrik.log"
reward=$(sed -n 's/.*Daily Bonus Reward: \([A-Za-z]*\).*/\1/p' "$data/tamrik.log" | tail -1)
[ -n "$reward" ] || fail "the picked card named no reward in the log"
press_until 'DailyBonusPage/ClaimButton/Claim' 20 map_clear
case $reward in
    Coins) wait_until "the bonus coins" 20 eval '[ "$(value coins)" -gt $coins ]' ;;
    Life) wait_until "five bonus lives in the inbox" 20 is inbox $((inbox + 5)) ;;
    *)
        before=$(printf '%s\n' $items | sed -n "s/^$reward://p")
        wait_until "one more $reward" 20 eval '[ "$(value items | tr " " "\n" | sed -n "s/^$reward://p")" = $((before + 1)) ]'
        ;;
esac
has_button 'LeftPanel/DailyBonusButton' && fail "the daily bonus is still offered after its claim"
coins=$(value coins)

step "the VIP offer"
press_until 'RightPanel/WeeklyVipButton' 20 has_dialog WeeklyVipDialog
drawn
press_until 'WeeklyVipDialog/TopSection/BuyButton' 20 has_button 'SandboxStore/Panel/Buy'
grep -q "^text SandboxStore/.*quenthis.vip" "$state" || fail "the VIP offer sells another product: $(shown)"
press_away 'SandboxStore/Panel/Buy' 30
wait_button 'WeeklyVipDialog/TopSection/ClaimButton' 30
drawn
press_until 'WeeklyVipDialog/TopSection/ClaimButton' 20 is coins $((coins + 500))
wait_until "the VIP's coins on the panel" 30 eval 'map_clear && [ "$(text_of $panel/CoinPanel/BalanceText)" = $((coins + 500)) ]'

step "music and sound in the settings"
press_until 'LeftPanel/SettingsButton' 20 has_dialog SettingsDialog
[ "$(value music)$(value sound)" = 11 ] || fail "music and sound start as $(value music) and $(value sound)"
press_until 'SettingsDialog/TopSection/MuteMusicButton' 10 is music 0
[ "$(value sound)" = 1 ] || fail "turning the music off turned the sound off"
press_until 'SettingsDialog/TopSection/MuteSoundButton' 10 is sound 0
drawn
press_until 'SettingsDialog/TopSection/MuteMusicButton' 10 is music 1
[ "$(value sound)" = 0 ] || fail "turning the music on turned the sound on"

step "a support ticket"
press_until 'SettingsDialog/TopSection/SupportButton' 20 has_dialog SupportDialog
has_button 'SupportDialog/TopSection/SendButton' && fail "an empty ticket can be sent"
field_at() { grep -E "^field [^ ]*$1 " "$state" | head -1 | awk '{print $3, $4}'; }
place=$(field_at 'SupportDialog/TopSection/EmailField')
[ -n "$place" ] || fail "no e-mail field to type into: $(cat "$state")"
# shellcheck disable=SC2086
at $place
sleep 0.5
xdotool type --window "$win" --delay 40 'Player@Example.com'
place=$(grep -E "^field " "$state" | grep -v EmailField | head -1 | awk '{print $3, $4}')
[ -n "$place" ] || fail "no message field: $(cat "$state")"
# shellcheck disable=SC2086
at $place
sleep 0.5
xdotool type --window "$win" --delay 40 'My lives did not come back'
wait_button 'SupportDialog/TopSection/SendButton' 10
has_text 'SupportDialog/.* player@example.com$' || fail "the e-mail field shows: $(shown)"
drawn
# No mail server is set for this build: the ticket cannot go, and the game says that it could not
# be sent (not that there is no connection: the back end answers).
press_until 'SupportDialog/TopSection/SendButton' 30 has_dialog NoConnectionDialog
has_text 'NoConnectionDialog/.*could not be sent' || fail "the failed ticket is not told as such: $(shown)"
drawn
press_until 'NoConnectionDialog/TopSection/OkButton' 20 has_dialog SupportDialog
has_text 'SupportDialog/.* player@example.com$' || fail "the reopened ticket lost its e-mail: $(shown)"
has_text 'SupportDialog/.* My lives did not come back$' || fail "the reopened ticket lost its message: $(shown)"
press_until 'SupportDialog/TopSection/CloseButton' 20 map_clear

echo "window meta at $size: $n probes; bought 100 coins, claimed the daily bonus ($reward) and the VIP's 500 coins, toggled music and sound, and the unsent ticket was kept"
