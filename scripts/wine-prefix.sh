#!/bin/sh
# Makes the Wine prefix $WINEPREFIX ready for pokona.scr: created, with the
# Japanese Windows font names mapped to the installed IPA fonts (as a
# Japanese Windows has them), and Wine's background services started.
set -e
. "$(dirname "$0")/wine-env.sh"
wine_env wineboot -i >/dev/null 2>&1
key='HKCU\Software\Wine\Fonts\Replacements'
wine_env wine reg add "$key" /v 'ＭＳ 明朝' /d 'IPAMincho' /f >/dev/null 2>&1
wine_env wine reg add "$key" /v 'ＭＳ Ｐ明朝' /d 'IPAPMincho' /f >/dev/null 2>&1
wine_env wine reg add "$key" /v 'ＭＳ ゴシック' /d 'IPAGothic' /f >/dev/null 2>&1
wine_env wine reg add "$key" /v 'ＭＳ Ｐゴシック' /d 'IPAPGothic' /f >/dev/null 2>&1
# Starting a program brings up Wine's services now, so that they are not
# started later by a test, where they would hold its output open.
wine_env wine cmd /c exit >/dev/null 2>&1
