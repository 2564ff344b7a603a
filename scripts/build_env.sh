# Sourced by scripts/setup and scripts/sanitized: how a build of this repository uses ccache, and the
# report a build ends with.

# Every clone one account builds shares that account's cache (~/.cache/ccache; other accounts share it
# only through a common CCACHE_DIR, see docs/building.md): paths under the clone are hashed relative to
# it, and the folder a build runs in is left out of the hash, so a second clone builds from what the
# first compiled. ccache can only reuse objects built with precompiled headers when told these
# are safe.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
# The precompiled headers are known by the checksum their compile writes beside them
# (cmake/pch_checksum.sh), not by reading all their bytes again for every unit. Objects cached before
# that were filed under the headers' whole bytes and would go on being found that way, each find reading
# the headers again: the namespace keeps this build's objects apart from them.
export CCACHE_PCH_EXTSUM="${CCACHE_PCH_EXTSUM:-true}"
export CCACHE_NAMESPACE="${CCACHE_NAMESPACE:-velmor-pch-checksum}"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"

# The counts of a build's own compilations that ccache served and missed, as "hits misses", read from
# the statistics log the build wrote (one entry a compilation).
ccache_counts() {
  awk '$0 == "direct_cache_hit" || $0 == "preprocessed_cache_hit" { hits++ }
    $0 == "cache_miss" { misses++ }
    END { print hits + 0, misses + 0 }' "$1"
}

# Runs a build command and then says how long it took and how much of it ccache served. ccache writes
# each compilation of this build to a log of the build's own: the machine-wide statistics would also
# count every other build that used the cache meanwhile (another clone's, the sanitized build beside
# the tests).
timed_build() {
  local started stats_log status=0
  started=$(date +%s)
  stats_log="$(mktemp)"
  CCACHE_STATSLOG="$stats_log" "$@" || status=$?
  set -- $(ccache_counts "$stats_log")
  rm -f "$stats_log"
  local hits=$1 misses=$2 elapsed=$(($(date +%s) - started))
  local rate="-"
  [ $((hits + misses)) -gt 0 ] && rate="$((100 * hits / (hits + misses)))%"
  printf 'Build: %dm%02ds; ccache: %d of %d compilations from the cache (%s)\n' \
    $((elapsed / 60)) $((elapsed % 60)) "$hits" $((hits + misses)) "$rate"
  return "$status"
}
