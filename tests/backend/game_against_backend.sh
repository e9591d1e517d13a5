#!/usr/bin/env bash
# The game pointed at a running tamrik-backend logs in, probes and logs its batches; without
# the setting it runs offline and says so. The online run is long in game time because headless
# frames race far ahead of the real-time network calls.
#   game_against_backend.sh TAMRIK-BACKEND TAMRIK
set -euo pipefail
backend=$1
game=$2
work=$(mktemp -d)
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

"$backend" --port 0 --db "$work/server.db" > "$work/server.out" 2>&1 &
server_pid=$!
root=
for _ in $(seq 1 100); do
  root=$(sed -n 's/^tamrik-backend listening on \(http[^ ]*\).*/\1/p' "$work/server.out")
  [ -n "$root" ] && break
  sleep 0.05
done
[ -n "$root" ] || { echo "the back end did not start"; cat "$work/server.out"; exit 1; }

TAMRIK_ROOT_POINT=$root TAMRIK_REFERENCE_POINT=$root "$game" --headless --seconds 600 --data-dir "$work/online" > /dev/null 2>&1
log=$work/online/tamrik.log
fail=0
grep -q "Calling backend with request Id:1 (LoginCommand, " "$log" || { echo "no login batch in the log"; fail=1; }
grep -q "Login Response > \*\*\*\* USER ID IS : 1 " "$log" || { echo "no login answer in the log"; fail=1; }
grep -q "Probes: reference " "$log" || { echo "no probes in the log"; fail=1; }

env -u TAMRIK_ROOT_POINT "$game" --headless --seconds 2 --data-dir "$work/offline" > /dev/null 2>&1
grep -q 'No back end is set ("root_point"): the game runs offline.' "$work/offline/tamrik.log" || { echo "no offline line"; fail=1; }
if grep -q "Calling backend" "$work/offline/tamrik.log"; then echo "an offline game called the back end"; fail=1; fi
[ "$fail" = 0 ] || { echo "--- online log:"; grep -E "Backend|INIT" "$log" | head -40; }
exit $fail
