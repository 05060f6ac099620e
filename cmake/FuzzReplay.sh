#!/usr/bin/env bash
# The corpus replay of a libFuzzer target (cmake/Fuzz.cmake, TILLORA_FUZZ with tests):
#   FuzzReplay.sh <fuzz target> <files or folders>...
# Gives the target every regular file below the folders (in path order) and every file named, so that libFuzzer
# runs its entry point once on each and stops at the first failure, as the plain replay main does in the other
# trees. A path that does not exist is skipped; finding no input at all fails, so that a corpus that went missing
# never passes unnoticed.
set -euo pipefail
target=$1
shift
inputs=()
for path in "$@"; do
  if [ -d "$path" ]; then
    while IFS= read -r -d '' file; do
      inputs+=("$file")
    done < <(find "$path" -type f -print0 | LC_ALL=C sort -z)
  elif [ -f "$path" ]; then
    inputs+=("$path")
  else
    echo "skipped $path (no such file or folder)"
  fi
done
if [ ${#inputs[@]} -eq 0 ]; then
  echo "no corpus input found" >&2
  exit 1
fi
exec "$target" "${inputs[@]}"
