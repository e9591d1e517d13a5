# shellcheck shell=bash
# lib.sh: sourced by the window tests. It starts an X server of the
# test's own, the loopback back end and the game in a window, and gives the steps to read the
# game's state (F12 writes it through --probe) and to press what a player presses. Every wait
# has a deadline; a failed step says what it waited for and shows the game's log tail.
set -u
# skip REASON: the test cannot run here. Reported as skipped (exit 77) on a developer's machine;
# under CI (CI set, as CI sets it) a window test that cannot run is a failure, so that CI never
# passes without having played the game in its window.
skip() {
    case "${CI:-}" in
        '' | 0 | false | no) echo "SKIP: $1"; exit 77 ;;
        *) echo "FAIL: $1 (CI=$CI: a window test must run under CI)" >&2; exit 1 ;;
    esac
}
for tool in Xvfb xdotool sqlite3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps installs it)"
done
work=$(mktemp -d)
xpid='' gpid='' bpid=''
step_name="start"
stop_game() {
    if [ -n "$gpid" ]; then
        kill "$gpid" 2>/dev/null && wait "$gpid" 2>/dev/null
        gpid=
    fi
}
cleanup() {
    stop_game
    [ -n "$bpid" ] && kill "$bpid" 2>/dev/null && wait "$bpid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
    [ -n "${WINDOW_KEEP:-}" ] && cp -r "$work" "$WINDOW_KEEP" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL [$step_name]: $*" >&2
    if [ -n "${data:-}" ] && [ -f "$data/tamrik.log" ]; then
        echo "--- the game's log, last lines:" >&2
        tail -25 "$data/tamrik.log" >&2
    fi
    [ -f "$work/game.out" ] && tail -5 "$work/game.out" >&2
    exit 1
}
step() {
    step_name=$1
    echo "step: $1"
}

# An X server on a free display, larger than the window so it opens at its full size.
start_x() {
    exec 8>"$work/display"
    Xvfb -displayfd 8 -screen 0 1500x1500x24 -nolisten tcp >"$work/x.log" 2>&1 &
    xpid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        kill -0 "$xpid" 2>/dev/null || break  # the server ended without a display
        sleep 0.1
    done
    [ -s "$work/display" ] || skip "the X server did not start: $(cat "$work/x.log")"
    DISPLAY=":$(head -1 "$work/display")"
    export DISPLAY
}

# start_backend BACKEND [ARGS]: the loopback back end on a free port; sets root.
start_backend() {
    backend_args=("$@")
    local backend=$1
    shift
    "$backend" --port 0 --db "$work/backend.db" "$@" >"$work/backend.log" 2>&1 &
    bpid=$!
    root=
    for _ in $(seq 100); do
        root=$(sed -n 's/^tamrik-backend listening on \(http[^ ]*\).*/\1/p' "$work/backend.log")
        [ -n "$root" ] && break
        kill -0 "$bpid" 2>/dev/null || fail "the back end did not start: $(cat "$work/backend.log")"
        sleep 0.1
    done
    [ -n "$root" ] || fail "the back end printed no address"
    export TAMRIK_ROOT_POINT=$root
}

