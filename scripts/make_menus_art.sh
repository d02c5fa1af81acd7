#!/bin/sh
# Draws the menus' own art: the logo screen's progress font (resources/loader/
# jindu.fnt and its page jindu.png: the digits and "%", white with a dark edge, in
# cells of 32 x 48) and its progress bar. Other menu pictures are left to the
# placeholders. Needs ImageMagick's convert and the DejaVu fonts.
set -e
out="$(dirname "$0")/../resources/loader"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
chars="0 1 2 3 4 5 6 7 8 9 %"
i=0
files=""
fnt="$tmp/jindu.fnt"
printf 'info face="jindu" size=36\ncommon lineHeight=48 base=38 scaleW=352 scaleH=48 pages=1\npage id=0 file="jindu.png"\nchars count=11\n' >"$fnt"
for c in $chars; do
    convert -size 32x48 xc:none -font DejaVu-Sans-Mono-Bold -pointsize 36 -gravity center \
        -stroke '#5a2d0c' -strokewidth 5 -annotate +0+0 "$c" \
        -stroke none -fill white -annotate +0+0 "$c" "$tmp/g$i.png"
    files="$files $tmp/g$i.png"
    code=$(printf '%d' "'$c")
    printf 'char id=%d x=%d y=0 width=32 height=48 xoffset=0 yoffset=0 xadvance=24 page=0\n' "$code" $((i * 32)) >>"$fnt"
    i=$((i + 1))
done
# shellcheck disable=SC2086
convert $files +append +repage -depth 8 -define png:color-type=6 "$out/jindu.png"
cp "$fnt" "$out/jindu.fnt"
convert -size 420x34 xc:none -fill '#fff3e0' -stroke '#8a4b1c' -strokewidth 3 \
    -draw "roundrectangle 2,2 417,31 15,15" -depth 8 "$out/jindutiao_bg.png"
convert -size 404x22 xc:none -fill '#ff7fa8' -draw "roundrectangle 0,0 403,21 10,10" \
    -fill '#ffc2d6' -draw "roundrectangle 6,3 397,8 3,3" -depth 8 "$out/jindutiao.png"
# The dots along the stage map's path.
mkdir -p "$out/../ditu"
convert -size 18x18 xc:none -fill '#fffbe8' -stroke '#b07a3c' -strokewidth 2 -draw "circle 9,9 9,2" \
    -depth 8 "$out/../ditu/dian.png"
