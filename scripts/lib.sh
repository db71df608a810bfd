# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# Sourced by the scripts and the shell tests: the idioms they share. It only defines functions;
# a script calls what it needs.

# fail MESSAGE...: says what went wrong, after the script's name, and ends the script with status 1.
fail() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

# fail_log LOG MESSAGE...: fail, after showing the end of LOG, the output of what went wrong.
fail_log() {
  local log=$1
  shift
  tail -n 40 "$log" >&2 || true
  fail "$@"
}

# run_logged LOG COMMAND [ARG...]: runs COMMAND with its output in LOG; if it fails, so does the
# script, showing the end of LOG.
run_logged() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 || fail_log "$log" "$* failed"
}

# need TOOL... PROFILE: fails unless every TOOL is there (a command, or a program's path), saying
# that scripts/install-deps.sh PROFILE installs it.
need() {
  local profile=${*: -1} tool
  for tool in "${@:1:$#-1}"; do
    command -v "$tool" >/dev/null || fail "$tool is missing; scripts/install-deps.sh $profile installs it"
  done
}

# parallel_levels: how many compilers CMake's builds and how many tests CTest run at once, unless
# the caller said: one for each processor.
parallel_levels() {
  export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
  export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
}

# at_exit COMMAND [ARG...]: runs COMMAND when the script exits, however it exits, the last one
# registered first. The arguments are taken as they are now; a function reads its variables then.
lib_at_exit=()
at_exit() {
  local command
  printf -v command '%q ' "$@"
  lib_at_exit=("$command" "${lib_at_exit[@]}")
  trap lib_run_at_exit EXIT
}
lib_run_at_exit() {
  local command
  for command in "${lib_at_exit[@]}"; do eval "$command" || true; done
}

# put_in_place NEW FINAL: the folder NEW, made whole, takes the place of FINAL in one rename, so
# that a run stopped halfway leaves nothing that a later run would take for finished. NEW lies
# beside FINAL (the same file system), made by the caller, who has it removed at exit (at_exit)
# should the run fail before.
put_in_place() {
  rm -rf "$2"
  mv "$1" "$2"
}

# wait_for TRIES INTERVAL COMMAND [ARG...]: runs COMMAND until it succeeds, at most TRIES times
# INTERVAL seconds apart and once more at the end; fails (status 1) if it never did. COMMAND
# may end the script itself (fail) when waiting on is pointless.
wait_for() {
  local tries=$1 interval=$2 try
  shift 2
  for ((try = 0; try < tries; try++)); do
    "$@" && return 0
    sleep "$interval"
  done
  "$@"
}

# alive PID: whether the process runs. stop PID: ends the script's own background process PID and
# waits for it, unless it was waited for already (its number may then be another's).
alive() { kill -0 "$1" 2>/dev/null; }
stop() {
  if jobs -p | grep -qx "$1"; then
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
  fi
}

# print_summary FILE: the benchmarks' summary as a table, from FILE's lines of name, figure, goal
# and verdict separated by tabs, as bench_startup and bench_ui write them.
print_summary() {
  echo "== Summary"
  printf '%-46s %14s %10s  %s\n' "figure" "measured" "goal" ""
  printf '%-46s %14s %10s  %s\n' "------" "--------" "----" ""
  while IFS=$'\t' read -r name figure goal verdict; do
    printf '%-46s %14s %10s  %s\n' "$name" "$figure" "$goal" "$verdict"
  done <"$1"
}
