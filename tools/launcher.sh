#!/usr/bin/env bash
# The CMake argument that puts ccache in front of the compiler, when ccache is installed and the caller
# chose no launcher of their own; nothing otherwise.
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
  echo "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
fi
