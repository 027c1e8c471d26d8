#!/usr/bin/env bash
# ruvex --console end to end: the built program copied alone into a folder beside a baza.set,
# answers fed on standard input, its output and exit status checked. Needs the two private
# servers (KV_FB_DEFAULT_*, KV_FB_OTHER_*), as scripts/test.sh provides them.
#
#   ruvex_console_test.sh PATH/TO/ruvex
set -uo pipefail

RUVEX=${1:?usage: ruvex_console_test.sh PATH/TO/ruvex}
: "${KV_FB_DEFAULT_SERVER:?the private test servers are not known: run through scripts/test.sh}"
: "${KV_FB_DEFAULT_PASSWORD:?}" "${KV_FB_OTHER_SERVER:?}" "${KV_FB_OTHER_PASSWORD:?}"

WORK=$(mktemp -d /tmp/kv-ruvex-console.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
# Nothing of the operator's own settings may take part.
export KV_SERVER_SETTINGS_FILE="$WORK/serwer.ini" KV_REGISTRY_FILE="$WORK/registry.json"
unset KV_SERVICE_USER KV_SERVICE_PASSWORD KV_FIREBIRD_DEFAULT_PASSWORD

failures=0
fail() { echo "FAIL [$CASE]: $*"; echo "--- output ---"; cat "$OUT"; echo "--------------"; failures=$((failures + 1)); }

# A fresh folder with the program (under NAME) and a baza.set naming SERVER (none when empty).
prepare() {
  local server=$1 name=${2:-ruvex}
  DIR="$WORK/$CASE"
  mkdir -p "$DIR"
  cp "$RUVEX" "$DIR/$name"
  PROGRAM="$DIR/$name"
  OUT="$DIR/out.txt"
  if [ -n "$server" ]; then
    printf '[MAIN]\r\nREMOTE=1\r\nSERWER_NAME=%s\r\nPROTOCOL_NAME=0\r\nDATABASE_DIR=/dane/baza\r\n' "$server" > "$DIR/baza.set"
  fi
}

# Runs the program with INPUT (backslash escapes such as \n expanded) on standard input; STATUS gets its exit status.
run() {
  printf '%b' "$1" | (cd "$DIR" && timeout 60 "$PROGRAM" "${@:2}") > "$OUT" 2>&1
  STATUS=$?
}

expect_status() { [ "$STATUS" -eq "$1" ] || fail "exit status $STATUS, expected $1"; }
expect_count() { # TEXT COUNT
  local n; n=$(grep -cF -- "$1" "$OUT")
  [ "$n" -eq "$2" ] || fail "\"$1\" shown $n times, expected $2"
}
expect_version_lines() {
  grep -qx 'LI-V3\.0\..*' "$OUT" || fail "no line with the server's version text"
  grep -qx 'Firebird/Linux/.*' "$OUT" || fail "no line with the server's implementation text"
}

CASE=no-baza-set
prepare ""
run '' --console
expect_status 1
expect_count 'Program Ruvex musi znajdować się w tym samym katalogu, co plik baza.set!' 1
expect_count 'Hasło:' 0

CASE=factory-default
prepare "$KV_FB_DEFAULT_SERVER"
run '\n' --console
expect_status 0
expect_count 'Hasło:' 0
expect_version_lines

CASE=end-of-input-while-waiting
run '' --console
expect_status 0
expect_version_lines

CASE=terminated-while-waiting
# SIGTERM ends the tool also after the Firebird client library has caught it.
prepare "$KV_FB_DEFAULT_SERVER"
mkfifo "$DIR/input"
exec 4<>"$DIR/input"   # keeps the input open: the tool waits
(cd "$DIR" && exec "$PROGRAM" --console) < "$DIR/input" > "$OUT" 2>&1 &
pid=$!
for _ in $(seq 1 100); do grep -q '^Firebird/' "$OUT" && break; sleep 0.1; done
kill -TERM "$pid"
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  fail "still running after SIGTERM"
  kill -KILL "$pid"
fi
wait "$pid" 2>/dev/null
exec 4>&-

CASE=wrong-then-przerwij
prepare "$KV_FB_OTHER_SERVER"
run 'zle-haslo\n\n' --console   # a wrong password, OK on its box, then the end of input
expect_status 1
expect_count 'Nieprawidłowe hasło!' 1
expect_count 'Hasło:' 2
grep -qx 'LI-V3\.0\..*' "$OUT" && fail "server information after an abort"

CASE=empty-then-right
prepare "$KV_FB_OTHER_SERVER"
# An empty password (OK on its box), the right one, the same again for the server information
# reader's own question, then a line that ends the tool.
run "\n\n$KV_FB_OTHER_PASSWORD\n$KV_FB_OTHER_PASSWORD\n\n" --console
expect_status 0
expect_count 'Nie podałeś hasła!' 1
expect_count 'Nieprawidłowe hasło!' 0
expect_count 'Proszę podać hasło dla użytkownika bazy "SYSDBA"' 1
expect_version_lines
grep -qF -- "$KV_FB_OTHER_PASSWORD" "$OUT" && fail "a password was echoed"

CASE=unreachable-server
prepare "localhost/1"
run 'masterkey\n\ncokolwiek\n\n' --console
expect_status 1
expect_count 'Nieprawidłowe hasło!' 2

# The default server with a factory-default setting it refuses: it then answers like a server
# whose administrator changed the password (this spreads the failed logins over both servers,
# since Firebird slows logins down once 16 failures of the last 8 seconds are remembered).
export KV_FIREBIRD_DEFAULT_PASSWORD=nie-fabryczne

CASE=third-attempt-wrong
prepare "$KV_FB_DEFAULT_SERVER"
run "$KV_FB_DEFAULT_PASSWORD\nzle-haslo\n\n\n" --console
expect_status 0
expect_count 'Podano nieprawidłowe hasło - nie można odczytać wszystkich danych!' 1
grep -qx 'LI-V3\.0\..*' "$OUT" && fail "version texts after a wrong password"

CASE=third-attempt-cancelled
prepare "$KV_FB_DEFAULT_SERVER"
run "$KV_FB_DEFAULT_PASSWORD\n" --console   # the question meets the end of input
expect_status 0
expect_count 'Proszę podać hasło dla użytkownika bazy "SYSDBA"' 1
expect_count 'Podano nieprawidłowe hasło' 0

unset KV_FIREBIRD_DEFAULT_PASSWORD

CASE=settings-unreadable
prepare "$KV_FB_DEFAULT_SERVER" tolkaven_r   # reads tolkaven_r.set, which is a folder here
mkdir "$DIR/tolkaven_r.set"
run '' --console
expect_status 1
expect_count 'Błąd czytania ustawień dostępu do bazy danych.' 1

CASE=local-setting-tested-over-tcp
# REMOTE=0 without a server name: the local engine would take any password, so the login is
# tested over TCP on this machine. The client's configuration (FIREBIRD) names the port of the
# server with the changed password, which refuses the factory default: the prompt must come.
prepare ""
printf '[MAIN]\r\nREMOTE=0\r\nSERWER_NAME=\r\n' > "$DIR/baza.set"
mkdir -p "$DIR/lock" "$DIR/tmp"
FIREBIRD=$(dirname "$KV_FB_OTHER_DATA") FIREBIRD_LOCK="$DIR/lock" FIREBIRD_TMP="$DIR/tmp" run '' --console
expect_status 1
expect_count 'Hasło:' 1

CASE=server-settings-unreadable
prepare "$KV_FB_DEFAULT_SERVER"
mkdir "$DIR/serwer.ini"
KV_SERVER_SETTINGS_FILE="$DIR/serwer.ini" run '\n' --console
expect_status 1
expect_count 'Błąd czytania ustawień serwera bazy danych.' 1
expect_count 'Hasło:' 0
grep -qx 'LI-V3\.0\..*' "$OUT" && fail "server information without the server settings"

CASE=wrong-command-line
prepare "$KV_FB_DEFAULT_SERVER"
for args in "--konsola" "--console extra" "-c"; do
  run '' $args
  expect_status 2
done
run '' --help
expect_status 0

CASE=static-own-libraries
if ldd "$RUVEX" | grep -E '[[:space:]]lib(kv[^ ]*|db|db_access|ui_[a-z_]+|tool_[a-z_]+|platform_[a-z_]+|common|catalogue|diagnostics|data)\.so'; then
  OUT=/dev/null; fail "the program loads our own libraries dynamically"
fi

[ "$failures" -eq 0 ] && echo "ruvex console: all cases passed"
exit $(( failures > 0 ))
