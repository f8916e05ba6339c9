#!/bin/bash
# End-to-end throughput: a Query To Table session of ROWS rows of five
# columns (int, varchar(40), decimal(12,2), timestamp, varchar(200)) run by
# the optimised tabvane from a query of one PostgreSQL database into a table
# of another standing in for DB2, in each write mode ([DBWrite] WriteMode:
# auto, one_by_one, values_array, batch_operate), next to, in the same run:
#   (a) a raw ODBC loop: one prepared insert per row, a commit every 1000
#   (b) raw ODBC parameter arrays of 1000 rows
#   (c) a raw ODBC multi-row insert of 100 rows per execute, a commit every 1000
#   (c') the same sending tabvane's statement: the timestamp through
#        TIMESTAMP_FORMAT with six fraction digits, row by row
#   (d) COPY through psql
# Client and server run pinned to one CPU (CPU, default 0): a round trip
# between two CPUs costs about ten times more on these machines and would
# swamp every comparison. Prints rows/s of each, each mode's ratio to its
# raw counterpart, auto's ratios to (c), (c') and (d), and the peak resident size
# of tabvane's run (auto) for ROWS and for ROWS/10 rows (it must not grow
# with the number of rows).
#
# Then tabvane (auto; also with writing behind off, and with reading ahead
# off too), (b) and (c) run again through a network: each
# side's connections pass a relay (tabvane_latency_relay, on the same CPU)
# that holds every piece of data back DELAY microseconds each way, once for
# each DELAY of DELAYS (default "0 250": the relay alone, and 0.5 ms added
# to every round trip). Printed: the round trip pgbench measures through
# the relay and without it, then rows/s, the share of the same way's rate
# without the relay, and the exchanges (round trips) the relays counted on
# the source and on the target side. Last, four sessions of ROWS rows into
# four tables, run by four tabvane processes one after another and all at
# once, then as one workspace in one process with parallel=1 (also with
# reading ahead and writing behind off) and parallel=4 (with its peak
# resident size), nothing pinned, through the relays at each DELAY; each
# workspace run with its CPU floor: the least wall time the CPU time the
# machine spent during it allows on its CPUs. DELAYS= skips both.
#
#   bench/e2e/run-end-to-end.sh [ROWS]      (default 100000; CPU=1 to pin elsewhere)
set -euo pipefail

ROWS=${1:-100000}
CPU=${CPU:-0}
DELAYS=${DELAYS-0 250}
PIN=(taskset -c "$CPU")
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD="$ROOT/build-bench"
WORK=$(mktemp -d /tmp/tabvane-e2e-bench-XXXXXX)
chmod 755 "$WORK"
FIXTURE="$ROOT/tests/support/postgres/postgres-fixture.sh"

