#!/usr/bin/env bash
# Runs the built suite (build/) at chosen moments, in two time zones and two locales, with the clock set
# by libfaketime (package faketime): a test that passes only at some hours, on some days or in some
# locale fails here. Prints one line a run and the failed tests; exits 1 when any run failed.
#   tools/clockmatrix.sh ["YYYY-MM-DD HH:MM:SS" ...]
set -uo pipefail
cd "$(dirname "$0")/.."
preload=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
[ -f "$preload" ] || { echo "clockmatrix.sh: libfaketime is missing (apt-get install faketime)" >&2; exit 1; }
moments=("$@")
[ ${#moments[@]} -gt 0 ] || moments=("2026-12-13 00:05:00" "2026-12-13 09:59:00" "2026-12-13 10:00:00"
                                     "2026-12-13 23:59:00" "2028-02-29 09:59:00" "2028-02-29 23:59:00"
                                     "2026-12-31 10:00:00" "2026-12-31 23:59:00")
export QT_QPA_PLATFORM=offscreen
status=0
for moment in "${moments[@]}"; do
  for zone in Europe/Budapest UTC; do
    for locale in hu_HU.UTF-8 C.UTF-8; do
      log=$(mktemp)
      env LD_PRELOAD="$preload" FAKETIME="@$moment" FAKETIME_DONT_FAKE_MONOTONIC=1 TZ="$zone" \
          LANG="$locale" LC_ALL="$locale" ctest --test-dir build -j"$(nproc)" >"$log" 2>&1
      result=$?
      echo "$moment $zone $locale: $(grep -E 'tests passed' "$log" || echo 'no result')"
      if [ "$result" != 0 ]; then
        status=1
        grep -E '\((Failed|Timeout|SEGFAULT|Subprocess aborted)\)' "$log"
        cp build/Testing/Temporary/LastTestsFailed.log "$log.failed" 2>/dev/null || true
        cp build/Testing/Temporary/LastTest.log "$log.all"
        echo "  the tests' output: $log.all"
        continue
      fi
      rm -f "$log"
    done
  done
done
exit "$status"
