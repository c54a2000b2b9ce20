# Sourced by the shell tests: start_display starts an Xvfb of the given size
# on the first display number from 40 up that no other server holds (a lost
# race for a number tries the next), and sets display and server. The server
# keeps its state when its last client leaves (-noreset): a test's short-lived
# client (a query, xsetroot) leaving while a daemon is still connecting would
# otherwise reset the server and close the daemon's half-made connection.
start_display() {
  server=
  for _ in 1 2 3 4 5; do
    n=40
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 "$1" -nolisten tcp -noreset >/dev/null 2>&1 &
    server=$!
    # Ours once the lock names our server: a test that started a server on
    # the same number at the same moment may have won it.
    ours() { [ -e "/tmp/.X11-unix/X$n" ] && [ "$(tr -d ' \n' < "/tmp/.X$n-lock" 2>/dev/null)" = "$server" ]; }
    for _ in $(seq 100); do
      ours && break
      kill -0 "$server" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$server" 2>/dev/null && ours; then
      display=":$n"
      return 0
    fi
    kill "$server" 2>/dev/null
    server=
  done
  return 1
}
