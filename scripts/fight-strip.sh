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
"$convert" -delay 6 -loop 0 "$frames"/frame-*.png -crop 720x405+290+170 +repage -fuzz 2% -layers Optimize docs/fight.gif
echo "wrote docs/fight.gif"
