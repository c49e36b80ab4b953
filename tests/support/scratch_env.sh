# A test's own HOME and XDG base folders, so that nothing a test starts reads or writes the files
# of the person who runs it: their options, kept game, caches or window manager's settings.
# Sourced: source tests/support/scratch_env.sh; scratch_env ROOT.
# shellcheck shell=bash

# Makes the folders in ROOT (created if missing) and exports them.
scratch_env() { # root folder
  local root=$1
  mkdir -p "$root/home" "$root/config" "$root/data" "$root/cache" "$root/state" "$root/runtime"
  # Qt refuses a runtime folder that others may enter.
  chmod 700 "$root/runtime"
  export HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" \
    XDG_CACHE_HOME="$root/cache" XDG_STATE_HOME="$root/state" XDG_RUNTIME_DIR="$root/runtime"
  # The person's session bus leads to services that act on their own files, whatever HOME says.
  unset DBUS_SESSION_BUS_ADDRESS
}
