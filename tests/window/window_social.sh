#!/usr/bin/env bash
# window_social.sh TAMRIK BACKEND [WxH]: the confirm dialogs of the social-network flows and the
# no-connection dialog in the window, with the mouse and keys. A player who won 30 levels on
# another device comes back on this one; the failed panel of a level left early offers Connect,
# which links the stand-in account and goes back to the map; the settings' Disconnect asks first
# (Cancel keeps the link), then disconnects and the map says so; the settings' Connect links
# again and the map says so; with the back end's host out of reach, the settings' Connect shows
# the no-network dialog. Every dialog is
# drawn, and with DIALOG_SHOTS set its picture is kept there. Exits 77 (skipped) without an X
# server, xdotool or sqlite3.
tamrik=$1 backend=$2 size=${3:-720x1280}
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# The dialog on show: drawn, its title as the text table has it, and its picture kept.
looked_at() {
    local dialog=$1 title=$2
    drawn
    has_text "$dialog/TopSection/Title $title\$" || fail "$dialog is titled otherwise: $(shown)"
    has_text "$dialog/TopSection/.*Coming soon" && fail "$dialog says 'Coming soon'"
    [ -n "${DIALOG_SHOTS:-}" ] && cp "$probes/probe-$n.png" "$DIALOG_SHOTS/window_${dialog}_$size.png"
    return 0
}

# Waits for DIALOG's OK button, closing the map's other popups (news the reload brings) on the way.
await_dialog() {
    local dialog=$1 deadline=$((SECONDS + $2))
    while :; do
        probe
        has_button "$dialog/TopSection/OkButton" && return 0
        [ $SECONDS -ge $deadline ] && fail "no $dialog; the last state (probe $n) was: $(cat "$state")"
        if ! has_dialog "$dialog" && has_button '(Dialog|Page)/(TopSection/)?CloseButton'; then
            click_button '(Dialog|Page)/(TopSection/)?CloseButton'
        fi
        sleep 0.8
    done
}

start_restored "$tamrik" "$backend" "$size" 0 5
settle_map

step "the failed panel's Connect"
stop=$(value avatar_stop)
# shellcheck disable=SC2086
at ${stop#* }
wait_button 'PrelevelDialog/TopSection/PlayButton' 20
press_until 'PrelevelDialog/TopSection/PlayButton' 30 is scene GamePlay
wait_until "the level in play" 60 eval 'is playing 1 && is paused 0'
xdotool key --window "$win" space
press_until 'PausedDialog/TopSection/QuitButton' 20 has_button 'QuitLevelDialog/TopSection/QuitButton'
press_until 'QuitLevelDialog/TopSection/QuitButton' 20 has_button 'LevelFailedDialog/TopSection/SocialConnect/FacebookConnectGO'
drawn
[ -n "${DIALOG_SHOTS:-}" ] && cp "$probes/probe-$n.png" "$DIALOG_SHOTS/window_LevelFailedConnect_$size.png"
press_until 'LevelFailedDialog/TopSection/SocialConnect/FacebookConnectGO' 30 is scene NewMapScene
settle_map

step "the settings' Disconnect, cancelled and then taken"
press_until 'LeftPanel/SettingsButton' 20 has_button 'SettingsDialog/TopSection/FacebookLogoutButton'
press_until 'SettingsDialog/TopSection/FacebookLogoutButton' 20 has_button 'FacebookAreYouSureDialog/TopSection/CancelButton'
looked_at FacebookAreYouSureDialog 'Disconnect\?'
press_until 'FacebookAreYouSureDialog/TopSection/CancelButton' 20 map_clear
press_until 'LeftPanel/SettingsButton' 20 has_button 'SettingsDialog/TopSection/FacebookLogoutButton'
press_until 'SettingsDialog/TopSection/FacebookLogoutButton' 20 has_button 'FacebookAreYouSureDialog/TopSection/OkButton'
press_until 'FacebookAreYouSureDialog/TopSection/OkButton' 20 eval '! has_dialog FacebookAreYouSureDialog'
await_dialog FacebookLogoutDialog 60
looked_at FacebookLogoutDialog 'Disconnected'
# The reload's news may still come after the dialog: closed as a player would.
press_until 'FacebookLogoutDialog/TopSection/OkButton' 20 eval '! has_dialog FacebookLogoutDialog'
settle_map

step "the settings' Connect"
press_until 'LeftPanel/SettingsButton' 20 has_button 'SettingsDialog/TopSection/FacebookLoginButton'
press_until 'SettingsDialog/TopSection/FacebookLoginButton' 20 eval '! has_dialog SettingsDialog'
await_dialog FacebookSuccessDialog 60
looked_at FacebookSuccessDialog 'Connected!'
# The reload's news may still come after the dialog: closed as a player would.
press_until 'FacebookSuccessDialog/TopSection/OkButton' 20 eval '! has_dialog FacebookSuccessDialog'
settle_map

step "the settings' Connect without a network"
stop_game
TAMRIK_ROOT_POINT=http://backend.invalid:9/ start_game "$tamrik" "$size" "$work/d" --lang EN
wait_for scene NewMapScene 90
settle_map
press_until 'LeftPanel/SettingsButton' 20 has_button 'SettingsDialog/TopSection/Facebook(Login|Logout)Button'
press_until 'SettingsDialog/TopSection/Facebook(Login|Logout)Button' 20 has_button 'NoConnectionDialog/TopSection/OkButton'
looked_at NoConnectionDialog 'No connection'
has_text 'NoConnectionDialog/TopSection/Message Please check your internet connection.$' || fail "the no-network dialog says: $(shown)"
press_until 'NoConnectionDialog/TopSection/OkButton' 20 map_clear

echo "window social at $size: $n probes; the failed panel's Connect, the disconnect question, the disconnected, success and no-network dialogs"
