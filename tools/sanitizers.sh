#!/usr/bin/env bash
# Builds the tests with AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer into build-asan/
# and runs the whole suite there; any report fails its test. `bounds` is left out: GCC 12 miscompiles it
# on arrays of member-function pointers. Optimised lightly and with line numbers only (-O1 -g1): reports
# still name file and line, and the build takes about half the time of -O2 -g.
#   tools/sanitizers.sh [ctest arguments]   build, then run
#   tools/sanitizers.sh --build             build only
#   tools/sanitizers.sh --test [ctest ...]  run what was built
set -euo pipefail
cd "$(dirname "$0")/.."
step=all
case "${1:-}" in
  --build) step=build; shift ;;
  --test) step=test; shift ;;
esac

if [ "$step" != test ]; then
  flags="-fsanitize=address,undefined -fno-sanitize=bounds -fno-sanitize-recover=all -fno-omit-frame-pointer"
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLORVANTA_BENCH=OFF $(tools/launcher.sh) \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
  cmake --build build-asan -j"$(nproc)"
fi
[ "$step" != build ] || exit 0

export QT_QPA_PLATFORM=offscreen
# GCC 12's runtime takes a thread-local block of a loaded library that starts 16 bytes into a page for one with
# an old glibc header and reads its bounds from the allocator's own header: the leak checker then crashes at exit
# ("Tracer caught signal 11"). Such blocks are heap blocks that the threads' own storage points to, so the leak
# check still sees what they hold without the runtime following them.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" "$@"
