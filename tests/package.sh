#!/usr/bin/env bash
# Uses the library in each way that a host can: package.sh BUILD_FOLDER
set -euo pipefail
source=$(realpath "$(dirname "$0")/..")
build=$(realpath "$1")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"

try_example() { "$source/tests/example.sh" "$build/tests/make-test-card" "$1"; }

cmake --install "$build" --prefix installed >/dev/null
mv installed moved
libdir=$(dirname "$(find "$folder/moved" -name libprores-decoder.so)")

echo "The exported symbols"
nm -D --defined-only --demangle --format=just-symbols "$libdir/libprores-decoder.so" | sed 's/(.*//' | LC_ALL=C sort -u |
  diff - <(printf 'prores::PixelBuffer::%s\n' GetBytesPerSample GetMaxSampleValue PixelBuffer operator=
    printf 'prores::ProResDecoderInterface::%s\n' DecompressFrameFromBits GetIPPLibVersion GetMaxOptType \
      GetTBBVersionInfo describeDecodedFrame operator=)

echo "find_package"
cmake -S "$source/examples" -B found -G Ninja -DCMAKE_PREFIX_PATH="$folder/moved" >/dev/null
cmake --build found
try_example found/decode-frame

echo "pkg-config"
read -ra flags < <(PKG_CONFIG_PATH=$libdir/pkgconfig pkg-config --cflags --libs prores-decoder libpng)
g++ -std=c++20 "$source/examples/DecodeFrame.cpp" -o by-pkg-config "${flags[@]}" -Wl,-rpath,"$libdir"
try_example by-pkg-config

echo "add_subdirectory"
mkdir host
cat >host/CMakeLists.txt <<END
cmake_minimum_required(VERSION 3.22)
project(Host LANGUAGES CXX)
include(CTest)
add_subdirectory("$source" decoder)
if(TARGET prores-builder)
  message(FATAL_ERROR "The library brought its tests along.")
endif()
add_subdirectory("$source/examples" example)
END
cmake -S host -B nested -G Ninja >/dev/null
cmake --build nested >nested/log || { cat nested/log; exit 1; }
try_example nested/example/decode-frame
