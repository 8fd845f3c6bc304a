#!/usr/bin/env bash
# What a user gets from the two packages: builds the Debian package and the
# Windows zip, lints the package, installs it on this machine (as root: CI's
# machine is a throwaway), runs the installed program on an installed example,
# checks the installed kit, its serving command and the man page, then runs the
# zip's program under Wine and wants the very same page.
set -euo pipefail
cd "$(dirname "$0")/../.."

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'kill "${server:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

cmake --workflow --preset deb
deb=$(ls build/deb/tarnwick_*.deb)
# The package as Debian's own checker sees it: an error or a warning fails.
lintian --fail-on error,warning "$deb" || fail "lintian finds fault with $deb"
# A new version needs its entry in the changelog, which lintian does not check.
logged=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/tarnwick/changelog.gz |
    gzip -dc | dpkg-parsechangelog -l- -SVersion)
[ "$logged" = "$(dpkg-deb -f "$deb" Version)" ] ||
    fail "the changelog's latest entry is $logged, the package $(dpkg-deb -f "$deb" Version)"
apt-get install -y --reinstall "./$deb"

# The installed program on an installed example, in a folder of its own.
mkdir "$work/linux"
cp /usr/share/doc/tarnwick/examples/family.lst "$work/linux/"
(cd "$work/linux" && tarnwick family.lst) || fail "installed tarnwick exited with $?"
[ -s "$work/linux/family.htm" ] || fail "no page written"
[ "$(head -c 3 "$work/linux/family.htm" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
    fail "page does not start with the byte-order mark"
[ ! -e "$work/linux/family.txt" ] || fail "the page file was left behind"
tarnwick --version | grep -q '^Tarnwick 1.2' || fail "--version"
# The page that carries its script host: the installed program has it built in.
mkdir "$work/linux-standalone"
cp /usr/share/doc/tarnwick/examples/family.lst "$work/linux-standalone/"
(cd "$work/linux-standalone" && tarnwick --standalone family.lst) ||
    fail "installed tarnwick --standalone exited with $?"
grep -q 'data-placeholder="data:image/png;base64,' "$work/linux-standalone/family.htm" &&
    ! grep -q '<script type="text/javascript" src=' "$work/linux-standalone/family.htm" ||
    fail "the installed program's --standalone page does not carry the script host"

# The kit, served from where it was installed.
kit=/usr/share/tarnwick/host
for file in jsapi Graph/network/network.js VR/style/noimage.png serve.py; do
    [ -s "$kit/$file" ] || fail "installed kit lacks $file"
done
port=18637
python3 "$kit/serve.py" "$port" >"$work/serve.log" 2>&1 &
server=$!
for _ in $(seq 50); do
    if python3 -c "import urllib.request,sys; urllib.request.urlopen(sys.argv[1], timeout=1)" \
        "http://127.0.0.1:$port/jsapi" 2>/dev/null; then
        break
    fi
    sleep 0.2
done
for file in jsapi Graph/network/network.js VR/style/noimage.png; do
    python3 - "http://127.0.0.1:$port/$file" "$kit/$file" <<'PY' || fail "served $file differs"
import sys, urllib.request
with urllib.request.urlopen(sys.argv[1], timeout=5) as answer:
    body = answer.read()
    kind = answer.headers.get_content_type()
if body != open(sys.argv[2], "rb").read():
    sys.exit(f"{sys.argv[1]}: other bytes than the installed file")
if sys.argv[1].endswith(("jsapi", ".js")) and kind != "text/javascript":
    sys.exit(f"{sys.argv[1]}: served as {kind}")
PY
done
kill "$server"
wait "$server" 2>/dev/null || true
server=

# The man page: found by name, formats without a warning.
man -w tarnwick >/dev/null || fail "man cannot find tarnwick"
warnings=$(man --warnings -l "$(man -w tarnwick)" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man page warnings: $warnings"

# The Windows zip: its program under Wine gives the Linux page byte for byte.
cmake --workflow --preset windows-zip
zip=$(ls build/mingw/tarnwick-*-win64.zip)
mkdir "$work/windows"
python3 -m zipfile -e "$zip" "$work/windows"
top=$(ls -d "$work"/windows/tarnwick-*-win64)
for file in tarnwick.exe README-windows.txt README.md examples/family.lst host/jsapi \
            host/Graph/network/network.js host/VR/style/noimage.png host/serve.py; do
    [ -s "$top/$file" ] || fail "zip lacks $file"
done
grep -q $'\r$' "$top/README-windows.txt" || fail "README-windows.txt has no CR LF line ends"
(cd "$top" && WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" /usr/lib/wine/wine64 tarnwick.exe 'examples\family.lst') ||
    fail "tarnwick.exe exited with $?"
cmp "$top/examples/family.htm" "$work/linux/family.htm" || fail "the Windows page differs from the Linux page"
rm "$top/examples/family.htm"
(cd "$top" && WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" /usr/lib/wine/wine64 tarnwick.exe --standalone 'examples\family.lst') ||
    fail "tarnwick.exe --standalone exited with $?"
cmp "$top/examples/family.htm" "$work/linux-standalone/family.htm" ||
    fail "the Windows standalone page differs from the Linux one"

echo "packages: the .deb and the .zip install and run, and give the same page"
