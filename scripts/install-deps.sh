#!/bin/sh
# Installs the Debian packages Tabvane needs to build, test and run.
# Idempotent: installs only what is missing, and refreshes the package
# lists once, only when something must be installed.
set -eu

PACKAGES="
cmake ninja-build g++ make pkg-config
libgtest-dev libgmock-dev libbenchmark-dev
libpcre2-dev
unixodbc-dev odbcinst unixodbc libsqliteodbc odbc-postgresql tdsodbc
libssh-dev openssh-server openssh-client
nettle-dev
qt6-base-dev libqscintilla2-qt6-dev
libsqlite3-dev sqlite3
postgresql postgresql-client
xvfb xauth x11-utils imagemagick
dpkg-dev fakeroot file groff-base lintian
bsdutils
locales cron
"

missing=""
for package in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
        missing="$missing $package"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

echo "Installing:$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
