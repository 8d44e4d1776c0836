#!/usr/bin/env bash
# Installs what is missing, builds the test preset (AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh test
cmake --preset test
cmake --build --preset test
ctest --preset test
