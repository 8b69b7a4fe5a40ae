#!/usr/bin/env bash
# The game plays itself headless for a long while: the random player on a
# fixed seed, an hour of game time unless told otherwise, and with --kills N
# killed with SIGKILL at N random moments and started again over the same
# save data. At the end it prints the scenes entered, the shop's openings,
# the completions, the fault and error lines, the resident memory the game
# logs every minute of game time, the wall time and the heart ledger of the
# save data (hearts + hearts owed + the prices of what was bought, which
# must lie between 10 + the completions whose heart was written and 10 + the
# completions begun). Exit code 1 when a run crashed, a fault or error line
# came, the ledger does not hold or the database fails its integrity check.
# Ctrl-C or SIGTERM stops the run early: the game leaves as it does at the
# end, and the figures so far are printed.
#
#   scripts/unattended-play.sh [SECONDS] [--kills N] [--seed N] [--keep DIR]
#
# SECONDS of game time (3600); --seed the first run's seed (1; each run
# after a kill takes the next); --keep DIR keeps the save data and the logs
# in DIR (else a temporary folder, removed at the end). JOBS sets the build's
# parallel jobs (all cores).
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"

seconds=3600 kills=0 seed=1 keep=""
while [ $# -gt 0 ]; do
  case "$1" in
    --kills) kills="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    -h|--help) sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) seconds="$1"; shift ;;
  esac
done
for number in "$seconds" "$kills" "$seed"; do
  [[ "$number" =~ ^[0-9]+$ ]] || { echo "$0: '$number' is no whole number (--help)" >&2; exit 2; }
done

(
  cd "$repo"
  cmake --preset default >/dev/null
  cmake --build --preset default -j "${JOBS:-$(nproc)}" --target game save_ledger >/dev/null
)
game="$repo/build/default/host/game"
ledger_tool="$repo/build/default/tests/save_ledger"

if [ -n "$keep" ]; then
  work="$keep"
  mkdir -p "$work"
else
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
fi
writable="$work/writable"
mkdir -p "$writable"
# The desktop's pictures and temporary files stay in the folder too.
printf 'album_folder = %s\ntemporary_folder = %s\n' "$work/album" "$work/tmp" >"$writable/desktop.conf"

frames=$((seconds * 60))
runs=$((kills + 1))
run_frames=$((frames / runs))
RANDOM=$seed
crashed=0 stopped=0 pid=""
trap 'stopped=1; [ -n "$pid" ] && kill -TERM "$pid" 2>/dev/null || true' INT TERM
started=$SECONDS
echo "unattended play: $seconds s of game time from seed $seed, $kills kills, in $work"
for ((run = 0; run < runs; run++)); do
  log="$work/run-$run.log"
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$game" --headless --random-player \
    --seed $((seed + run)) --frames "$run_frames" --writable "$writable" >"$log" 2>&1 &
  pid=$!
  if ((run < kills && !stopped)); then
    # A random moment within the run's game time, at about two thirds of
    # it in wall time; a run that ends first is simply not killed.
    sleep "$((RANDOM % (run_frames / 90 + 1) + 1))"
    kill -9 "$pid" 2>/dev/null && echo "run $run killed" || true
  fi
  status=0
  wait "$pid" 2>/dev/null || status=$?
  if ((stopped)); then
    # The stop interrupted the wait; the game leaves at its next frame.
    while kill -0 "$pid" 2>/dev/null; do wait "$pid" 2>/dev/null || true; done
    echo "stopped early, in run $run"
    break
  fi
  if ((status != 0 && status != 137)) || { ((status == 137)) && ((run == kills)); }; then
    echo "run $run ended with exit code $status" >&2
    crashed=1
  fi
done
wall=$((SECONDS - started))

logs=("$work"/run-*.log)
count() { cat "${logs[@]}" | grep -c "$1" || true; }
echo "runs: $((run < runs ? run + 1 : runs)), wall time ${wall} s"
echo "game minutes played: $(cat "${logs[@]}" | grep -c 'I/host: game minute ' || true)"
echo "scenes entered:"
cat "${logs[@]}" | sed -n 's/^I\/host: scene //p' | sort | uniq -c | sort -rn | sed 's/^/  /'
echo "shop opened: $(count 'the shop opens')"
begun=$(count 'completing activity ')
written=$(count 'a heart is owed for activity ')
echo "completions: $begun begun, $written with their heart written"
cat "${logs[@]}" | sed -n 's/.*completing activity \([0-9]*\).*/activity \1/p' | sort | uniq -c | sed 's/^/  /'
faults=$(count '^E/[^:]*: fault: ')
errors=$(count '^E/')
echo "fault lines: $faults, error lines: $errors"
cat "${logs[@]}" | grep '^E/' | sort | uniq -c | sort -rn | head -20 | sed 's/^/  /' || true
cat "${logs[@]}" | sed -n 's/.*resident memory \([0-9-]*\) kB.*/\1/p' | awk '
  { if (NR == 1) first = $1; last = $1; if ($1 > max) max = $1; if (NR == 5) fifth = $1 }
  END {
    if (NR == 0) { print "memory: no sample"; exit }
    printf "memory (resident kB, %d samples): first %d, fifth %d, last %d, max %d\n", NR, first, fifth, last, max
  }'

ledger="$("$ledger_tool" "$writable" || true)"
echo "ledger:"
echo "$ledger" | sed 's/^/  /'
total=$(echo "$ledger" | sed -n 's/^total //p')
integrity=$(echo "$ledger" | sed -n 's/^integrity //p')
holds=yes
if [ -z "$total" ] || ((written > total - 10 || total - 10 > begun)); then holds=no; fi
echo "ledger holds ($written <= total - 10 <= $begun): $holds"

if ((crashed)) || [ "$holds" != yes ] || [ "$integrity" != ok ] || ((faults + errors > 0)); then exit 1; fi
