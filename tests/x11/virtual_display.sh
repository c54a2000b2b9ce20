# Sourced by the shell tests: start_display starts an Xvfb of the given size
# on the first display number from 40 up that no other server holds (a lost
# race for a number tries the next), and sets display and server.
start_display() {
  server=
  for _ in 1 2 3 4 5; do
    n=40
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 "$1" -nolisten tcp >/dev/null 2>&1 &
    server=$!
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      kill -0 "$server" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$server" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
      display=":$n"
      return 0
    fi
    server=
  done
  return 1
}
