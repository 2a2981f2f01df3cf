#!/usr/bin/env bash
# Installs whichever packages of packages.txt are missing; with --test, also those that only the tests need.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
while read -r package; do
    case $package in
        '' | '#'*) ;;
        '[test]') [[ ${1:-} == --test ]] || break ;;
        *) [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package") ;;
    esac
done <packages.txt
((${#missing[@]})) || exit 0

if ! command -v apt-get >/dev/null; then
    echo "This is not a Debian system: going on, in the hope that the equivalents of packages.txt are installed." >&2
    exit 0
fi

echo "Installing: ${missing[*]}"
as_root=()
((EUID == 0)) || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
