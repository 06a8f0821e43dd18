#!/usr/bin/env bash
# A throwaway PostgreSQL server for one test run: a fresh cluster in a new
# temporary folder, listening only on a Unix socket inside it, run as the
# "postgres" system user when started by root.
#   pg_test_server.sh start   prints the folder; the server runs until stopped
#   pg_test_server.sh stop DIR
# The cluster uses the C collation and UTF-8, with room for the connections of
# a parallel test run, and a write-ahead log kept small so a long run does not
# fill the disk (fsync is off: the cluster is thrown away), and the trigram
# extension already added when the server offers it.
set -euo pipefail

bindir() {
  local d
  if command -v pg_config >/dev/null 2>&1; then
    d=$(pg_config --bindir)
    [ -x "$d/initdb" ] && { echo "$d"; return; }
  fi
  d=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
  [ -n "$d" ] && [ -x "$d/initdb" ] && { echo "$d"; return; }
  echo "no PostgreSQL server programs found" >&2
  exit 1
}

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

case "${1:-}" in
  start)
    BIN=$(bindir)
    DIR=$(mktemp -d /tmp/torq-pg-XXXXXX)
    chmod 755 "$DIR"
    [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$DIR"
    as_owner "$BIN/initdb" -D "$DIR/data" -U postgres -A trust -E UTF8 --locale=C \
      --no-sync >"$DIR/initdb.log" 2>&1 || { cat "$DIR/initdb.log" >&2; exit 1; }
    as_owner "$BIN/pg_ctl" -D "$DIR/data" -l "$DIR/server.log" -w -t 60 \
      -o "-c listen_addresses='' -c unix_socket_directories='$DIR' -c max_connections=600 \
          -c fsync=off -c synchronous_commit=off -c full_page_writes=off \
          -c shared_buffers=256MB -c max_locks_per_transaction=256 \
          -c max_wal_size=128MB -c min_wal_size=32MB" \
      start >/dev/null || { cat "$DIR/server.log" >&2; exit 1; }
    # The trigram extension is added once here, as a site's administrator
    # would. Left to the tests, the first few companies made at once race to
    # add it: one waits on another's long transaction, gives up at its lock
    # timeout and goes without its search index while the other's lands.
    as_owner "$BIN/psql" -h "$DIR" -U postgres -d postgres -q -X \
      -c "CREATE EXTENSION IF NOT EXISTS pg_trgm WITH SCHEMA public" >/dev/null 2>&1 || true
    echo "$DIR"
    ;;
  stop)
    DIR=${2:?folder}
    BIN=$(bindir)
    as_owner "$BIN/pg_ctl" -D "$DIR/data" -m immediate -w stop >/dev/null 2>&1 || true
    rm -rf "$DIR"
    ;;
  *)
    echo "usage: $0 start | stop DIR" >&2
    exit 2
    ;;
esac
