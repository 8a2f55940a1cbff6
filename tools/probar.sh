#!/usr/bin/env bash
# The README's test command: installs what the build and the tests need
# (Debian packages), builds everything and runs every test, with a sound
# server of its own (a null sink) for the sound tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/instalar.sh

cmake --preset normal
cmake --build --preset normal

export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR="$(mktemp -d /tmp/teclavia-pruebas.XXXXXX)"
chmod 700 "$XDG_RUNTIME_DIR"
pulseaudio --daemonize=no --exit-idle-time=-1 -n \
  --load=module-null-sink --load=module-native-protocol-unix >"$XDG_RUNTIME_DIR/pulse.log" 2>&1 &
PULSE=$!
trap 'kill $PULSE 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT
for _ in $(seq 50); do [ -S "$XDG_RUNTIME_DIR/pulse/native" ] && break; sleep 0.1; done
export TECLAVIA_SONIDO_REQUERIDO=1

ctest --preset normal

# The same suite once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer (any report fails the run). Leak checking is
# off: the desktop libraries keep caches until exit, and the sound thread
# lives as long as the process on purpose (CMakePresets.json holds the flags).
# The Debian package is built, checked and installed from the first build only.
cmake --preset asan
cmake --build --preset asan
ctest --preset asan