# prepare_player TAMRIK DIR LEVELS STARS LIVES: a player who won LEVELS levels (three stars
# each) on another device, with STARS stars in the star chest and LIVES lives, comes back on
# this one. A short headless run makes the account and its cloud record; the back end's record
# of the account gets the progress; DIR holds the cloud record, so the windowed game restores
# the account on its first launch. The adverts' placeholders play (their unit ids are set).
prepare_player() {
    local tamrik=$1 dir=$2 levels=$3 stars=$4 lives=$5
    local user='' inventory='' runs=0
    # The headless run is over in a fraction of a second of wall time: on a loaded machine it
    # can end before the back end has answered its login or taken its inventory. The player
    # starts the game again on that folder, as one would, until the account its cloud record
    # names holds an inventory on the back end.
    while :; do
        runs=$((runs + 1))
        env -u SDL_VIDEODRIVER "$tamrik" --headless --seconds 5 --data-dir "$work/first" >"$work/first.out" 2>&1 ||
            fail "the first headless run failed: $(tail -3 "$work/first.out")"
        user=$(sed -n 's/.*"CloudUser": *":\([0-9][0-9]*\):.*/\1/p' "$work/first/cloud_store.json" 2>/dev/null)
        [ -n "$user" ] && inventory=$(sqlite3 "$work/backend.db" "SELECT hex(inventory) FROM accounts WHERE user_id = $user")
        [ -n "$inventory" ] && break
        [ $runs -ge 5 ] && fail "after $runs headless runs the back end holds no inventory of the cloud record's account '$user'"
    done
    # The back end started again on its database: a batch of the ended run it was still
    # answering can no longer write over the record prepared below.
    kill "$bpid" 2>/dev/null && wait "$bpid" 2>/dev/null
    start_backend "${backend_args[@]}"
    # The inventory is kept as the game sent it; the star count (field 8) and the lives
    # (field 9) are written over in place.
    printf '%s' "$inventory" | grep -Eq '3800(40[0-9A-F]{2})(48[0-9A-F]{2})' ||
        fail "the account's inventory $inventory has no star and lives fields to write over"
    inventory=$(printf '%s' "$inventory" |
        sed -E "s/3800(40[0-9A-F]{2})(48[0-9A-F]{2})/380040$(printf %02X "$stars")48$(printf %02X "$lives")/")
    sqlite3 "$work/backend.db" "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $levels)
        INSERT OR REPLACE INTO levels SELECT $user, i, 5000, 3 FROM n;
        UPDATE accounts SET inventory = X'$inventory' WHERE user_id = $user;" ||
        fail "the back end's record could not be prepared"
    mkdir -p "$dir/config"
    cp "$work/first/cloud_store.json" "$dir/"
    printf '{"android_admob_rewarded_id": "sandbox-rewarded", "android_admob_interstitial_id": "sandbox-interstitial"}\n' \
        >"$dir/config/settings.json"
}

