# A throwaway PostgreSQL cluster for the tests of the server store: made with initdb in a temporary
# folder, listening only on a socket in that folder, run as the user postgres when started by root,
# and removed when the calling script exits. Sourced by scripts/test.

test_server_bin() {
  local bin
  bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
  if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
    echo "PostgreSQL server programs not found (scripts/setup installs them)" >&2
    return 1
  fi
  echo "$bin"
}

stop_test_server() {
  if [ -n "${VELMOR_TEST_SERVER_DATA:-}" ] && [ -d "$VELMOR_TEST_SERVER_DATA" ]; then
    ${VELMOR_TEST_SERVER_AS:-} "$VELMOR_TEST_SERVER_BIN/pg_ctl" -D "$VELMOR_TEST_SERVER_DATA" -m immediate stop >/dev/null 2>&1 || true
  fi
  [ -n "${test_server_dir:-}" ] && rm -rf "$test_server_dir"
}

start_test_server() {
  local bin as=""
  bin="$(test_server_bin)"
  test_server_dir="$(mktemp -d "${TMPDIR:-/tmp}/velmor-pg.XXXXXX")"
  trap stop_test_server EXIT
  chmod 755 "$test_server_dir"
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres: "$test_server_dir"
    as="runuser -u postgres --"
  fi
  $as "$bin/initdb" -D "$test_server_dir/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >"$test_server_dir/initdb.log" 2>&1 \
    || { cat "$test_server_dir/initdb.log" >&2; return 1; }
  # Nothing outside this machine reaches it; the tests' data is thrown away, so the disk is not waited for.
  $as "$bin/pg_ctl" -D "$test_server_dir/data" -l "$test_server_dir/server.log" -w -t 60 \
    -o "-k $test_server_dir -c listen_addresses='' -c fsync=off -c full_page_writes=off -c max_connections=300" \
    start >/dev/null || { cat "$test_server_dir/server.log" >&2; return 1; }
  export VELMOR_TEST_SERVER="host=$test_server_dir port=5432 user=postgres dbname=postgres"
  export VELMOR_TEST_SERVER_DATA="$test_server_dir/data"
  export VELMOR_TEST_SERVER_BIN="$bin"
  export VELMOR_TEST_SERVER_AS="$as"
  # For the tests that kill the server and start it again with the options it was started with.
  export VELMOR_TEST_SERVER_RESTART="$as $bin/pg_ctl -D $test_server_dir/data -l $test_server_dir/server.log -w -t 60 restart"
}
