#!/usr/bin/env bash
# check.sh CASE TAMRIK LEVEL_RUNNER RESOURCES: runs one case, exits non-zero with the reason
# when the executable's exit code or output is not what a player or script relies on.
set -u
case_name=$1 tamrik=$2 runner=$3 resources=$4
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
unset TAMRIK_DATA_DIR

fail() { echo "FAIL [$case_name]: $*" >&2; exit 1; }

# expect RC PATTERN CMD...: runs CMD, checks its exit code and that its output matches PATTERN.
expect() {
    local want=$1 pattern=$2
    shift 2
    local out rc
    out=$("$@" 2>&1)
    rc=$?
    [ "$rc" = "$want" ] || fail "$* exited with $rc, not $want; it printed: $out"
    grep -Eq -- "$pattern" <<<"$out" || fail "$* printed no line matching /$pattern/: $out"
    printf '%s\n' "$out"
}

case $case_name in
start)
    # A new player's first start goes from the loading screen into the first level.
    expect 0 "scene GamePlay, 120 frames" "$tamrik" --headless --data-dir "$work/d" --frames 120
    [ -f "$work/d/Tolm3DataBase.db" ] || fail "no database was made"
    ;;
level-to-its-end)
    # Nobody plays a level without a tutorial page: the balls reach the hole and the rewind offer waits for an answer.
    expect 0 "tamrik: level 4 (LevelComplete|LevelFailed|OutOfMoves \(the rewind offer waits for an answer\)), score [0-9]+" \
        "$tamrik" --headless --data-dir "$work/d" --level 4 --screenshot "$work/end.png"
    [ -s "$work/end.png" ] || fail "no screenshot"
    [ "$(head -c 8 "$work/end.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "the screenshot is no PNG"
    ;;
bad-options)
    for args in "--frame-time nan" "--seconds inf" "--seconds 1e308" "--frames 99999999999" \
                "--seed 99999999999999999999999" "--frame-time 1e-9" "--size 720x1280junk" "--size 99999x99999" \
                "--level=7" "--level 0" "--level 2341" "--lang XX" "--bogus"; do
        # shellcheck disable=SC2086
        expect 2 "^tamrik: " "$tamrik" --headless $args >/dev/null
    done
    out=$("$tamrik" --help) || fail "--help failed"
    [ "$(grep -c -- '--level N' <<<"$out")" = 1 ] || fail "--help lists --level more than once"
    ;;
second-instance)
    mkdir -p "$work/d"
    # Another process holds the folder: the game says so and stops without touching it.
    exec 9>"$work/d/tamrik.lock"
    flock -n 9 || fail "could not take the lock"
    expect 1 "another instance of the game is using the data folder" "$tamrik" --headless --data-dir "$work/d" --frames 30
    [ ! -e "$work/d/Tolm3DataBase.db" ] || fail "the refused game made a database"
    [ ! -e "$work/d/settings-store.json" ] || fail "the refused game wrote its settings"
    # In a window too, before any window opens.
    expect 1 "another instance of the game is using the data folder" "$tamrik" --data-dir "$work/d" --frames 30 >/dev/null
    exec 9>&-
    expect 0 "scene" "$tamrik" --headless --data-dir "$work/d" --frames 30 >/dev/null
    ;;
spoiled-level)
    # One spoiled file in a copy of the resources: the level does not start and says why.
    cp -r "$resources" "$work/res"
    echo '{"pathIndex": 1, "typeOfballs": [3], "randomesFactorForBallsInPath": [1]}' >"$work/res/LevelData/Levels/level6.json"
    TAMRIK_RESOURCES_DIR="$work/res" expect 1 "tamrik: level 6 did not start: its level file" \
        "$tamrik" --headless --data-dir "$work/d" --level 6
    TAMRIK_RESOURCES_DIR="$work/res" expect 0 "level 6: unfinished.*did not start" "$runner" 6
    ;;
read-only-folder)
    mkdir -p "$work/d"
    "$tamrik" --headless --data-dir "$work/d" --frames 10 >/dev/null 2>&1 || fail "the first run failed"
    chmod -R a-w "$work/d"
    dir="$work/d"
    if touch "$work/d/probe" 2>/dev/null; then
        # This user writes into read-only folders: a folder that cannot be made instead.
        rm -f "$work/d/probe"
        touch "$work/plain-file"
        dir="$work/plain-file/d"
    fi
    out=$(expect 0 "progress will not be kept this run" "$tamrik" --headless --data-dir "$dir" --frames 30) || exit 1
    [ "$(grep -c '^tamrik: .*progress will not be kept' <<<"$out")" = 1 ] || fail "the player is told more than once: $out"
    TAMRIK_DATA_DIR="$dir" expect 0 "level 1: .*not kept: the data folder cannot be written" "$runner" 1
    ;;
full-disk)
    # A disk that takes no more bytes (every write of the run fails, the database cannot be used):
    # the game still leaves the loading screen and the runner's levels end, marked as not kept;
    # no routine ends by an exception.
    expect 0 "scene GamePlay" "$tamrik" --headless --data-dir "$work/d" --frames 120 >/dev/null
    out=$(ulimit -f 0; trap '' XFSZ; expect 0 "scene (NewMapScene|GamePlay), 3600 frames" \
        "$tamrik" --headless --data-dir "$work/d" --seconds 60) || exit 1
    ! grep -q "ended by an exception" <<<"$out" || fail "the game on a full disk: $out"
    out=$(ulimit -f 0; trap '' XFSZ; TAMRIK_DATA_DIR="$work/d" expect 0 "of 3 levels, 0 unfinished" "$runner" 1 3) || exit 1
    [ "$(grep -c '^level [0-9]: .*(not kept: ' <<<"$out")" = 3 ] || fail "the runner on a full disk kept a result: $out"
    ! grep -q "ended by an exception" <<<"$out" || fail "the runner on a full disk: $out"
    ;;
runner-arguments)
    for args in "1abc" "3 1" "1 --accept-rewinds x" "0" "2341"; do
        # shellcheck disable=SC2086
        expect 2 "^level-runner: " "$runner" $args >/dev/null
    done
    expect 0 "level 1: (won|lost)" "$runner" 1
    ;;
*)
    fail "no such case"
    ;;
esac
echo "ok [$case_name]"