RELAYS=()
cleanup() {
    [ ${#RELAYS[@]} -eq 0 ] || kill "${RELAYS[@]}" 2>/dev/null || true
    bash "$FIXTURE" stop "$WORK/pg" >/dev/null 2>&1 || true
    rm -rf "$WORK"
}
trap cleanup EXIT

cmake --preset bench >/dev/null
cmake --build "$BUILD" -j2 --target tabvane tabvane_raw_odbc_load tabvane_latency_relay >/dev/null

mkdir -p "$WORK/pg"
"${PIN[@]}" bash "$FIXTURE" start "$WORK/pg" >/dev/null
PORT=$(sed -n 's/^port=//p' "$WORK/pg/server.env")
PSQL=(psql -h 127.0.0.1 -p "$PORT" -U postgres -v ON_ERROR_STOP=1 -q)
odbc_to() { echo "Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=$1;Uid=postgres;Pwd=;BoolsAsChar=0"; }

"${PSQL[@]}" -d postgres -c "create database bench_source" -c "create database bench_target"
"${PSQL[@]}" -d bench_source <<SQL
create table orders (id integer, name varchar(40), amount numeric(12,2), created timestamp, note varchar(200));
insert into orders select i, 'Customer ' || i, (i % 100000) * 1.25,
    timestamp '2024-03-05 10:11:12' + i * interval '1 second', repeat('note ', 20) || i
    from generate_series(1, $ROWS) i;
-- The first reader of fresh rows would otherwise pay for marking them
-- (hint bits) and race the autovacuum: whichever way runs first would be
-- slower for it.
vacuum analyze orders;
SQL
"${PSQL[@]}" -d bench_target <<'SQL'
create schema "DB2INST1";
create table "DB2INST1"."ORDERS" ("ID" integer, "NAME" varchar(40), "AMOUNT" numeric(12,2),
    "CREATED" timestamp, "NOTE" varchar(200));
-- DB2's built-in TIMESTAMP_FORMAT. Declared stable, as its body is (both
-- to_timestamp and the cast to timestamp read the session's time zone):
-- PostgreSQL inlines a SQL function only when its declared volatility is
-- no stricter than its body's, and an "immutable" one ran through the SQL
-- function executor for every row, which tripled the server's time per
-- insert and stood for no cost a real DB2 has.
create function timestamp_format(text, text) returns timestamp language sql stable
    as 'select to_timestamp($1, $2)::timestamp';
SQL

truncate_target() { "${PSQL[@]}" -d bench_target -c 'truncate "DB2INST1"."ORDERS"'; }
count_target() { "${PSQL[@]}" -d bench_target -At -c 'select count(*) from "DB2INST1"."ORDERS"'; }
now() { date +%s.%N; }
rate() { awk -v r="$1" -v s="$2" 'BEGIN { printf "%.0f", r / s }'; }

# Tabvane's home: its settings point both providers at the server.
export HOME="$WORK/home" XDG_DATA_HOME="$WORK/home/.local/share" XDG_CONFIG_HOME="$WORK/home/.config"
export XDG_DOCUMENTS_DIR="$WORK/home/Documents"
mkdir -p "$XDG_DATA_HOME/tabvane"
TEMPLATE='Driver={PostgreSQL Unicode};Server={server};Port={port};Database={database};Uid={user};Pwd={password};BoolsAsChar=0;UseDeclareFetch=1;Fetch=1000'
# Settings for a write mode; reading ahead and writing behind as
# READ_AHEAD and WRITE_BEHIND say (1, their default, or 0).
configure_mode() {
    printf '[ODBC]\r\nSQLServer=%s\r\nDB2=%s\r\n[DBRead]\r\nReadAhead=%s\r\n[DBWrite]\r\nWriteMode=%s\r\nWriteBehind=%s\r\n' \
        "$TEMPLATE" "$TEMPLATE" "${READ_AHEAD:-1}" "$1" "${WRITE_BEHIND:-1}" > "$XDG_DATA_HOME/tabvane/config.ini"
}
printf '%s\r\n' '[Load]' 'ConvertType=QueryToTable' 'SourceType=Query' 'DestType=Table' 'SourceStoreType=' \
    'Columns=' 'SelectedColumnNames=' 'MapColumns=0' 'Sql=select id, name, amount, created, note from orders' \
    'DestSchema=DB2INST1' 'DestTable=ORDERS' 'LoadType=0' 'SaveToSqlFile=' 'SqlToSqlEncoding=' \
    'DestFields=ID;;;|NAME;;;|AMOUNT;;;|CREATED;;auto detect;|NOTE;;;' \
    'LoadRowsType=All' 'LoadRows=0' 'SkipRows=0' 'ErrorsToAllow=0' 'LogFile=' > "$WORK/orders.ulq"
# Where each side's connections go: the server, or a relay in front of it.
use_ports() {
    SOURCE_PORT=$1
    TARGET_PORT=$2
    LOGON=(mssql_server=127.0.0.1 "mssql_port=$SOURCE_PORT" mssql_database=bench_source mssql_username=postgres
           "mssql_auth=SQL Server Authentication" db2_server=bench_target db2_hostname=127.0.0.1
           "db2_port=$TARGET_PORT" db2_username=postgres)
}
use_ports "$PORT" "$PORT"

# Runs a command (tabvane); prints "<seconds> <peak kB> <CPU seconds>", or
# fails when it does.
timed() {
    python3 - "$@" <<'PY'
import resource, subprocess, sys, time
start = time.monotonic()
code = subprocess.call(sys.argv[1:])
seconds = time.monotonic() - start
usage = resource.getrusage(resource.RUSAGE_CHILDREN)
if code != 0:
    sys.exit("tabvane exited with %d" % code)
print("%.3f %d %.3f" % (seconds, usage.ru_maxrss, usage.ru_utime + usage.ru_stime))
PY
}
# Runs tabvane; prints "<seconds> <peak kB> <CPU seconds>".
run_tabvane() {
    timed "${PIN[@]}" "$BUILD/tabvane" "session=$WORK/orders.ulq" "logfile=$WORK/run.log" "${LOGON[@]}"
}

# Runs tabvane in a mode over the whole table; prints "<seconds> <peak kB>
# <CPU seconds>".
run_mode() {
    configure_mode "$1"
    truncate_target
    rm -f "$WORK/run.log"
    local result
    result=$(run_tabvane)
    [ "$(count_target)" = "$ROWS" ] || { echo "tabvane ($1) loaded $(count_target) rows, not $ROWS" >&2; cat "$WORK/run.log" >&2; exit 1; }
    grep -o "Write mode: .*" "$WORK/run.log" | tr -d '\r' >&2
    echo "$result"
}

# The relays run on the clients' CPU under a real-time policy where that is
# allowed: a relay that waits for its turn behind other engineers' builds
# sends about 0.1 ms late, one that preempts them about 0.03 ms.
RELAY_POLICY=()
if chrt -f 10 true 2>/dev/null; then RELAY_POLICY=(chrt -f 10); fi

# Puts a relay in front of the server for each side, $1 microseconds each
# way; the runs after it connect through them.
start_relays() {
    local side
    for side in source target; do
        rm -f "$WORK/relay-$side.port"
        "${PIN[@]}" "${RELAY_POLICY[@]}" "$BUILD/bench/e2e/tabvane_latency_relay" "$PORT" "$1" \
            >"$WORK/relay-$side.port" 2>"$WORK/relay-$side.log" &
        RELAYS+=($!)
    done
    while [ ! -s "$WORK/relay-source.port" ] || [ ! -s "$WORK/relay-target.port" ]; do sleep 0.05; done
    use_ports "$(awk '{ print $2 }' "$WORK/relay-source.port")" "$(awk '{ print $2 }' "$WORK/relay-target.port")"
}

# Stops the relays; EXCHANGES then holds the round trips they counted on
# the source side and on the target side, RELAY_TICKS the CPU time they
# spent in clock ticks.
stop_relays() {
    RELAY_TICKS=$(for pid in "${RELAYS[@]}"; do cat "/proc/$pid/stat"; done | awk '{ n += $14 + $15 } END { print n + 0 }')
    kill "${RELAYS[@]}"
    wait "${RELAYS[@]}" || true
    RELAYS=()
    use_ports "$PORT" "$PORT"
    EXCHANGES="source $(exchanges_of source), target $(exchanges_of target)"
}

# Milliseconds of one round trip to a port ("select 1", pinned as the loads).
round_trip_ms() {
    "${PIN[@]}" pgbench -h 127.0.0.1 -p "$1" -U postgres -n -f "$WORK/select1.sql" -t 2000 -M prepared postgres 2>&1 |
        awk '/latency average/ { print $4 }'
}
echo 'select 1;' > "$WORK/select1.sql"
exchanges_of() { awk '/exchanges$/ { n += $(NF - 1) } END { print n + 0 }' "$WORK/relay-$1.log"; }

# Runs a raw baseline; prints its seconds.
run_raw() {
    truncate_target
    local start
    start=$(now)
    "${PIN[@]}" "$BUILD/bench/e2e/tabvane_raw_odbc_load" "$(odbc_to "$SOURCE_PORT");Database=bench_source" \
        "$(odbc_to "$TARGET_PORT");Database=bench_target" "$1" >/dev/null
    awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }'
}

# The first load after the server started pays for cold caches on both
# sides: a load that is not counted goes first.
run_mode auto >/dev/null
read -r T_AUTO PEAK_FULL _ < <(run_mode auto)
read -r T_ONE _ < <(run_mode one_by_one)
read -r T_VALUES _ < <(run_mode values_array)
read -r T_BATCH _ < <(run_mode batch_operate)
T_ROW=$(run_raw row)
T_ARRAY=$(run_raw array)
T_MULTI=$(run_raw values)
T_MULTI_DATE=$(run_raw values-datecall)

truncate_target
start=$(now)
"${PIN[@]}" "${PSQL[@]}" -d bench_source -c '\copy (select id, name, amount, created, note from orders) to stdout' |
    "${PIN[@]}" "${PSQL[@]}" -d bench_target -c '\copy "DB2INST1"."ORDERS" from stdin'
T_COPY=$(awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }')

# The same ways through a network of DELAY microseconds each way.
NETWORK=()
network_line() {  # way, delay, seconds, seconds without the relay
    NETWORK+=("$(printf '%-40s %5s us %10s rows/s  %s of direct; exchanges: %s' "$1" "$2" "$(rate "$ROWS" "$3")" \
        "$(awk -v a="$4" -v b="$3" 'BEGIN { printf "%.2f", a / b }')" "$EXCHANGES")")
}
for delay in $DELAYS; do
    start_relays "$delay"
    NETWORK+=("$(printf 'DELAY %s us: a round trip (pgbench, select 1) takes %s ms through the relay, %s ms without' \
        "$delay" "$(round_trip_ms "$SOURCE_PORT")" "$(round_trip_ms "$PORT")")")
    stop_relays
    start_relays "$delay"
    read -r seconds _ < <(run_mode auto)
    stop_relays
    network_line "tabvane, auto" "$delay" "$seconds" "$T_AUTO"
    start_relays "$delay"
    read -r seconds _ < <(WRITE_BEHIND=0 run_mode auto)
    stop_relays
    network_line "tabvane, auto, writing behind off" "$delay" "$seconds" "$T_AUTO"
    start_relays "$delay"
    read -r seconds _ < <(READ_AHEAD=0 WRITE_BEHIND=0 run_mode auto)
    stop_relays
    network_line "tabvane, auto, no reading ahead either" "$delay" "$seconds" "$T_AUTO"
    # (a) is left out: two round trips per row make it take minutes there.
    for way in "array (b) raw ODBC, parameter arrays" "values (c) raw ODBC, multi-row insert"; do
        start_relays "$delay"
        seconds=$(run_raw "${way%% *}")
        stop_relays
        case ${way%% *} in array) direct=$T_ARRAY ;; *) direct=$T_MULTI ;; esac
        network_line "${way#* }" "$delay" "$seconds" "$direct"
    done
