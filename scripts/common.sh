# Shared by the scripts of this folder. They work from the project's root, and build under build/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# need PACKAGE...: installs those Debian packages that are missing.
need() {
  local package missing=() sudo=()
  for package; do
    [[ $(dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  ((EUID == 0)) || sudo=(sudo)
  echo "Installing ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq -y --no-install-recommends "${missing[@]}" >/dev/null
}

need g++ cmake make ninja-build libtbb-dev libpng-dev

sanitizers="-g -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -D_GLIBCXX_ASSERTIONS"

# build FLAVOUR [TARGET...]: configures build/FLAVOUR and builds the targets, or everything.
build() {
  local flavour=$1 options
  shift
  case $flavour in
    release) options=(-DCMAKE_BUILD_TYPE=Release) ;;
    debug) options=(-DCMAKE_BUILD_TYPE=Debug) ;;
    sanitized) options=(-DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1 $sanitizers") ;;
    clang)
      need clang-14
      options=(-DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_EXPORT_COMPILE_COMMANDS=ON) ;;
    fuzzer)
      need clang-14 libclang-rt-14-dev llvm-14
      options=(-DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O2 $sanitizers" -DPRORES_FUZZ=ON) ;;
  esac
  cmake -S . -B "build/$flavour" -G Ninja -DCMAKE_COMPILE_WARNING_AS_ERROR="${PRORES_STRICT:-OFF}" --log-level=WARNING "${options[@]}"
  cmake --build "build/$flavour" --target "${@:-all}"
}
