#!/bin/sh
# The release's signing step (cmake/sign.sh) on copies of the built files:
# with a throwaway certificate (a CA of its own and a code-signing
# certificate it issued, in a PKCS#12 file with a password) pokona.scr,
# pokona_actions.dll and an MSI come out with Authenticode SHA-256
# signatures that osslsigncode verifies against that CA, and the password is
# on no command line and in no output, nor left in a file; a wrong password fails and leaves no
# file; without a certificate the file is copied as it is.
# Usage: signing_test.sh <sign.sh> <pokona.scr> <pokona_actions.dll> <package.msi>
set -e
sign=$1
shift
osslsigncode=$(command -v osslsigncode) || { echo "no osslsigncode (scripts/install-deps.sh installs it)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

cd "$work"
openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 -subj "/CN=Pokona throwaway CA" \
  -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign 2>/dev/null
openssl req -newkey rsa:2048 -nodes -keyout signer.key -out signer.csr -subj "/CN=Pokona throwaway signer" 2>/dev/null
printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' >signer.ext
openssl x509 -req -in signer.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 -extfile signer.ext \
  -out signer.pem 2>/dev/null
password="throwaway-$(od -An -N8 -tx1 /dev/urandom | tr -d ' \n')"
PASSWORD=$password openssl pkcs12 -export -inkey signer.key -in signer.pem -certfile ca.pem -out signer.p12 \
  -passout env:PASSWORD

# osslsigncode as the signing step finds it on the PATH, noting each command
# line it is given.
mkdir shim
cat >shim/osslsigncode <<SHIM
#!/bin/sh
printf '%s\n' "\$*" >>"$work/command-lines"
exec "$osslsigncode" "\$@"
SHIM
chmod +x shim/osslsigncode
: >command-lines
# The signing step's temporary files, which must all be gone after it.
mkdir tmp

for file in "$@"; do
  name=$(basename "$file")
  cp "$file" "in-$name"
  if ! TMPDIR="$work/tmp" PATH="$work/shim:$PATH" POKONA_SIGNING_CERT="$work/signer.p12" POKONA_SIGNING_PASSWORD="$password" \
       "$sign" "in-$name" "signed-$name" >"output-$name" 2>&1; then
    fail "$name was not signed: $(cat "output-$name")"
    continue
  fi
  if ! "$osslsigncode" verify -CAfile ca.pem -in "signed-$name" >"verify-$name" 2>&1; then
    fail "$name: the signature does not verify: $(cat "verify-$name")"
  fi
  grep -q "Signature verification: ok" "verify-$name" || fail "$name: no valid signature: $(cat "verify-$name")"
  grep -qi "digest algorithm *: *SHA256" "verify-$name" || fail "$name: not signed with SHA-256: $(cat "verify-$name")"
  grep -q "Pokona throwaway signer" "verify-$name" || fail "$name: not signed by the given certificate"
done
grep -q -- "-readpass" command-lines || fail "osslsigncode was never run: $(cat command-lines)"
if grep -qF -- "$password" command-lines output-*; then fail "the password was shown"; fi

# A wrong password: no file, a failure, and still no password shown.
name=$(basename "$1")
if TMPDIR="$work/tmp" PATH="$work/shim:$PATH" POKONA_SIGNING_CERT="$work/signer.p12" POKONA_SIGNING_PASSWORD="not-$password" \
     "$sign" "in-$name" wrong >wrong-output 2>&1; then
  fail "signed with a wrong password"
fi
[ ! -e wrong ] || fail "a wrong password left a file"
if grep -qF -- "$password" wrong-output command-lines; then fail "the password was shown"; fi
[ -z "$(ls -A tmp)" ] || fail "the signing step left files behind: $(ls -A tmp)"

# No certificate: the file as it is, unsigned.
POKONA_SIGNING_CERT= "$sign" "in-$name" unsigned
cmp -s "in-$name" unsigned || fail "without a certificate the file was changed"
if "$osslsigncode" verify -CAfile ca.pem -in unsigned >/dev/null 2>&1; then fail "an unsigned copy verifies"; fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "signed and verified: $*"
