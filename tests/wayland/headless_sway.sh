# Sourced by the Wayland tests and benchmarks: a headless sway of their own.
# start_sway SIZE starts it with one output, HEADLESS-1, of SIZE (WxH), in a
# new folder $home that holds its home, its runtime folder and its config,
# and sets wayland and swaysock; client runs a command as sway's user with
# them; stop_sway ends sway and every process whose id a *.pid file in $home
# holds, and removes $home. sway refuses to run as root: as root, sway and
# its clients run as nobody, and a program they run must be copied into
# $home first (nobody cannot reach it elsewhere). False when sway does not
# start.
start_sway() {
  home=$(mktemp -d)
  chmod 755 "$home"
  mkdir -m 700 "$home/run"
  echo "output HEADLESS-1 resolution $1 position 0 0" > "$home/config"
  if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody "$home"
    as_user() { runuser -u nobody -- env HOME="$home" XDG_RUNTIME_DIR="$home/run" "$@"; }
  else
    as_user() { env HOME="$home" XDG_RUNTIME_DIR="$home/run" "$@"; }
  fi
  as_user sh -c 'echo $$ > "$HOME/sway.pid"; exec env WLR_BACKENDS=headless WLR_RENDERER=pixman \
    WLR_LIBINPUT_NO_DEVICES=1 sway -c "$HOME/config"' > "$home/sway.log" 2>&1 &
  for _ in $(seq 200); do
    if ls "$home"/run/wayland-? >/dev/null 2>&1 && ls "$home"/run/sway-ipc.*.sock >/dev/null 2>&1; then
      wayland=$(basename "$(ls "$home"/run/wayland-? | head -1)")
      swaysock=$(ls "$home"/run/sway-ipc.*.sock | head -1)
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Copies a program into $home, for sway's user to run.
give() { cp "$1" "$home/$2" && chmod 755 "$home/$2" && { [ "$(id -u)" -ne 0 ] || chown nobody "$home/$2"; }; }

client() { as_user env WAYLAND_DISPLAY="$wayland" SWAYSOCK="$swaysock" "$@"; }

stop_sway() {
  [ -n "$home" ] || return 0
  for pid in "$home"/*.pid; do
    [ -f "$pid" ] && kill "$(cat "$pid")" 2>/dev/null
  done
  wait 2>/dev/null
  rm -rf "$home"
}
