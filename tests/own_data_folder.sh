#!/bin/sh
# own_data_folder.sh ROOT TEST-BINARY ARGS...: runs one test case with XDG_DATA_HOME set to a
# folder of its own below ROOT, named after the case, so that cases running side by side never
# read or clear each other's settings and saved maps.
root=$1
shift
for arg in "$@"; do
  case "$arg" in --gtest_filter=*) name=${arg#--gtest_filter=} ;; esac
done
export XDG_DATA_HOME="$root/${name:-listing}"
# One process a case: LeakSanitizer's check at exit crashes in its own thread tracer when the
# software GL driver's threads are still up (map 11's people frame, every run), so the leak check
# is off for single cases unless the caller asks for it; the address checks stay on.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
exec "$@"
