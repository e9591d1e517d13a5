#!/usr/bin/env bash
# The loopback back end as a program under load: its resident memory at start and after
# 1,000,000 pings, a body over the limit, pings per second with 1 and 16 clients, 200 clients for
# 60 s, and 40 slow connections beside 4 clients.
#   bench/backend/load.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
backend=$build/tools/loopback-backend/tamrik-backend
load=$build/bench/backend/backend-load
work=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
"$backend" --port 0 --db "$work/load.db" >"$work/out" 2>&1 &
pid=$!
root=
for _ in $(seq 100); do
    root=$(sed -n 's/^tamrik-backend listening on \(http[^ ]*\).*/\1/p' "$work/out")
    [ -n "$root" ] && break
    sleep 0.1
done
[ -n "$root" ] || { cat "$work/out"; exit 1; }
rss() { awk '/^VmRSS/ {print $2}' /proc/$pid/status; }
echo "database file mode: $(stat -c %a "$work/load.db")"
start=$(rss)
"$load" "$root" --clients 16 --pings 1000000
echo "RSS at start: $start kB, after 1,000,000 pings: $(rss) kB"
"$load" "$root" --body-bytes 2000000
"$load" "$root" --clients 1 --seconds 10
"$load" "$root" --clients 16 --seconds 10
"$load" "$root" --clients 200 --seconds 60
"$load" "$root" --clients 4 --seconds 30 --slow 40
echo "RSS at the end: $(rss) kB"
