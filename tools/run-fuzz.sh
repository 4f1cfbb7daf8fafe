#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a bounded time.
set -euo pipefail
echo "no fuzz targets yet"
