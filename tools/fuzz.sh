#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each for a while, one at a time.
#   tools/fuzz.sh [SECONDS_PER_TARGET [TARGET...]]   (default 600, all targets)
# Findings land in build-fuzz/hallazgos/<target>/; keep each one as a
# regression case in the normal tests once it is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
SEGUNDOS=${1:-600}
shift || true
if [ "$(id -u)" = 0 ]; then SUDO=; else SUDO=sudo; fi
$SUDO apt-get install -y -q clang libclang-rt-14-dev >/dev/null
cmake --preset fuzz
cmake --build --preset fuzz
OBJETIVOS=("$@")
for objetivo in build-fuzz/tests/fuzz/fuzz_*; do
  [ -f "$objetivo" ] && [ -x "$objetivo" ] || continue
  nombre=$(basename "$objetivo")
  if [ ${#OBJETIVOS[@]} -gt 0 ] && [[ ! " ${OBJETIVOS[*]} " =~ " $nombre " ]]; then continue; fi
  mkdir -p "build-fuzz/corpus/$nombre" "build-fuzz/hallazgos/$nombre"
  # Inputs that once broke a target, since mended, start its corpus.
  cp tests/fuzz/hallazgos/"$nombre"-* "build-fuzz/corpus/$nombre/" 2>/dev/null || true
  echo "== $nombre, $SEGUNDOS s"
  registro="build-fuzz/$nombre.log"
  LSAN_OPTIONS=suppressions=tests/lsan.supp QT_QPA_PLATFORM=offscreen "$objetivo" -max_total_time="$SEGUNDOS" \
    -print_final_stats=1 -artifact_prefix="build-fuzz/hallazgos/$nombre/" "build-fuzz/corpus/$nombre" \
    >"$registro" 2>&1 || true
  grep -E '^#[0-9]+' "$registro" | tail -1   # the last line with executions and coverage
  grep -E 'stat::number_of_executed_units|ERROR|SUMMARY' "$registro" || true
done
ls -l build-fuzz/hallazgos/*/ 2>/dev/null | grep -E 'crash|leak|timeout|oom' || echo "no findings"
