#!/bin/sh
# cmake --install into a private prefix, then the installed programs run
# from there: the command line answers, and the window program, started on
# a folder of its own, gives the league the help pages installed beside it.
# usage: install_check.sh BUILD-DIR WITH-WINDOW(ON|OFF)
set -eu
build=$1
window=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/gridmark-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "install check: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

[ -x "$prefix/bin/gridmark-cli" ] || fail "bin/gridmark-cli is missing"
"$prefix/bin/gridmark-cli" --version | grep -q '^gridmark-cli ' || fail "the installed gridmark-cli does not run"
"$prefix/bin/gridmark-cli" sample "$work/cli-league" >/dev/null || fail "the installed gridmark-cli cannot make a league"
[ -f "$work/cli-league/PLYR_98.DB" ] || fail "the sample league has no player file"

[ "$window" = ON ] || exit 0

[ -x "$prefix/bin/gridmark" ] || fail "bin/gridmark is missing"
for page in welcome.htm features.htm usage.htm new_seas.htm run_seas.htm samphdr.htm football.png; do
    [ -f "$prefix/share/gridmark/support/$page" ] || fail "share/gridmark/support/$page is missing"
done
desktop=$prefix/share/applications/gridmark.desktop
[ -f "$desktop" ] || fail "share/applications/gridmark.desktop is missing"
grep -qx 'Exec=gridmark' "$desktop" || fail "the desktop entry does not start gridmark"
grep -qx 'Icon=gridmark' "$desktop" || fail "the desktop entry names no icon"
[ -f "$prefix/share/icons/hicolor/64x64/apps/gridmark.png" ] || fail "the icon is missing"

# The installed pages, told apart from the source tree's by a mark, are the
# ones the league gets.
printf '<!-- installed copy -->\n' >>"$prefix/share/gridmark/support/welcome.htm"
# No folder given, as from the desktop's menu: the league is made in the
# user's data folder.
XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=offscreen GRIDMARK_TIMING=quit GRIDMARK_SUPPORT= \
    "$prefix/bin/gridmark" >"$work/window.log" 2>&1 || { cat "$work/window.log" >&2; fail "the installed gridmark did not start and close"; }
league=$work/data/Gridmark
[ -f "$league/PLYR_98.DB" ] || fail "no league was made in \$XDG_DATA_HOME/Gridmark"
grep -q 'installed copy' "$league/support/welcome.htm" || fail "the league's welcome page is not the installed one"
