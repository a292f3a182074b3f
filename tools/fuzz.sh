#!/bin/bash
# Runs one fuzz target for a set time on one core:
#   tools/fuzz.sh <target> [seconds, default 600] [build folder, default build-fuzz]
# Its corpus grows in <build>/corpus/<target>, seeded from the test fixtures;
# an input that fails is kept as <build>/crashes/<target>-crash-<hash> (replay
# it by giving the file to the target: build-fuzz/bin/<target> <file>).
# The run's output is in <build>/<target>.log; the exit status is the
# target's (0: nothing found).
set -eo pipefail
cd "$(dirname "$0")/.."
target=$1
extra=()
seconds=${2:-600}
build=${3:-build-fuzz}
bin=$build/bin/$target
if [ -z "$target" ] || [ ! -x "$bin" ]; then
  echo "usage: tools/fuzz.sh <fuzz_tax|fuzz_xml|fuzz_ini|fuzz_engine|fuzz_reply|fuzz_mail|fuzz_drop|fuzz_info> [seconds] [build folder]" >&2
  echo "(make fuzz-build builds the targets)" >&2
  exit 2
fi
case $target in
  fuzz_tax)    dict=fuzz/tax.dict; seeds=(tests/fixtures/model/documents/*.tax tests/fixtures/model/*.tax) ;;
  fuzz_xml)    dict=fuzz/xml.dict; seeds=(tests/fixtures/model/*.xml) ;;
  fuzz_ini)    dict=fuzz/ini.dict; seeds=(data/BM2002.INI) ;;
  fuzz_engine) dict="";            seeds=(tests/fixtures/model/documents/*.tax) ;;
  # Long inputs and a short time-out: a parse slower than linear shows as a time-out.
  fuzz_reply)  dict=fuzz/xml.dict; seeds=(fuzz/replies/*); extra=(-max_len=262144 -timeout=3) ;;
  # The notes add-in's mail model and clipboard reader (Qt Core only).
  fuzz_mail)   dict=fuzz/mail.dict; seeds=(fuzz/mails/*); extra=(-max_len=65536 -timeout=3) ;;
  fuzz_drop)   dict=fuzz/mail.dict; seeds=(fuzz/drops/*); extra=(-max_len=65536 -timeout=3) ;;
  # The notes store's info block: long inputs and a short time-out catch a read slower than linear.
  fuzz_info)   dict=fuzz/info.dict; seeds=(fuzz/notes/*); extra=(-max_len=262144 -timeout=3) ;;
  *) echo "unknown fuzz target $target" >&2; exit 2 ;;
esac
corpus=$build/corpus/$target
seeddir=$build/seeds/$target
mkdir -p "$corpus" "$build/crashes"
rm -rf "$seeddir"
mkdir -p "$seeddir"
cp "${seeds[@]}" "$seeddir/"
# The entropic schedule spends most of its time weighing features here (the
# model and the engine give inputs tens of thousands); the plain schedule
# runs three to four times as many inputs in the same time.
args=(-max_total_time="$seconds" -timeout=30 -entropic=0 -print_final_stats=1 -artifact_prefix="$build/crashes/$target-")
[ -n "$dict" ] && args+=(-dict="$dict")
args+=("${extra[@]}")
# AddressSanitizer's default 256 MB quarantine keeps every input's memory
# cold in the cache and costs a page fault per fresh page; 32 MB still holds
# the frees of several inputs, so a use after free within an input is still
# caught. Options given in ASAN_OPTIONS win.
export ASAN_OPTIONS="quarantine_size_mb=32${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
echo "== $target for $seconds s (log: $build/$target.log)"
status=0
"$bin" "${args[@]}" "$corpus" "$seeddir" > "$build/$target.log" 2>&1 || status=$?
grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|Done)|SUMMARY|check failed|==ERROR' "$build/$target.log" || true
[ $status -eq 0 ] && echo "== $target: nothing found" || echo "== $target: FAILED (status $status); see the log and $build/crashes/"
exit $status
