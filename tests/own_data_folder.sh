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
exec "$@"
