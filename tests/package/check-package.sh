#!/usr/bin/env bash
# The desktop package, as make package builds it and a player's system would take it: builds
# the package preset's tree (build/package, apart from the release tree that make build
# makes) and its .deb (cpack), checks what it installs and what it depends on, has lintian
# check it as Debian does, validates its menu entry and its AppStream metadata, and starts
# the unpacked game headless: drawing one frame, to see that it finds its set-up data
# (../share/ropeline from /usr/games) and its font, and playing to the rate-us prompt, whose
# RATE opens nothing unless a link is given.
# Usage: check-package.sh <source directory> <application identifier>
set -euo pipefail
source_dir=$1
app_id=$2
build="$source_dir/build/package"
mkdir -p "$build"
work=$(mktemp -d "$build/package-check.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "check-package: $*" >&2
  exit 1
}

# Two jobs: the suite runs other tests beside this one.
(cd "$source_dir" && cmake --preset package && cmake --build --preset package -j 2 --target ropeline ropeline_icons) \
  >"$work/build.log" 2>&1 || { tail -n 50 "$work/build.log" >&2; fail "the package preset did not build"; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
expected=(
  ./usr/games/ropeline
  ./usr/share/ropeline/setup.json
  "./usr/share/applications/$app_id.desktop"
  "./usr/share/metainfo/$app_id.metainfo.xml"
  ./usr/share/doc/ropeline/copyright
  ./usr/share/doc/ropeline/changelog.gz
  ./usr/share/man/man6/ropeline.6.gz
)
for size in 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for path in "${expected[@]}"; do
  grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
# Nothing outside /usr: no build paths, no stray install rules.
unexpected=$(grep -v '^\./usr/' <<<"$contents" | grep -vxF './' || true)
[ -z "$unexpected" ] || fail "the package installs outside /usr: $unexpected"

depends=$(dpkg-deb -f "$deb" Depends)
for package in fonts-dejavu-core libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsqlite3-0; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "the package does not depend on $package: $depends"
done

# Debian's own checks: any error fails (warnings and notes are printed, for whoever looks).
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log" >&2; fail "lintian finds errors"; }

root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop="$root/usr/share/applications/$app_id.desktop"
desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
grep -qxF "Icon=$app_id" "$desktop" || fail "the desktop entry does not name the packaged icon"
grep -qxF "Exec=ropeline" "$desktop" || fail "the desktop entry does not start the packaged game"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "the AppStream metadata is not valid"; }

# The screenshot needs the renderer, and the renderer the font: without it the frame is not
# drawn and an error line says why.
"$root/usr/games/ropeline" --headless --seconds 1 --data-dir "$work/data" --screenshot "$work/frame.png" \
  >/dev/null 2>"$work/game.log" || { cat "$work/game.log" >&2; fail "the packaged game failed"; }
if grep -q "\[error\]" "$work/game.log"; then
  cat "$work/game.log" >&2
  fail "the packaged game logged an error"
fi
if grep -qi "set-up file" "$work/game.log"; then
  cat "$work/game.log" >&2
  fail "the packaged game did not find its set-up data"
fi
[ -s "$work/frame.png" ] || fail "the packaged game drew no frame (no font?)"

# The rate-us link is empty unless configured, and with none the prompt never comes (nothing
# stored, as if its time had not come); with a link in the remote values it comes a second
# after the first reel here, and its RATE opens the link.
rate() {
  local data="$work/rate-data-$1"
  shift
  printf 'frames 3\npress add\nwait 10\npress OnClick_Rate\nframes 2\ndump\n' >"$work/rate.script"
  "$root/usr/games/ropeline" --headless --script "$work/rate.script" --data-dir "$data" \
    --remote RateUsPopupAsTime=1 "$@" >"$work/rate.out" 2>"$work/rate.log" ||
    { cat "$work/rate.log" >&2; fail "the packaged game failed on the rate-us script"; }
  grep '^STATE ' "$work/rate.out" || fail "the rate-us script printed no state"
}
state=$(rate default)
grep -qxF 'IGNORED OnClick_Rate' "$work/rate.out" || fail "the package asked to rate with no store to send a player to"
grep -qF '"PREF_RATE_US":0' <<<"$state" || fail "the package stored a rate-us prompt it never showed"
state=$(rate configured --remote "RateUsLink=https://rate.example/ropeline")
grep -q '^IGNORED' "$work/rate.out" && fail "the configured prompt's RATE was ignored"
grep -qF '"PREF_RATE_US_ACCEPTED":1' <<<"$state" || fail "RATE was not taken"
grep -qF '"links":["https://rate.example/ropeline"]' <<<"$state" || fail "a configured link was not opened: $state"

echo "check-package: $(basename "$deb") installs ${#expected[@]} checked files, passes lintian, starts from its tree and asks to rate only where a link is configured"
