# Finding and waiting for the virtual X displays the scripts start, sourced
# by test.sh, run.sh and bench/cpu_share.sh (plain sh: dash sources it too).

# free_display FIRST: prints the first display number from FIRST to 99 that
# no X server holds, neither by its lock file nor by its socket. With none
# free it says so and fails.
free_display() {
  for n in $(seq "$1" 99); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { echo "$n"; return 0; }
  done
  echo "no free X display number from :$1 to :99" >&2
  return 1
}

# wait_display N: returns when the server of display N has made its socket,
# or after ten seconds.
wait_display() {
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$1" ] && return 0; sleep 0.2; done
}
