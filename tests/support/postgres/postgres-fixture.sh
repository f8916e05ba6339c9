#!/bin/bash
# Starts or stops a throw-away PostgreSQL 15 server for the tests and the
# benchmarks.
#
#   postgres-fixture.sh start <folder>   initdb + pg_ctl in <folder>/data,
#                                        then writes <folder>/server.env
#   postgres-fixture.sh stop <folder>    stops the server, removes the data
#
# The server listens on 127.0.0.1 only, at a free port of its own between
# 40000 and 59999, as superuser "postgres" with trust authentication (two
# roles, "tabvane_pw" and "tabvane_env", must give their passwords: the
# tests of passwords use them).
# server.env holds lines name=value:
#   port=<port>
#   odbc=<ODBC connection string of the "PostgreSQL Unicode" driver>
# initdb refuses to run as root: under root the server runs as the system
# user "postgres", which then owns the data folder; when that user cannot
# reach <folder>, the data folder goes to a fresh temporary folder instead
# (server.env names it in the line data=<folder>).
set -eu

BIN=${TABVANE_PG_BIN:-/usr/lib/postgresql/15/bin}
ACTION=${1:?usage: postgres-fixture.sh start|stop <folder>}
FOLDER=${2:?usage: postgres-fixture.sh start|stop <folder>}
ENV_FILE="$FOLDER/server.env"

as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

data_folder_of() {
    if [ -f "$ENV_FILE" ]; then
        sed -n 's/^data=//p' "$ENV_FILE"
    fi
}

stop_server() {
    data=$(data_folder_of)
    [ -n "$data" ] || data="$FOLDER/data"
    if [ -f "$data/postmaster.pid" ]; then
        as_owner "$BIN/pg_ctl" -D "$data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -f "$ENV_FILE"
    rm -rf "$data"
    case "$data" in
        "$FOLDER"/*) ;;
        *) rmdir "$(dirname "$data")" 2>/dev/null || true ;;
    esac
}

port_in_use() {
    # A connection that succeeds means something listens there.
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

start_server() {
    stop_server  # a server left by a run that was killed
    mkdir -p "$FOLDER"
    data="$FOLDER/data"
    if [ "$(id -u)" -eq 0 ] && ! runuser -u postgres -- test -w "$FOLDER" 2>/dev/null; then
        # The build tree is not the postgres user's: give it a folder of
        # its own inside ours when it can reach ours, else a temporary one.
        if runuser -u postgres -- test -x "$FOLDER" 2>/dev/null; then
            mkdir -p "$data"
        else
            data="$(mktemp -d /tmp/tabvane-pg.XXXXXX)/data"
            mkdir -p "$data"
            chmod 755 "$(dirname "$data")"
        fi
        chown postgres: "$data"
    fi
    as_owner "$BIN/initdb" -D "$data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 \
        --no-sync >"$FOLDER/initdb.log" 2>&1 || {
        cat "$FOLDER/initdb.log" >&2
        exit 1
    }
    # Passwords are checked for two roles only (one for the access layer's
    # tests, one for the program's); everything else is trusted.
    {
        echo "host all tabvane_pw 127.0.0.1/32 scram-sha-256"
        echo "host all tabvane_env 127.0.0.1/32 scram-sha-256"
        echo "host all all 127.0.0.1/32 trust"
    } >"$data/pg_hba.conf"

    base=$(( 40000 + ($$ % 20000) ))
    attempt=0
    while [ $attempt -lt 20 ]; do
        port=$(( 40000 + (base - 40000 + attempt * 97) % 20000 ))
        attempt=$((attempt + 1))
        port_in_use "$port" && continue
        if as_owner "$BIN/pg_ctl" -D "$data" -l "$data/server.log" -w -t 30 \
            -o "-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories= \
                -c fsync=off -c full_page_writes=off -c synchronous_commit=off \
                -c max_connections=40 -c shared_buffers=32MB" start >/dev/null 2>&1; then
            {
                echo "port=$port"
                echo "odbc=Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=$port;Database=postgres;Uid=postgres;CommLog=0;Debug=0"
                echo "data=$data"
            } >"$ENV_FILE"
            echo "PostgreSQL listens on 127.0.0.1:$port (data in $data)"
            exit 0
        fi
    done
    echo "PostgreSQL did not start; its log:" >&2
    cat "$data/server.log" >&2 2>/dev/null || true
    exit 1
}

case "$ACTION" in
    start) start_server ;;
    stop) stop_server ;;
    *) echo "usage: postgres-fixture.sh start|stop <folder>" >&2; exit 2 ;;
esac
