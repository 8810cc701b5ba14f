# Sourced by the tests that drive the real programs. A test waits for what
# it can see (a window, a screen's text, a process's state), never for a
# fixed time: until_ok polls a condition, and gives up only after
# $patience seconds, far beyond what a machine busy with other work needs,
# so that only a hang fails it.
patience=60
until_ok() { # command...: polls it until it succeeds; fails after $patience s
  local end=$((SECONDS + patience))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.05
  done
}
