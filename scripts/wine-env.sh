#!/usr/bin/env bash
# Wine environment of a build tree: a prefix of its own, no debug output, no
# Mono/Gecko install prompts, no menu entries written for the desktop. Source
# it with the prefix folder to get the environment, or run it to create the
# prefix ahead of time. The first use of a prefix initialises it (wineboot,
# about 20 s) and sets it up for tests; a lock keeps parallel test runs from
# doing that twice.
#
# The set-up, so that runs are alike on every machine and stay in the build tree:
# - Arial, Times New Roman and Courier New are replaced by the Liberation faces
#   of the same metrics through Wine's own replacement settings; fontconfig's
#   choice would be a wider face on a machine without them, and text widths
#   would no longer be Windows' ones.
# - The user folders that Wine links to the Unix home folder (Desktop,
#   Documents, Downloads, Music, Pictures, Videos) become plain folders in the
#   prefix: a desktop shortcut made under Wine would otherwise land in $HOME.
# - winemenubuilder is off and the XDG folders lie in the prefix: Start-menu
#   shortcuts would otherwise become menu entries under $HOME.
# Usage: source scripts/wine-env.sh <prefix>  |  scripts/wine-env.sh <prefix>

if [ $# -ne 1 ]; then
  echo "usage: wine-env.sh <wine prefix folder>" >&2
  return 2 2>/dev/null || exit 2
fi

WINEPREFIX=$(realpath -m "$1")
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export XDG_CONFIG_HOME="$WINEPREFIX/xdg/config" XDG_DATA_HOME="$WINEPREFIX/xdg/data" \
       XDG_CACHE_HOME="$WINEPREFIX/xdg/cache"

zarno_prefix_setup() {
  local user_folder
  for user_folder in "$WINEPREFIX"/drive_c/users/*/*; do
    if [ -L "$user_folder" ]; then
      rm "$user_folder" && mkdir "$user_folder" || return 1
    fi
  done
  cat >"$WINEPREFIX/drive_c/prefix-setup.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="Liberation Sans"
"Times New Roman"="Liberation Serif"
"Courier New"="Liberation Mono"

[HKEY_CURRENT_USER\Software\Wine\DllOverrides]
"winemenubuilder.exe"=""
REG
  wine reg import 'C:\prefix-setup.reg' && wineserver -w && rm "$WINEPREFIX/drive_c/prefix-setup.reg"
}

if [ ! -e "$WINEPREFIX/.set-up" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -e "$WINEPREFIX/.initialised" ]; then
      # The server must have written the registry before the prefix counts as ready.
      wineboot -i && wineserver -w && touch "$WINEPREFIX/.initialised"
    fi &&
    if [ ! -e "$WINEPREFIX/.set-up" ]; then
      zarno_prefix_setup && touch "$WINEPREFIX/.set-up"
    fi
  ) 9>"$WINEPREFIX.lock" || { echo "wine-env.sh: cannot initialise Wine prefix $WINEPREFIX" >&2
                               return 1 2>/dev/null || exit 1; }
fi
