# Sourced by the scripts that need an X display when they have none.
#
# start_private_display: starts Xvfb on a display number that the server picks itself among the free ones,
# so that runs side by side never share a server; exports DISPLAY once the server takes connections and
# adds the server to the caller's `pids`.
start_private_display() {
  local number_file
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 1 200); do [ -s "$number_file" ] && break; sleep 0.05; done
  if [ ! -s "$number_file" ]; then
    rm -f "$number_file"
    echo "$(basename "$0"): Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$(head -1 "$number_file")"
  rm -f "$number_file"
}
