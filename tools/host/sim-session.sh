# Bash helpers for fiscal-host against the Posnet simulator on a pseudo-terminal; sourced
# by scripts/demo and the end-to-end tests.
#   sim_start SIMULATOR LINK DIR [--ctty]  serves LINK (a symbolic link to the terminal);
#                                          the paper roll goes to DIR/roll.txt as it is
#                                          printed, the wire log to DIR/wire.txt at the end
#   sim_stop                               stops it (then the wire log is written)
#   write_virodov_ini FILE PORT [MODEL]    one configuration, "Kasa 1", a MODEL (Posnet
#                                          unless given) on PORT, current: header
#                                          "Sklep ##sklep##", a footer line, returnable
#                                          packaging on
#   write_elzab_ini FILE PORT              the same for an Elzab: no header lines, the
#                                          footer line of type "Zapraszamy" ("4")
# sim_args holds the family and its options; set it before sim_start for another family
# (sim_args=(orhmet --model DF-3)).

sim_pid=
sim_args=(posnet)

sim_start() {
  local simulator=$1 link=$2 dir=$3 claim=${4:-}
  [ -x "$simulator" ] || { echo "no simulator at $simulator" >&2; return 1; }
  rm -f "$dir/sim.out"
  if [ "$claim" = "--ctty" ]; then
    # Its own session, so that the simulator, not the wineserver, holds the terminal.
    setsid "$simulator" "${sim_args[@]}" --link "$link" --roll "$dir/roll.txt" --log "$dir/wire.txt" --ctty \
      </dev/null >"$dir/sim.out" 2>&1 &
  else
    "$simulator" "${sim_args[@]}" --link "$link" --roll "$dir/roll.txt" --log "$dir/wire.txt" \
      </dev/null >"$dir/sim.out" 2>&1 &
  fi
  sim_pid=$!
  local _
  for _ in $(seq 100); do
    [ -s "$dir/sim.out" ] && [ -L "$link" ] && return 0
    kill -0 "$sim_pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "the simulator did not start:" >&2
  cat "$dir/sim.out" >&2
  return 1
}

sim_stop() {
  [ -n "$sim_pid" ] || return 0
  kill -TERM "$sim_pid" 2>/dev/null || true
  wait "$sim_pid" 2>/dev/null || true
  sim_pid=
}

# Keys and texts in Windows-1250, lines ending CR LF, as Windows writes the file.
write_virodov_ini() {
  local file=$1 port=$2 model=${3:-Posnet}
  printf '%s\r\n' \
    '[drukarka fiskalna]' \
    'aktualna drukarka=1' \
    "drukarka1=Kasa 1,$model" \
    "[drukarka1:$model Parametry]" \
    "Port=$port" \
    'Numer kasy=1' \
    'Symbol kasjera=AB' \
    'Opakowania zwrotne=1' \
    'Linia naglowka nr 1=Sklep ##sklep##' \
    $'Linia stopki nr 1=Dzi\xeakujemy za zakupy' >"$file"
}

# Elzab footer lines are stored as a type character and the text.
write_elzab_ini() {
  local file=$1 port=$2
  printf '%s\r\n' \
    '[drukarka fiskalna]' \
    'aktualna drukarka=1' \
    'drukarka1=Kasa 1,Elzab' \
    '[drukarka1:Elzab Parametry]' \
    "Port=$port" \
    'Numer kasy=1' \
    'Symbol kasjera=AB' \
    'Opakowania zwrotne=1' \
    $'Linia stopki nr 1=4Dzi\xeakujemy za zakupy w ##sklep##' >"$file"
}
