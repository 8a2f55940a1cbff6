#!/usr/bin/env bash
# The README's test command: installs what the build and the tests need
# (Debian packages), builds everything and runs every test, with a sound
# server of its own (a null sink) for the sound tests. Each step's time is
# printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

RESUMEN=$(mktemp /tmp/teclavia-pasos.XXXXXX)
INICIO=$(date +%s)
# paso NAME COMMAND...: runs the command and notes how long it took.
paso() {
  local nombre=$1 t0
  shift
  t0=$(date +%s)
  "$@"
  printf '%-44s %5d s\n' "$nombre" $(($(date +%s) - t0)) >>"$RESUMEN"
}

paso "packages (tools/instalar.sh)" bash tools/instalar.sh
paso "normal build" sh -c 'cmake --preset normal && cmake --build --preset normal'

export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR="$(mktemp -d /tmp/teclavia-pruebas.XXXXXX)"
chmod 700 "$XDG_RUNTIME_DIR"
pulseaudio --daemonize=no --exit-idle-time=-1 -n \
  --load=module-null-sink --load=module-native-protocol-unix >"$XDG_RUNTIME_DIR/pulse.log" 2>&1 &
PULSE=$!
CONSTRUCCION=
terminar() {
  [ -z "$CONSTRUCCION" ] || kill -- -"$CONSTRUCCION" 2>/dev/null || kill "$CONSTRUCCION" 2>/dev/null || true
  kill $PULSE 2>/dev/null || true
  rm -rf "$XDG_RUNTIME_DIR"
  if [ -s "$RESUMEN" ]; then
    echo "== Steps"
    cat "$RESUMEN"
    printf '%-44s %5d s\n' "total" $(($(date +%s) - INICIO))
  fi
  rm -f "$RESUMEN"
}
trap terminar EXIT
for _ in $(seq 50); do [ -S "$XDG_RUNTIME_DIR/pulse/native" ] && break; sleep 0.1; done
export TECLAVIA_SONIDO_REQUERIDO=1

# The same suites once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer (any report fails the run), asserts on and,
# for the suites that end without leaks, leak checking (CMakePresets.json and
# tests/CMakeLists.txt hold the flags and the list). Only what the tests run
# is built, and the build takes the processor only when the first build's
# tests leave it idle (they wait on X servers, a compositor and a screen
# reader much of the time): a scheduling class below every other process,
# so the suites that time what they see run as if it were not there.
# The Debian package is built, checked and installed from the first build only.
cmake --preset asan >/dev/null
REGISTRO_ASAN=build-asan/construccion.log
mkdir -p build-asan
T_ASAN=$(date +%s)
set -m
chrt --idle 0 cmake --build --preset asan >"$REGISTRO_ASAN" 2>&1 &
CONSTRUCCION=$!
set +m

paso "normal tests (sanitizer build beside them)" ctest --preset normal

T_ESPERA=$(date +%s)
if ! wait "$CONSTRUCCION"; then
  CONSTRUCCION=
  tail -n 100 "$REGISTRO_ASAN"
  echo "The sanitizer build failed (the whole log: $REGISTRO_ASAN)"
  exit 1
fi
CONSTRUCCION=
printf '%-44s %5d s (%d s of it after the tests)\n' "sanitizer build" \
  $(($(date +%s) - T_ASAN)) $(($(date +%s) - T_ESPERA)) >>"$RESUMEN"
paso "sanitizer tests" ctest --preset asan
