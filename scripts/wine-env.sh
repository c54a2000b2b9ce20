# The environment of every Wine run of this build, sourced by run.sh,
# test.sh, wine-prefix.sh, bench/cpu_share.sh and the build's wine-run
# scripts. Set WINEPREFIX to the build's own prefix (build/win/wine) before
# sourcing this file.
#
# No debug output unless asked for, and no Mono or Gecko install prompts
# while a prefix is made.
export WINEPREFIX="${WINEPREFIX:?WINEPREFIX must name the Wine prefix of the build}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml="

# The Japanese code page: Wine takes code page 932 from this locale although
# glibc has no locale of that name, so it is given to Wine's commands only
# (a shell warns about it in its own environment). wine_env runs a command
# with it; a script that wants another code page sets wine_locale after
# sourcing this file.
wine_locale=ja_JP.UTF-8
wine_env() {
  env LC_ALL="$wine_locale" "$@"
}
