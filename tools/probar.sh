#!/usr/bin/env bash
# The README's test command: installs what the build and the tests need
# (Debian packages), builds everything twice (the normal build, and the
# sanitizer build: AddressSanitizer and UndefinedBehaviorSanitizer, asserts
# on, leak checking where the suites end without leaks) and runs every test
# of both, with a sound server of its own (a null sink) for the sound tests.
# Each step's time is printed at the end.
#
# The two halves overlap, the sanitizer half first, as its Orca suite is the
# longest of all the suites. Its build starts at once and its tests as soon
# as it is done. The normal build runs beside it in the scheduling and disk
# classes below every other process, so it takes only the processor and disk
# time the sanitizer half leaves idle (its suites wait on X servers, a
# compositor and a screen reader much of the time); the normal tests follow
# it, beside whatever of the sanitizer tests is still running. Every suite
# keeps its X server, session bus, screen reader and folders to itself, so
# the two runs cannot meet.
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

# The sanitizer half, from start to end, in the background: only what its
# tests run is built (CMakePresets.json), then they run. Its output goes to
# build-asan/probar.log and is printed when it ends.
mitad_asan() {
  local t0
  t0=$(date +%s)
  if ! cmake --build --preset asan; then
    echo "The sanitizer build failed"
    return 1
  fi
  nota "sanitizer build" "$t0"
  paso "sanitizer tests" ctest --preset asan
}
set -m
mitad_asan >build-asan/probar.log 2>&1 &
ASAN=$!
FONDO+=($ASAN)
set +m

estado=0
paso "normal build" chrt --idle 0 ionice -c 3 cmake --build --preset normal || estado=$?
if [ $estado -eq 0 ]; then
  paso "normal tests" ctest --preset normal || estado=$?
fi
T_ESPERA=$(date +%s)
estado_asan=0
if [ $estado -ne 0 ]; then
  kill -- -"$ASAN" 2>/dev/null || true
fi
wait "$ASAN" || estado_asan=$?
FONDO=("${FONDO[0]}")
echo "== The sanitizer half (build-asan/probar.log)"
cat build-asan/probar.log
nota "then the sanitizer half" "$T_ESPERA"
[ $estado -eq 0 ] && [ $estado_asan -eq 0 ]