done

# Four tables: four sessions of ROWS rows each into tables of their own,
# one process after another and four processes at once, through the relays
# at each DELAY; nothing pinned (the server neither), as a run on a machine
# of its own would be.
for t in 1 2 3 4; do
    sed "s/^DestTable=ORDERS/DestTable=ORDERS$t/" "$WORK/orders.ulq" > "$WORK/orders$t.ulq"
    "${PSQL[@]}" -d bench_target -c "create table \"DB2INST1\".\"ORDERS$t\" (like \"DB2INST1\".\"ORDERS\")"
    printf '%s\r\n' "$WORK/orders$t.ulq" >> "$WORK/four.ulw"
done
truncate_four() {
    local t
    for t in 1 2 3 4; do "${PSQL[@]}" -d bench_target -c "truncate \"DB2INST1\".\"ORDERS$t\""; done
}
check_four() {
    local t count
    for t in 1 2 3 4; do
        count=$("${PSQL[@]}" -d bench_target -At -c "select count(*) from \"DB2INST1\".\"ORDERS$t\"")
        [ "$count" = "$ROWS" ] || { echo "session $t loaded $count rows, not $ROWS" >&2; exit 1; }
    done
}
# Runs the four sessions one after another or at once; prints the seconds.
run_four() {
    local t start pids=()
    truncate_four
    start=$(now)
    for t in 1 2 3 4; do
        if [ "$1" = at_once ]; then
            "$BUILD/tabvane" "session=$WORK/orders$t.ulq" "logfile=$WORK/run$t.log" "${LOGON[@]}" &
            pids+=($!)
        else
            "$BUILD/tabvane" "session=$WORK/orders$t.ulq" "logfile=$WORK/run$t.log" "${LOGON[@]}"
        fi
    done
    for t in "${pids[@]}"; do wait "$t"; done
    awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }'
    check_four
}
# CPU time the server has spent so far, in clock ticks: the postmaster's
# own and its live processes', and that of the ended ones it collected.
server_ticks() {
    {
        awk '{ print $14 + $15 + $16 + $17 }' "/proc/$POSTMASTER/stat"
        for pid in $(pgrep -P "$POSTMASTER"); do awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null || true; done
    } | awk '{ n += $1 } END { print n }'
}
# Runs the four sessions as one workspace with parallel=$1 in one process
# through the relays at $2 microseconds; prints "<seconds> <peak kB> <floor
# seconds>". The floor is the least wall time the CPU time of the run
# (Tabvane, the server's processes, the relays) allows on the machine's
# CPUs: a run close to it is bound by the CPU, not by waiting, and no
# overlapping can make it much faster there.
run_workspace() {
    local before result seconds peak tabvane_cpu server
    truncate_four
    rm -f "$WORK/workspace.log"
    start_relays "$2"
    before=$(server_ticks)
    result=$(timed "$BUILD/tabvane" "workspace=$WORK/four.ulw" "parallel=$1" "logfile=$WORK/workspace.log" \
        "${LOGON[@]}")
    server=$(($(server_ticks) - before))
    stop_relays
    check_four
    read -r seconds peak tabvane_cpu <<<"$result"
    echo "$seconds $peak $(awk -v t="$tabvane_cpu" -v s="$server" -v r="$RELAY_TICKS" -v hz="$(getconf CLK_TCK)" \
        -v n="$(nproc)" 'BEGIN { printf "%.2f", (t + (s + r) / hz) / n }')"
}
POSTMASTER=$(head -1 "$(sed -n 's/^data=//p' "$WORK/pg/server.env")/postmaster.pid")
taskset -pc "0-$(($(nproc) - 1))" "$POSTMASTER" >/dev/null  # new backends inherit it
configure_mode auto
FOUR=()
WORKSPACE=()
for delay in $DELAYS; do
    start_relays "$delay"
    after=$(run_four one_after_another)
    stop_relays
    start_relays "$delay"
    together=$(run_four at_once)
    stop_relays
    FOUR+=("$(printf '%5s us: one after another %6.2f s, at once %6.2f s: %s times as fast' "$delay" "$after" \
        "$together" "$(awk -v a="$after" -v b="$together" 'BEGIN { printf "%.2f", a / b }')")")
    READ_AHEAD=0 WRITE_BEHIND=0 configure_mode auto
    result=$(run_workspace 1 "$delay")
    read -r before _ before_floor <<<"$result"
    configure_mode auto
    result=$(run_workspace 1 "$delay")
    read -r serial _ serial_floor <<<"$result"
    result=$(run_workspace 4 "$delay")
    read -r parallel peak floor <<<"$result"
    WORKSPACE+=("$(printf '%5s us: parallel=1 %6.2f s (CPU floor %s s; %6.2f s without reading ahead and writing behind, floor %s s)' \
        "$delay" "$serial" "$serial_floor" "$before" "$before_floor")")
    WORKSPACE+=("$(printf '%8s parallel=4 %6.2f s (CPU floor %s s): %s times as fast as parallel=1, %s times without the overlaps; peak %s kB' \
        "" "$parallel" "$floor" "$(awk -v a="$serial" -v b="$parallel" 'BEGIN { printf "%.2f", a / b }')" \
        "$(awk -v a="$before" -v b="$parallel" 'BEGIN { printf "%.2f", a / b }')" "$peak")")
