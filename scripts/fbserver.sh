#!/usr/bin/env bash
# A private Firebird 3 instance beside the machine's own one: its own directory, port, security
# database and lock files, so tests can set passwords freely without touching the main server.
#
#   fbserver.sh start DIR PORT PASSWORD   create (first time) and start the instance
#   fbserver.sh stop DIR                  stop it (fbguard and the server it watches)
#   fbserver.sh status DIR                exit 0 when it is running
set -euo pipefail

PKG=/usr/lib/x86_64-linux-gnu/firebird/3.0
ETC=/etc/firebird/3.0
SECURITY_SQL=/usr/share/firebird/3.0/security.sql

die() { echo "fbserver: $*" >&2; exit 1; }

env_for() {
  local dir=$1
  echo "FIREBIRD=$dir FIREBIRD_LOCK=$dir/lock FIREBIRD_TMP=$dir/tmp"
}

# Lays out the instance directory once; a later start reuses it (and resets the password).
prepare() {
  local dir=$1 port=$2
  mkdir -p "$dir"/{lock,tmp,intl,data}
  # Configuration: the package's settings plus our own port, reachable from this machine only.
  { cat "$ETC/firebird.conf"
    echo "RemoteServicePort = $port"
    echo "RemoteBindAddress = 127.0.0.1"
    echo "SecurityDatabase = $dir/security3.fdb"
  } > "$dir/firebird.conf"
  cp "$ETC/plugins.conf" "$dir/plugins.conf"
  cp "$ETC/fbtrace.conf" "$dir/fbtrace.conf"
  cp "$PKG/firebird.msg" "$dir/firebird.msg"
  # The character sets must be real copies: a link makes every non-ASCII set "not installed".
  cp "$PKG/intl/libfbintl.so" "$PKG/intl/fbintl.conf" "$dir/intl/"
  ln -sfn "$PKG/plugins" "$dir/plugins"
  ln -sfn "$PKG/lib" "$dir/lib"
  ln -sfn "$PKG/UDF" "$dir/UDF"
  cat > "$dir/databases.conf" <<CONF
security.db = $dir/security3.fdb
CONF
}

create_security_db() {
  local dir=$1
  [ -f "$dir/security3.fdb" ] && return 0
  env $(env_for "$dir") isql-fb -q -user SYSDBA >/dev/null <<SQL
CREATE DATABASE '$dir/security3.fdb';
SQL
  env $(env_for "$dir") isql-fb -q -user SYSDBA -i "$SECURITY_SQL" "$dir/security3.fdb" >/dev/null
}

# Embedded access (no server running) checks no password: root sets SYSDBA's as it likes.
set_password() {
  local dir=$1 password=$2
  local quoted=${password//\'/\'\'}
  env $(env_for "$dir") isql-fb -q -user SYSDBA "$dir/security3.fdb" >/dev/null <<SQL
CREATE OR ALTER USER SYSDBA PASSWORD '$quoted' USING PLUGIN Srp;
COMMIT;
SQL
}

pidfile() { echo "$1/fbguard.pid"; }

# The processes of this instance: the guard and the server it watches both carry the instance's
# directory in their environment (FIREBIRD=DIR), whatever process ids the guard wrote down.
instance_pids() {
  local dir=$1 p
  for p in $(pgrep -x fbguard; pgrep -x firebird); do
    # A process may end between the listing and the read: that one is simply not ours.
    if { tr '\0' '\n' < "/proc/$p/environ"; } 2>/dev/null | grep -qxF "FIREBIRD=$dir"; then
      echo "$p"
    fi
  done
}

guard_pids() {
  local p
  for p in $(instance_pids "$1"); do
    [ "$(cat "/proc/$p/comm" 2>/dev/null)" = fbguard ] && echo "$p"
  done
  return 0
}

running() { [ -n "$(guard_pids "$1")" ]; }

port_open() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# Process ids listening on a TCP port of this machine (any address).
port_holders() {
  { ss -Hltnp "sport = :$1" 2>/dev/null | grep -o 'pid=[0-9]*' | cut -d= -f2 | sort -u; } || true
}

wait_port() {
  local port=$1
  for _ in $(seq 1 100); do
    if port_open "$port"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# Waits up to TENTHS tenths of a second until none of the given processes is alive.
wait_gone() {
  local tenths=$1; shift
  local p alive
  for _ in $(seq 1 "$tenths"); do
    alive=0
    for p in "$@"; do kill -0 "$p" 2>/dev/null && alive=1; done
    [ $alive = 0 ] && return 0
    sleep 0.1
  done
  return 1
}

start() {
  local dir=$1 port=$2 password=$3
  [ "$(id -u)" = 0 ] || die "must run as root (the server runs as the firebird user)"
  dir=$(realpath -m "$dir")
  # An earlier instance of this directory (a crashed run's, say) goes first, completely.
  stop "$dir"
  local holders; holders=$(port_holders "$port")
  if [ -n "$holders" ] || port_open "$port"; then
    die "port $port is taken by another program${holders:+ (process $(echo $holders))}; choose another in scripts/test-servers.conf"
  fi
  prepare "$dir" "$port"
  create_security_db "$dir"
  set_password "$dir" "$password"
  echo "$port" > "$dir/port"
  chown -R firebird:firebird "$dir"
  chmod 0770 "$dir"
  runuser -u firebird -- env $(env_for "$dir") /usr/sbin/fbguard -daemon -forever -pidfile "$(pidfile "$dir")"
  wait_port "$port" || { stop "$dir"; die "the server in $dir did not open port $port"; }
  echo "fbserver: $dir listening on localhost/$port"
}

# Ends the guard first (so it restarts nothing), then the server; TERM, and KILL after a bound.
# Returns only when every process of the instance is gone and its port is closed.
stop() {
  local dir; dir=$(realpath -m "$1")
  local port=""; [ -f "$dir/port" ] && port=$(cat "$dir/port")
  local guards pids
  guards=$(guard_pids "$dir")
  if [ -n "$guards" ]; then
    kill -TERM $guards 2>/dev/null || true
    wait_gone 50 $guards || kill -KILL $guards 2>/dev/null || true
    wait_gone 20 $guards || true
  fi
  pids=$(instance_pids "$dir")
  if [ -n "$pids" ]; then
    kill -TERM $pids 2>/dev/null || true
    wait_gone 100 $pids || kill -KILL $pids 2>/dev/null || true
    wait_gone 50 $pids || die "the server in $dir does not end (process $(echo $pids))"
  fi
  if [ -n "$port" ]; then
    for _ in $(seq 1 50); do
      [ -z "$(port_holders "$port")" ] && break
      sleep 0.1
    done
  fi
  rm -f "$(pidfile "$dir")"
}

case "${1:-}" in
  start)  [ $# -eq 4 ] || die "usage: fbserver.sh start DIR PORT PASSWORD"; start "$2" "$3" "$4" ;;
  stop)   [ $# -eq 2 ] || die "usage: fbserver.sh stop DIR"; stop "$2" ;;
  status) [ $# -eq 2 ] || die "usage: fbserver.sh status DIR"; running "$(realpath -m "$2")" ;;
  *) die "usage: fbserver.sh start|stop|status DIR [PORT PASSWORD]" ;;
esac
