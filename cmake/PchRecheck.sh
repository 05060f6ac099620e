#!/usr/bin/env bash
# The compiler launcher of g++ before 13 with precompiled headers (cmake/PrecompiledHeaders.cmake):
#   PchRecheck.sh <launcher and compiler> <arguments>
#
# g++ 12 keeps no "#pragma GCC diagnostic" of the headers in a precompiled header, so the standard library's own
# silencing of -Warray-bounds, -Wstringop-overflow and -Wstringop-overread inside char_traits.h is lost, and
# those warnings come back as false reports about std::string (for a chain of + above all; fixed in g++ 13).
# A compile that reports one of them is therefore run again without the precompiled header (its headers as
# text, so that nothing else changes) and that compile's result and diagnostics stand: the warnings, and the
# errors of the ci tree, are what they are without precompiled headers.
set -uo pipefail

# The diagnostics are held in memory, not in a temporary file: on a full disk a file would lose the very message
# ("No space left on device") that says why the compile failed.
# The first attempt, with the precompiled header, reports those three as warnings, never as errors: a failed
# compile is never kept by the compiler cache, so an error here would make every later build, however warm, run
# this compile for real before the cached second attempt answers. Whether they are errors is decided by the
# second attempt below, which runs whenever one of them is reported.
first=("$@")
for arg in "$@"; do
  if [[ "$arg" == */CMakeFiles/tillora_pch_*.dir/cmake_pch.hxx ]]; then
    first+=(-Wno-error=array-bounds -Wno-error=stringop-overflow -Wno-error=stringop-overread)
    break
  fi
done
{ report=$("${first[@]}" 2>&1 1>&3 3>&-); status=$?; } 3>&1
if ! grep -qE '\[-W(error=)?(array-bounds|stringop-overflow|stringop-overread)' <<<"$report"; then
  [ -n "$report" ] && printf '%s\n' "$report" >&2
  exit $status
fi

# With TILLORA_PCH_RECHECK_LOG set to a file, each compile run again adds a line to it: its object file and the
# warnings that asked for the second compile (to count what the rechecks cost a tree).
if [ -n "${TILLORA_PCH_RECHECK_LOG:-}" ]; then
  output=
  take_output=false
  for arg in "$@"; do
    if $take_output; then
      output=$arg
      break
    fi
    [ "$arg" = -o ] && take_output=true
  done
  printf '%s %s\n' "$output" "$(grep -oE '\[-W(error=)?(array-bounds|stringop-overflow|stringop-overread)' <<<"$report" |
    sort -u | tr -d '[' | tr '\n' ' ')" >>"$TILLORA_PCH_RECHECK_LOG"
fi

# .../CMakeFiles/tillora_pch_<kind>.dir/cmake_pch.hxx (its .gch beside it) becomes .../pch/tillora_pch_<kind>.hxx,
# the same headers with no precompiled form.
args=()
take_include=false
for arg in "$@"; do
  if $take_include; then
    take_include=false
    if [[ "$arg" =~ ^(.*)/CMakeFiles/(tillora_pch_[a-z]+)\.dir/cmake_pch\.hxx$ ]]; then
      arg="${BASH_REMATCH[1]}/pch/${BASH_REMATCH[2]}.hxx"
    fi
    args+=(-include "$arg")
    continue
  fi
  case "$arg" in
    -include) take_include=true ;;
    -fpch-preprocess | -Winvalid-pch) ;;
    *) args+=("$arg") ;;
  esac
done
"${args[@]}"