done

# Peak memory with a tenth of the rows.
"${PSQL[@]}" -d bench_source -c "delete from orders where id > $((ROWS / 10))"
configure_mode auto
truncate_target
read -r _ PEAK_TENTH _ < <(run_tabvane)

R_AUTO=$(rate "$ROWS" "$T_AUTO")
R_ONE=$(rate "$ROWS" "$T_ONE")
R_VALUES=$(rate "$ROWS" "$T_VALUES")
R_BATCH=$(rate "$ROWS" "$T_BATCH")
R_ROW=$(rate "$ROWS" "$T_ROW")
R_ARRAY=$(rate "$ROWS" "$T_ARRAY")
R_MULTI=$(rate "$ROWS" "$T_MULTI")
R_MULTI_DATE=$(rate "$ROWS" "$T_MULTI_DATE")
R_COPY=$(rate "$ROWS" "$T_COPY")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "End to end, $ROWS rows x 5 columns, client and server on CPU $CPU, $(date +%F)"
printf '%-48s %10s rows/s  %s\n' \
    "tabvane, auto" "$R_AUTO" \
    "$(ratio "$R_AUTO" "$R_MULTI") of (c), $(ratio "$R_AUTO" "$R_MULTI_DATE") of (c'), $(ratio "$R_AUTO" "$R_COPY") of (d)" \
    "tabvane, one_by_one" "$R_ONE" "$(ratio "$R_ONE" "$R_ROW") of (a)" \
    "tabvane, values_array" "$R_VALUES" "$(ratio "$R_VALUES" "$R_MULTI") of (c)" \
    "tabvane, batch_operate" "$R_BATCH" "$(ratio "$R_BATCH" "$R_ARRAY") of (b)" \
    "(a) raw ODBC, one row per execute" "$R_ROW" "" \
    "(b) raw ODBC, parameter arrays of 1000" "$R_ARRAY" "" \
    "(c) raw ODBC, multi-row insert of 100 rows" "$R_MULTI" "" \
    "(c') the same with tabvane's date call" "$R_MULTI_DATE" "" \
    "(d) COPY through psql" "$R_COPY" ""
echo "tabvane (auto) peak resident size: ${PEAK_FULL} kB for $ROWS rows, ${PEAK_TENTH} kB for $((ROWS / 10)) rows"
if [ ${#NETWORK[@]} -gt 0 ]; then
    echo "Through relays that delay each direction (DELAY each way, on CPU $CPU):"
    printf '%s\n' "${NETWORK[@]}"
fi
if [ ${#FOUR[@]} -gt 0 ]; then
    echo "Four tables of $ROWS rows, four tabvane processes (auto), nothing pinned:"
    printf '%s\n' "${FOUR[@]}"
    echo "The same four sessions as one workspace in one tabvane process (auto), nothing pinned:"
    printf '%s\n' "${WORKSPACE[@]}"
fi
