#!/usr/bin/env bash
# Every stage of every activity in one table, the room and the dress-up
# scene beside them, then launch to the room and the stand-in set's
# generation: builds the benchmarks of a preset (release by default, in
# build/<preset>) and runs each.
#
#   scripts/bench-table.sh [--preset NAME] [--jobs N] [--min-time SECONDS]
#
# Per stage, at its busiest moment: the update and the visit in CPU
# microseconds per frame, the whole frame drawn with llvmpipe (wall ms and
# CPU ms of every thread) and its draw calls. A stage over the goals
# (update + visit 0.2 ms, 12 draw calls) is marked in the last column.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=release
jobs=4
min_time=0.2
while [ $# -gt 0 ]; do
  case "$1" in
    --preset) preset="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --min-time) min_time="$2"; shift 2 ;;
    *) echo "usage: $0 [--preset NAME] [--jobs N] [--min-time SECONDS]" >&2; exit 2 ;;
  esac
done

build=build/$preset
[ -f "$build/build.ninja" ] || cmake --preset "$preset" >/dev/null
activities=$(cd bench && ls p[0-9][0-9][0-9]_activity.cpp | sed 's/\.cpp$//')
# shellcheck disable=SC2086
cmake --build "$build" -j "$jobs" --target $activities room_scene dress_up launch asset_set >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The report the library writes, one file per program: a line per run,
# "name time unit cpu unit iterations counter=value ...".
run() {
  local program=$1; shift
  "$build/bench/$program" --benchmark_min_time="$min_time" --benchmark_out="$out/$program.txt" \
    --benchmark_out_format=console --benchmark_color=false "$@" >/dev/null 2>"$out/$program.err" ||
    { echo "$program failed:" >&2; tail -5 "$out/$program.err" >&2; }
}

for program in $activities; do run "$program"; done
run room_scene
run dress_up --benchmark_filter='dressUp/'
run launch
run asset_set --benchmark_filter=WholeSet

# The awk functions reading a report line: its counters by name, with the
# console's k and M suffixes undone.
read_line='
  function value(text) {
    if (text ~ /k$/) return substr(text, 1, length(text) - 1) * 1e3
    if (text ~ /M$/) return substr(text, 1, length(text) - 1) * 1e6
    return text + 0
  }
  function counters(   i, kv) {
    delete counter
    for (i = 7; i <= NF; i++) if (split($i, kv, "=") == 2) counter[kv[1]] = value(kv[2])
  }'

# Rows "<stage>/update", "<stage>/visit", "<stage>/frame/real_time" of a
# report into one line a stage.
stage_rows() {
  awk -v scene="$2" "$read_line"'
    $2 ~ /^[0-9.]+$/ && $1 ~ /\// {
      split($1, part, "/")
      stage = part[1]; what = part[2]
      if (!(stage in seen)) { seen[stage] = 1; order[++n] = stage }
      counters()
      if (what == "update") update[stage] = $4
      if (what == "visit") visit[stage] = $4
      if (what == "frame") { frame[stage] = $2; cpu[stage] = counter["allThreadsMs"]; calls[stage] = counter["drawCalls"] }
    }
    END {
      for (k = 1; k <= n; k++) {
        s = order[k]
        miss = ""
        if (update[s] + visit[s] > 200) miss = miss " time"
        if (calls[s] > 12) miss = miss " calls"
        printf "%-6s %-16s %9.1f %9.1f %9.1f %9.1f %6d %s\n", scene, s, update[s], visit[s], frame[s], cpu[s], calls[s], miss
      }
    }' "$1"
}

printf "%-6s %-16s %9s %9s %9s %9s %6s %s\n" scene stage "update" "visit" "frame" "frameCPU" calls "over the goals"
printf "%-6s %-16s %9s %9s %9s %9s %6s\n" "" "" "us" "us" "ms" "ms" ""
for program in $activities; do
  [ -s "$out/$program.txt" ] && stage_rows "$out/$program.txt" "${program%_activity}"
done
[ -s "$out/room_scene.txt" ] && stage_rows "$out/room_scene.txt" room
[ -s "$out/dress_up.txt" ] && stage_rows "$out/dress_up.txt" dress

echo
# Launch to the room, the first launch and later ones.
[ -s "$out/launch.txt" ] && awk "$read_line"'
  $1 ~ /^LaunchToRoom/ && $2 ~ /^[0-9.]+$/ {
    counters()
    printf "%-20s %8.1f ms to the room (launch hold %.1f ms)\n", $1, counter["total_ms"], counter["hold_ms"]
  }' "$out/launch.txt"
# The stand-in set generated whole.
[ -s "$out/asset_set.txt" ] && awk "$read_line"'
  $1 ~ /^BM_WholeSet/ && $2 ~ /^[0-9.]+$/ {
    counters()
    printf "%-20s %8.1f ms for %d files, %.1f MB\n", "stand-in set", $2, counter["files"], counter["MB"]
  }' "$out/asset_set.txt"
