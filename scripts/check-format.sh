#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every C++ file in the repository is laid out as .clang-format
# says: clang-format names each place that differs, and the script fails if
# there is one. `clang-format -i FILE` lays a file out so.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "check-format.sh: not a git checkout, so there is no list of the files to check" >&2
    exit 2
fi
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "check-format.sh: $(git ls-files -- '*.cpp' '*.h' | wc -l) C++ files as .clang-format lays them out"
