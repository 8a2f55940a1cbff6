#!/usr/bin/env bash
# The README's test command: installs what the build and the tests need
# (Debian packages), builds everything and runs every test, with a sound
# server of its own (a null sink) for the sound tests.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" = 0 ]; then SUDO=; else SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends $(grep -v '^#' tools/paquetes.txt)

cmake -S . -B build -G Ninja
cmake --build build

export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR="$(mktemp -d /tmp/teclavia-pruebas.XXXXXX)"
chmod 700 "$XDG_RUNTIME_DIR"
pulseaudio --daemonize=no --exit-idle-time=-1 -n \
  --load=module-null-sink --load=module-native-protocol-unix >"$XDG_RUNTIME_DIR/pulse.log" 2>&1 &
PULSE=$!
trap 'kill $PULSE 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT
for _ in $(seq 50); do [ -S "$XDG_RUNTIME_DIR/pulse/native" ] && break; sleep 0.1; done
export TECLAVIA_SONIDO_REQUERIDO=1

QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j2
