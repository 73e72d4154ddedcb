#!/usr/bin/env bash
# Wine environment of a build tree: a prefix of its own, no debug output, no
# Mono/Gecko install prompts. Source it with the prefix folder to get the
# environment, or run it to create the prefix ahead of time. The first use of a
# prefix initialises it (wineboot, about 20 s); a lock keeps parallel test runs
# from initialising it twice.
# Usage: source scripts/wine-env.sh <prefix>  |  scripts/wine-env.sh <prefix>

if [ $# -ne 1 ]; then
  echo "usage: wine-env.sh <wine prefix folder>" >&2
  return 2 2>/dev/null || exit 2
fi

WINEPREFIX=$(realpath -m "$1")
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

if [ ! -e "$WINEPREFIX/.initialised" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -e "$WINEPREFIX/.initialised" ]; then
      # The server must have written the registry before the prefix counts as ready.
      wineboot -i && wineserver -w && touch "$WINEPREFIX/.initialised"
    fi
  ) 9>"$WINEPREFIX.lock" || { echo "wine-env.sh: cannot initialise Wine prefix $WINEPREFIX" >&2
                               return 1 2>/dev/null || exit 1; }
fi
