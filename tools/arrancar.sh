#!/usr/bin/env bash
# The README's first command: installs the Debian packages, builds the
# program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/instalar.sh
cmake --preset normal
cmake --build --preset normal
exec ./build/teclavia
