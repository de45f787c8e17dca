#!/usr/bin/env bash
# Fails, naming the files, when a C++ file of the repository is not as the repository's .clang-format
# writes it. `clang-format -i FILE` puts one right.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! out=$(clang-format --dry-run -Werror "${files[@]}" 2>&1); then
  echo "$out" | grep -o '^[^:]*\.\(cpp\|h\)' | sort -u | sed 's/^/check-format: not formatted: /'
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
