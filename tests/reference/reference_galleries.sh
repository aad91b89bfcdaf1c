#!/usr/bin/env bash
# Today's galleries, byte for byte: `wexbo generate --no-cache` of the 60 benchmark photographs
# (tools/make_corpus60.sh) and of the first sample album, in both page styles, against the sha256
# of every file listed in this folder. The classic lists never change; a change that alters the
# modern pages on purpose writes their lists anew with --update-modern and says so.
#   reference_galleries.sh WEXBO CORPUS_FOLDER [--update-modern]
# CORPUS_FOLDER keeps the photographs between runs (they are made again when they differ).
set -u
. "$(dirname "$0")/../cli/program_copy.sh" "$1"
references=$(cd "$(dirname "$0")" && pwd)
corpus=$2
update=${3:-}
listing() { (cd "$1" && find . -type f | LC_ALL=C sort | xargs -d '\n' sha256sum); }

# The photographs first: a change of Debian's wallpapers is not a change of the program.
if ! diff -q <(listing "$corpus" 2>/dev/null) "$references/corpus60-pictures.sha256" >/dev/null; then
  "$references/../../tools/make_corpus60.sh" "$corpus" || fail "could not make the benchmark photographs"
  diff <(listing "$corpus") "$references/corpus60-pictures.sha256" >&2 ||
    fail "the benchmark photographs are not the ones the references were made from (another wallpapers package?)"
fi

failed=0
for source in corpus60 sample; do
  case $source in
  corpus60) folder=$corpus ;;
  sample) folder=$program/gal/Gal_0001 ;;
  esac
  for style in classic modern; do
    name=$style-$source
    out=$work/$name
    "$wexbo" generate "$folder" "$out" --style "$style" --language ENGLISH --no-cache >/dev/null 2>"$work/err" ||
      fail "$name: wexbo generate failed: $(cat "$work/err")"
    if [ "$update" = --update-modern ] && [ "$style" = modern ]; then
      listing "$out" >"$references/$name.sha256"
      echo "wrote $references/$name.sha256"
    elif ! diff -u "$references/$name.sha256" <(listing "$out") >"$work/diff"; then
      echo "FAIL: the $name gallery differs from its reference ($(grep -c '^[-+][0-9a-f]' "$work/diff") lines):" >&2
      head -40 "$work/diff" >&2
      failed=1
    fi
  done
done
[ "$failed" -eq 0 ] || exit 1
echo "ok: every file of the four galleries is as it was"
