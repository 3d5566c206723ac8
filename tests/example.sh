#!/usr/bin/env bash
# Runs the example as a user would: example.sh MAKE_TEST_CARD DECODE_FRAME
set -euo pipefail
example=$(realpath "$2")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$1" >"$folder/card.frame"
cd "$folder"

fail() { echo "FAILED: $*" >&2; exit 1; }
bytes_at() { od -An -tu1 -j "$2" -N "$3" "$1" | xargs; }

# The second bar is yellow.
"$example" card.frame half.raw 1 8 argb
[[ $(stat -c %s half.raw) == $((320 * 180 * 4)) ]] || fail "the size of the raw samples"
[[ $(bytes_at half.raw $((60 * 4)) 4) == "255 255 255 0" ]] || fail "the raw samples"

# Width, height, depth and colour type, from the PNG's header.
"$example" card.frame full.png 0 10 video-argb
[[ $(bytes_at full.png 16 10) == "0 0 2 128 0 0 1 104 16 6" ]] || fail "the PNG's header"

# refused MESSAGE ARGUMENT...
refused() {
  local expected=$1 message
  shift
  if message=$("$example" "$@" 2>&1 >/dev/null); then fail "accepted: $*"; fi
  [[ $message == *"$expected"* && $message != *$'\n'* ]] || fail "$*: $message"
  [[ ! -e out.png ]] || fail "left a file: $*"
}
head -c 27 card.frame >header.frame
head -c 5000 card.frame >cut.frame
{ head -c 16 card.frame && printf '\377\377\377\377' && tail -c +21 card.frame; } >huge.frame
head -c 6 card.frame >six.frame
perl -e 'srand(1); print map { chr(int(rand(256))) } 1 .. 4096' >random.bytes
printf '\0\0\0\24ftypqt  \0\0\2\0qt  \0\0\0\10wide' >start.mov
printf '\6\16\53\64\2\5\1\1\15\1\2\1\1\2\4\0' >start.mxf
refused "usage: decode-frame INPUT OUTPUT REDUCTION DEPTH CODING, where REDUCTION is 0|1|2|3" card.frame out.png
refused "cannot read" missing.frame out.png 0 8 argb
refused "cannot read" . out.png 0 8 argb
refused "too short" huge.frame out.png 0 8 argb
refused "too short" header.frame out.png 0 8 argb
refused "too short" cut.frame out.png 0 8 argb
refused "too short" six.frame out.png 0 8 argb
for other in random.bytes start.mov start.mxf; do refused "$other does not hold a frame" "$other" out.png 0 8 argb; done
refused "bad reduction" card.frame out.png 4 8 argb
refused "bad depth" card.frame out.png 0 12 argb
refused "a PNG needs" card.frame out.png 0 8 ycbcr
refused "not supported for this color coding" card.frame out.png 1 16 argb
refused "cannot write" card.frame missing/out.png 0 8 argb
(trap '' XFSZ && ulimit -f 1 && refused "cannot write" card.frame out.png 0 8 argb)
