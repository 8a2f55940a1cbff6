#!/usr/bin/env bash
# The README's test command: installs what the build and the tests need
# (Debian packages), builds everything twice (the normal build, and the
# sanitizer build: AddressSanitizer and UndefinedBehaviorSanitizer, asserts
# on, leak checking where the suites end without leaks) and runs every test
# of both, with a sound server of its own (a null sink) for the sound tests.
# Each step's time is printed at the end.
#
# The two builds run one after the other, each with both cores; then the two
# runs of the suites run side by side, as the suites wait on X servers, a
# compositor and a screen reader much of the time. Every suite keeps its X
# server, session bus, screen reader and folders to itself, so the two runs
# cannot meet.
#
# Compilations go through ccache: a fresh clone builds from the machine's
# cache what an earlier run already compiled (the cache sits outside the
# clone, in ccache's usual place, and paths are taken relative to the clone,
# so a clone anywhere else hits it too).
set -euo pipefail
cd "$(dirname "$0")/.."
RAIZ=$PWD

RESUMEN=$(mktemp /tmp/teclavia-pasos.XXXXXX)
INICIO=$(date +%s)
# nota NAME START: notes a step that began at START and ends now.
nota() {
  printf '%-30s %5d s  (from %4d s to %4d s)\n' "$1" $(($(date +%s) - $2)) $(($2 - INICIO)) \
    $(($(date +%s) - INICIO)) >>"$RESUMEN"
}
# paso NAME COMMAND...: runs the command and notes how long it took.
paso() {
  local nombre=$1 t0 r=0
  shift
  t0=$(date +%s)
  "$@" || r=$?
  nota "$nombre" "$t0"
  return $r
}

paso "packages (tools/instalar.sh)" bash tools/instalar.sh

if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR=$RAIZ CCACHE_NOHASHDIR=true
  # The suites' precompiled header (tests/CMakeLists.txt) is cached only so.
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
fi

export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR="$(mktemp -d /tmp/teclavia-pruebas.XXXXXX)"
chmod 700 "$XDG_RUNTIME_DIR"
FONDO=()
terminar() {
  for p in "${FONDO[@]}"; do kill -- -"$p" 2>/dev/null || kill "$p" 2>/dev/null || true; done
  rm -rf "$XDG_RUNTIME_DIR"
  if [ -s "$RESUMEN" ]; then
    echo "== Steps"
    cat "$RESUMEN"
    printf '%-30s %5d s\n' "total" $(($(date +%s) - INICIO))
  fi
  rm -f "$RESUMEN"
}
trap terminar EXIT
pulseaudio --daemonize=no --exit-idle-time=-1 -n \
  --load=module-null-sink --load=module-native-protocol-unix >"$XDG_RUNTIME_DIR/pulse.log" 2>&1 &
FONDO+=($!)
for _ in $(seq 50); do [ -S "$XDG_RUNTIME_DIR/pulse/native" ] && break; sleep 0.1; done
export TECLAVIA_SONIDO_REQUERIDO=1

cmake --preset normal >/dev/null
cmake --preset asan >/dev/null

paso "normal build" cmake --build --preset normal
# Only what the sanitizer suites run (CMakePresets.json).
paso "sanitizer build" cmake --build --preset asan

# The sanitizer suites in the background, their output in
# build-asan/probar.log, printed when they end.
set -m
paso "sanitizer tests" ctest --preset asan >build-asan/probar.log 2>&1 &
ASAN=$!
FONDO+=($ASAN)
set +m
estado=0
paso "normal tests" ctest --preset normal || estado=$?
estado_asan=0
wait "$ASAN" || estado_asan=$?
unset "FONDO[1]" # ended: nothing of it left to stop
echo "== The sanitizer suites (build-asan/probar.log)"
cat build-asan/probar.log
echo "== The Orca suites' slowest tests (seconds)"
for b in build build-asan; do
  t=$b/tests/e2e/tst_orca-tiempos.txt
  if [ -f "$t" ]; then sort -rn "$t" | head -n 5 | sed "s|^|$b: |" || true; fi
done
[ $estado -eq 0 ] && [ $estado_asan -eq 0 ]
