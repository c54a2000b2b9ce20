#!/bin/sh
# Signs one file of the Windows release (pokona.scr, pokona_actions.dll or
# the MSI) with Authenticode, SHA-256, when a certificate is given, and
# otherwise copies it as it is:
#   sign.sh <file> <signed copy>
# from the environment:
#   POKONA_SIGNING_CERT       the certificate and its private key, a PKCS#12 file
#   POKONA_SIGNING_PASSWORD   its password
#   POKONA_SIGNING_TIMESTAMP  an RFC 3161 timestamp server's URL (optional)
# The password reaches osslsigncode in a file of its own (-readpass), made
# by mktemp (readable by this user only), written by the shell's own printf
# and removed when the script ends, so that it is on no command line that ps
# shows (osslsigncode 2.5, Debian 12's own, reads no password from standard
# input); nothing here prints it.
set -e
in=$1
out=$2
[ -n "$in" ] && [ -n "$out" ] || { echo "usage: sign.sh <file> <signed copy>" >&2; exit 2; }
rm -f "$out" "$out.signing"
if [ -z "$POKONA_SIGNING_CERT" ]; then
  cp "$in" "$out"
  exit 0
fi
[ -r "$POKONA_SIGNING_CERT" ] || { echo "sign.sh: cannot read the certificate $POKONA_SIGNING_CERT" >&2; exit 1; }
password=$(mktemp)
trap 'rm -f "$password"' EXIT
trap 'exit 1' HUP INT TERM
printf '%s' "$POKONA_SIGNING_PASSWORD" >"$password"
set -- sign -pkcs12 "$POKONA_SIGNING_CERT" -readpass "$password" -h sha256 -n "Pokona screen saver"
[ -z "$POKONA_SIGNING_TIMESTAMP" ] || set -- "$@" -ts "$POKONA_SIGNING_TIMESTAMP"
if ! log=$(osslsigncode "$@" -in "$in" -out "$out.signing" 2>&1); then
  rm -f "$out.signing"
  echo "sign.sh: $in could not be signed:" >&2
  printf '%s\n' "$log" >&2
  exit 1
fi
mv "$out.signing" "$out"
