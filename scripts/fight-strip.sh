#!/usr/bin/env bash
# Makes docs/fight.gif: the first level's first fight as the game draws it offscreen, frame by frame
# (build/tools/stackfall-frames), put together by ImageMagick (Debian's imagemagick package).
set -euo pipefail
cd "$(dirname "$0")/.."
convert=/usr/bin/convert-im6.q16
[ -x "$convert" ] || { echo "fight-strip.sh: needs ImageMagick (apt-get install imagemagick)" >&2; exit 1; }
cmake --build build --target stackfall-frames >/dev/null
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
echo '[{"press": "PLAYGAME"}, {"wait": 1.3}, {"drag": {"column": 1, "floor": 2}}, {"wait": 2.6}]' >"$frames/fight.json"
SDL_VIDEODRIVER=dummy build/tools/stackfall-frames content/levels/level_001.csv "$frames/fight.json" "$frames" \
  1.2 0.06 60 1280 720
# One palette for every frame (from a frame of the fight), so unchanged pixels stay the same colour and
# the optimiser can leave them out instead of leaving blocks of other shades behind.
"$convert" "$frames"/frame-020.png -crop 720x405+290+170 +repage +dither -colors 128 "$frames/palette.png"
"$convert" -delay 6 -loop 0 "$frames"/frame-*.png -crop 720x405+290+170 +repage +dither -remap "$frames/palette.png" \
  -layers Optimize docs/fight.gif
echo "wrote docs/fight.gif"
