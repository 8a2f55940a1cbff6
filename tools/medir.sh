#!/usr/bin/env bash
# Runs the benchmarks on a private X server (Xvfb with a window manager)
# and sound server, and prints every figure. Build first (README).
set -euo pipefail
cd "$(dirname "$0")/.."
B=build/bench
N=${N:-15}

export XDG_RUNTIME_DIR XDG_DATA_HOME DISPLAY
XDG_RUNTIME_DIR="$(mktemp -d /tmp/teclavia-medir.XXXXXX)"; chmod 700 "$XDG_RUNTIME_DIR"
XDG_DATA_HOME="$XDG_RUNTIME_DIR/datos"; mkdir -p "$XDG_DATA_HOME"
# A display number the server picks itself, so a running X server or a
# second run is never disturbed; each server is waited for, not slept on.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$XDG_RUNTIME_DIR/pantalla" >/dev/null 2>&1 & XVFB=$!
WM=
pulseaudio --daemonize=no --exit-idle-time=-1 -n --load=module-null-sink \
  --load=module-native-protocol-unix >/dev/null 2>&1 & PULSE=$!
trap 'kill $PULSE $WM $XVFB 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT
esperar() { # what, then a command that succeeds once it is ready
  local que=$1; shift
  for _ in $(seq 100); do "$@" >/dev/null 2>&1 && return 0; sleep 0.05; done
  echo "$que did not start" >&2; exit 1
}
esperar "Xvfb" grep -q . "$XDG_RUNTIME_DIR/pantalla"
DISPLAY=":$(cat "$XDG_RUNTIME_DIR/pantalla")"
openbox >/dev/null 2>&1 & WM=$!
esperar "openbox" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
esperar "pulseaudio" test -S "$XDG_RUNTIME_DIR/pulse/native"

echo "== Start-up on Xvfb (process start to first flushed paint), $N runs each"
$B/bench_x arranque 1 $B/bench_hijo arranque >/dev/null   # first run writes the settings file
$B/bench_x arranque "$N" $B/bench_hijo_vacio arranque
$B/bench_x arranque "$N" $B/bench_hijo arranque
$B/bench_hijo preparar-manos
echo "   (hands shown:)"
$B/bench_x arranque "$N" $B/bench_hijo arranque

echo "== Key to typed text on screen (XTest key, first XDamage), longest exercise"
$B/bench_x latencia 300 $B/bench_hijo_vacio escritura
$B/bench_x latencia 300 $B/bench_hijo escritura
echo "   (with every aid a learner may turn on:)"
$B/bench_hijo preparar-ayudas
$B/bench_x latencia 300 $B/bench_hijo escritura
$B/bench_hijo quitar-ayudas

echo "== In-process"
$B/bench_interno
