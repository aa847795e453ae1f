#!/usr/bin/env bash
# scripts/screens on a machine without the sweep's packages: it stops at once, before building,
# with a message naming the missing package, and prints no "Screenshots:" line. The machine is
# played by a search path of stubs: dpkg-query answers from a list of installed packages, apt-get
# fails or installs nothing, and the X server is missing.
#   missing_packages_test.sh <path of scripts/screens>
set -uo pipefail
screens="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
bin="$work/bin"
mkdir -p "$bin"
for tool in bash dirname grep id cat; do
  ln -s "$(command -v "$tool")" "$bin/$tool"
done
cat >"$bin/dpkg-query" <<'STUB'
#!/bin/bash
# dpkg-query -W -f='${Status}' <package>: "install ok installed" for the packages listed.
for p in $INSTALLED; do [ "$p" = "${!#}" ] && { printf 'install ok installed'; exit 0; }; done
exit 1
STUB
cat >"$bin/apt-get" <<'STUB'
#!/bin/bash
echo "apt-get $*" >>"$CALLS"
exit "$APT_STATUS"
STUB
cat >"$bin/sudo" <<'STUB'
#!/bin/bash
exec "$@"
STUB
for tool in openbox xprop xdotool; do printf '#!/bin/bash\nexit 0\n' >"$bin/$tool"; done
chmod +x "$bin"/*

failures=0
# case: what dpkg-query calls installed, apt-get's status, the words the message must hold
run() {
  local name="$1" installed="$2" apt_status="$3" expected="$4"
  : >"$work/calls"
  env -i PATH="$bin" INSTALLED="$installed" APT_STATUS="$apt_status" CALLS="$work/calls" \
    "$bin/bash" "$screens" >"$work/out" 2>"$work/err"
  local status=$?
  local problems=()
  [ "$status" -ne 0 ] || problems+=("it ended with status 0")
  grep -q -- "$expected" "$work/err" || problems+=("no message naming '$expected'")
  grep -q "Screenshots:" "$work/out" && problems+=("it printed the Screenshots line")
  grep -q "could not connect to display" "$work/err" && problems+=("it started the sweep")
  if [ ${#problems[@]} -gt 0 ]; then
    echo "FAIL $name: ${problems[*]}"
    echo "--- stdout"; cat "$work/out"; echo "--- stderr"; cat "$work/err"
    failures=$((failures + 1))
  else
    echo "ok   $name: $(head -n1 "$work/err")"
  fi
}
run "xvfb not installed, installing fails" "openbox x11-utils xdotool" 100 "xvfb"
run "nothing installed, installing fails" "" 100 "x11-utils"
run "xvfb installed as dpkg says, Xvfb not on the path" "xvfb openbox x11-utils xdotool" 0 "package xvfb"
run "installing succeeds, Xvfb still missing" "openbox x11-utils xdotool" 0 "package xvfb"
grep -q "install -y -qq --no-install-recommends xvfb" "$work/calls" ||
  { echo "FAIL the missing package was not asked of apt-get"; cat "$work/calls"; failures=$((failures + 1)); }
exit $((failures > 0))
