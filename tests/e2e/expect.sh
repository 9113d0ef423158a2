# Checks for the end-to-end scripts (sourced).

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A whole line of FILE matches the extended regular expression.
expect_line() {
  grep -qxE -- "$1" "$2" || fail "no line \"$1\" in $2:
$(cat "$2")"
}

# The command ends with status 1, and a line of its standard error starts with TEXT.
expect_failure() {
  local text=$1 status=0 errors
  shift
  errors=$("$@" 2>&1 >/dev/null) || status=$?
  [ "$status" -eq 1 ] || fail "$* ended with status $status, not 1: $errors"
  grep -qF -- "$text" <<<"$errors" || fail "$*: \"$text\" not in: $errors"
}
