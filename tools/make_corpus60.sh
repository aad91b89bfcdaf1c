#!/usr/bin/env bash
# Makes the 60 benchmark photographs from Debian's plasma-workspace-wallpapers into OUTPUT (made
# anew): tools/make_corpus60.sh OUTPUT
# The package ships 24 distinct JPEG files (every smaller resolution of a set is a link to its
# largest file), so the 60 are:
#   24 distinct shipped JPEGs (the largest of each wallpaper, then the other portrait ones);
#   19 distinct shipped PNG wallpapers, encoded by ImageMagick at quality 90;
#   12 lossless 2:3 portrait crops (jpegtran) of the 12 camera photographs;
#    5 lossless 4:3 crops of the five 5120x2880 JPEGs.
# The same files on every run of one Debian release: the reference galleries are made from them.
set -euo pipefail
out=${1:?usage: make_corpus60.sh OUTPUT}
walls=/usr/share/wallpapers
rm -rf "$out"
mkdir -p "$out"
n=0
next() { # sets dst to the next numbered name for NAME
  n=$((n + 1))
  printf -v dst '%s/p%02d_%s.jpg' "$out" "$n" "$1"
}
wallpaper_name() { # .../wallpapers/X/contents/images[_dark]/file -> X, or XDark
  local dir name
  dir=$(dirname "$1")
  name=$(basename "$(dirname "$(dirname "$dir")")")
  [[ $dir == *_dark ]] && name=${name}Dark
  echo "$name"
}

for dir in "$walls"/*/contents/images "$walls"/*/contents/images_dark; do
  f=$(ls -S "$dir"/*.jpg 2>/dev/null | head -1 || true)
  [ -n "$f" ] || continue
  next "$(wallpaper_name "$f")"
  cp "$f" "$dst"
done
for f in $(find "$walls" -path '*/images*' -name '*.jpg' -type f | sort); do
  cmp -s "$f" "$(ls -S "$(dirname "$f")"/*.jpg | head -1)" && continue
  next "$(wallpaper_name "$f")_portrait"
  cp "$f" "$dst"
done
for f in $(find "$walls" -path '*/images*' -name '*.png' -type f | sort); do
  name=$(wallpaper_name "$f")
  [[ $(basename "$f" .png) == 1080x1920 ]] && name=${name}_portrait
  next "${name}_png"
  /usr/bin/convert "$f" -background white -alpha remove -alpha off -quality 90 "$dst" 2>/dev/null
done
for name in Autumn BytheWater ColdRipple DarkestHour EveningGlow FallenLeaf Grey Kite OneStandsOut PastelHills Path summer_1am; do
  f=$(ls -S "$walls/$name"/contents/images/*.jpg | head -1)
  read -r width height < <(/usr/bin/identify -format '%w %h\n' "$f" 2>/dev/null)
  crop=$(((height * 2 / 3 + 15) / 16 * 16))
  x=$(((width - crop) / 2 / 16 * 16))
  next "${name}_crop23"
  jpegtran -copy all -crop "${crop}x${height}+${x}+0" -outfile "$dst" "$f"
done
for name in Flow Honeywave SafeLanding Shell Volna; do
  next "${name}_crop43"
  jpegtran -copy all -crop 3840x2880+640+0 -outfile "$dst" "$walls/$name/contents/images/5120x2880.jpg"
done
[ "$n" -eq 60 ] || { echo "make_corpus60.sh: made $n pictures, not 60" >&2; exit 1; }