n=0
state=
win=
# start_restored TAMRIK BACKEND SIZE STARS LIVES: the X server and the back end, a player who
# won 30 levels on another device (STARS stars in the chest, LIVES lives) on this one's data
# folder $work/d, and the game in a window, waited for until the map shows the restored
# progress (the avatar on level 31).
start_restored() {
    local tamrik=$1 backend=$2 size=$3 stars=$4 lives=$5
    start_x
    start_backend "$backend"
    prepare_player "$tamrik" "$work/d" 30 "$stars" "$lives"
    start_game "$tamrik" "$size" "$work/d" --lang EN
    step "the restored player's map"
    wait_for scene NewMapScene 90
    wait_until "the restored progress (the avatar on level 31)" 30 eval '[ "$(value avatar_stop | cut -d" " -f1)" = 31 ]'
}
# start_game TAMRIK SIZE DIR [ARGS]: the game in a window on DIR, with its probe; waits for the window.
start_game() {
    local tamrik=$1 size=$2
    data=$3
    shift 3
    probes="$work/p"
    rm -rf "$probes"
    n=0
    local attempt
    for attempt in 1 2; do
        env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$tamrik" --size "$size" --data-dir "$data" --probe "$probes" "$@" \
            >"$work/game.out" 2>&1 &
        gpid=$!
        win=
        for _ in $(seq 300); do
            win=$(xdotool search --onlyvisible --name '^Tamrik$' 2>/dev/null | head -1)
            [ -n "$win" ] && break
            kill -0 "$gpid" 2>/dev/null || break
            sleep 0.1
        done
        [ -n "$win" ] && break
        kill -0 "$gpid" 2>/dev/null || { wait "$gpid" 2>/dev/null; gpid=; }
        # With several X servers starting at once SDL's X11 driver has now and then failed to
        # connect to a server that answers other clients, and the game (rightly) refused to run
        # without a display. That launch is made once more, as a player would; a second such
        # failure, or any other, fails the test.
        if [ "$attempt" = 1 ] && [ -z "$gpid" ] && grep -q "there is no display" "$work/game.out"; then
            echo "note: the game found no display on its first launch; launching it again"
            cat "$work/game.out"
            sleep 1
            continue
        fi
        [ -z "$gpid" ] && fail "the game exited before its window showed"
        fail "no game window showed"
    done
    probe
    read -r winw winh <<<"$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')"
    [ "${winw}x${winh}" = "$size" ] || fail "the window is ${winw}x${winh}, not $size"
    local logical
    logical=$(value size)
    logw=${logical%x*} logh=${logical#*x}
}

# probe: F12 to the window, then the state file the game writes for it.
probe() {
    n=$((n + 1))
    kill -0 "$gpid" 2>/dev/null || fail "the game is no longer running"
    xdotool key --window "$win" F12
    for _ in $(seq 300); do [ -f "$probes/probe-$n.txt" ] && break; sleep 0.1; done
    [ -f "$probes/probe-$n.txt" ] || fail "the game wrote no state for probe $n"
    state="$probes/probe-$n.txt"
    grep -qx 'screenshot=1' "$state" || fail "probe $n: the game saved no screenshot"
    [ "$(head -c 8 "$probes/probe-$n.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
        fail "probe $n: the screenshot is no PNG"
}
# keep NAME: the last probe's picture kept as $shots/NN-NAME.png when the test was given a
# folder for its pictures (shots); nothing otherwise.
taken=0
keep() {
    [ -n "${shots:-}" ] || return 0
    mkdir -p "$shots"
    taken=$((taken + 1))
    cp "$probes/probe-$n.png" "$shots/$(printf %02d $taken)-$1.png"
}
value() { sed -n "s/^$1=//p" "$state" | head -1; }
# text_of PATH: the text shown by the text whose path is PATH.
text_of() { sed -n "s|^text $1 ||p" "$state" | head -1; }
# has_text PATTERN: some text on show matches PATTERN (an extended regular expression on "PATH TEXT").
has_text() { grep -Eq "^text [^ ]*$1" "$state"; }
has_button() { grep -Eq "^button [^ ]*$1 " "$state"; }
has_dialog() { grep -Eq "^dialog ${1:-}" "$state"; }
shown() { sed -n "s|^text ||p" "$state" | grep -v '^MapCanvas' | head -30; }
# at X Y [BUTTON]: a click at a place in the game's resolution, scaled to the window.
at() { xdotool mousemove --window "$win" $(($1 * winw / logw)) $(($2 * winh / logh)) click "${3:-1}"; }
# click_button PATTERN: a left click on the centre of the first pressable button whose path matches.
click_button() {
    local place
    place=$(grep -E "^button [^ ]*$1 " "$state" | head -1 | awk '{print $3, $4}')
    [ -n "$place" ] || fail "no button /$1/ to press; the state was: $(cat "$state")"
    # shellcheck disable=SC2086
    at $place
}
# drag X1 Y1 X2 Y2: a press at one place in the game's resolution, moved in steps to the
# other and released there, as a finger drags a list.
drag() {
    local i steps=8
    xdotool mousemove --window "$win" $(($1 * winw / logw)) $(($2 * winh / logh)) mousedown 1
    for i in $(seq $steps); do
        sleep 0.03
        xdotool mousemove --window "$win" $((($1 + ($3 - $1) * i / steps) * winw / logw)) \
            $((($2 + ($4 - $2) * i / steps) * winh / logh))
    done
    sleep 0.1
    xdotool mouseup 1
}
# scroll_to PATTERN SECONDS: drags the scrolled list in the middle of the screen, up or down
# as a player would, until the first button whose path matches stands well inside the screen
# and the list has come to rest.
scroll_to() {
    local pattern=$1 deadline=$((SECONDS + ${2:-30})) y last='' x=$((logw * 3 / 8))
    while :; do
        probe
        y=$(grep -E "^button [^ ]*$pattern " "$state" | head -1 | awk '{print $4}')
        [ -n "$y" ] || fail "no button /$pattern/ in the list; the state was: $(cat "$state")"
        if [ "$y" -gt $((logh / 6)) ] && [ "$y" -lt $((logh * 5 / 6)) ]; then
            [ "$y" = "$last" ] && return 0
            last=$y
            sleep 0.5
            continue
        fi
        last=
        [ $SECONDS -ge $deadline ] && fail "the list did not bring /$pattern/ into the screen (it stands at y $y)"
        if [ "$y" -ge $((logh * 5 / 6)) ]; then drag $x $((logh * 3 / 4)) $x $((logh * 3 / 8))
        else drag $x $((logh * 3 / 8)) $x $((logh * 3 / 4)); fi
        sleep 0.8
    done
}
# wait_until DESCRIPTION SECONDS COMMAND...: probes until the command succeeds on the state.
wait_until() {
    local what=$1 deadline=$((SECONDS + $2))
    shift 2
    while :; do
        probe
        "$@" && return 0
        [ $SECONDS -ge $deadline ] && fail "waited for $what; the last state (probe $n) was: $(cat "$state")"
        sleep 0.4
    done
}
is() { [ "$(value "$1")" = "$2" ]; }
wait_for() { wait_until "$1=$2" "${3:-20}" is "$1" "$2"; }
wait_button() { wait_until "a button /$1/" "${2:-20}" has_button "$1"; }
# press_until PATTERN SECONDS COMMAND...: presses the button whose path matches whenever it
# shows, until the command succeeds on the state (a press during a dialog's pop is not taken).
press_until() {
    local pattern=$1 deadline=$((SECONDS + $2))
    shift 2
    while :; do
        probe
        "$@" && return 0
        [ $SECONDS -ge $deadline ] && fail "pressing /$pattern/ did not bring: $*; the last state (probe $n) was: $(cat "$state")"
        has_button "$pattern" && click_button "$pattern"
        sleep 0.6
    done
}
# press_away PATTERN SECONDS: presses the button whose path matches until it goes away. A
# press is repeated only when the button is still there 5 s later (a press during a dialog's
# pop is not taken): pressing again while the game is still acting on the first press would
# land on whatever lies under the button once it has gone.
press_away() {
    local deadline=$((SECONDS + $2)) gone
    wait_button "$1" "$2"
    while :; do
        click_button "$1"
        gone=$((SECONDS + 5))
        while [ $SECONDS -lt $gone ]; do
            sleep 0.4
            probe
            has_button "$1" || return 0
        done
        [ $SECONDS -ge $deadline ] && fail "pressing /$1/ did not take it away; the last state (probe $n) was: $(cat "$state")"
    done
}
# The map with nothing over it: no dialog, no page and no lesson.
map_clear() {
    is scene NewMapScene && ! has_dialog '' && ! is challenge_tutorial 1 && ! has_text '(StorePage|DailyBonusPage|ChestClaimPage)/'
}
# A picture that is more than one colour: the game drew something.
drawn() {
    [ "$(stat -c %s "$probes/probe-$n.png")" -gt 20000 ] || fail "probe $n: the picture is nearly empty"
}
# settle_map: closes the start-up popups of the map (the treasure hunt's news, the daily
# challenge's lesson) as a player would, until the map stays clear.
settle_map() {
    local deadline=$((SECONDS + 60)) clear=0 place
    while [ $clear -lt 2 ]; do
        probe
        if map_clear; then
            clear=$((clear + 1))
        else
            clear=0
            [ $SECONDS -ge $deadline ] && fail "the map's start-up popups did not go; the last state was: $(cat "$state")"
            if is challenge_tutorial 1; then
                place=$(value challenge_button)
                # shellcheck disable=SC2086
                [ -n "$place" ] && at $place
            elif has_button '(Dialog|Page)/(TopSection/)?CloseButton'; then
                click_button '(Dialog|Page)/(TopSection/)?CloseButton'
            fi
        fi
        sleep 0.8
    done
}
