# Sourced by scripts/setup and scripts/sanitized: how a build of this repository uses ccache, and the
# report a build ends with.

# Every clone of the project shares one cache: paths under the clone are hashed relative to it, and the
# folder a build runs in is left out of the hash, so a second clone (CI's, a colleague's) builds from
# what the first compiled. ccache can only reuse objects built with precompiled headers when told these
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

# The counts of ccache's statistics that tell hits from misses, as "hits misses".
ccache_counts() {
  if ! command -v ccache >/dev/null; then
    echo "0 0"
    return
  fi
  ccache --print-stats 2>/dev/null | awk -F'\t' '
    $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hits += $2 }
    $1 == "cache_miss" { misses += $2 }
    END { print hits + 0, misses + 0 }'
}

# Runs a build command and then says how long it took and how much of it ccache served.
timed_build() {
  local started before after
  started=$(date +%s)
  before=$(ccache_counts)
  "$@"
  after=$(ccache_counts)
  set -- $before $after
  local hits=$(($3 - $1)) misses=$(($4 - $2)) elapsed=$(($(date +%s) - started))
  local rate="-"
  [ $((hits + misses)) -gt 0 ] && rate="$((100 * hits / (hits + misses)))%"
  printf 'Build: %dm%02ds; ccache: %d of %d compilations from the cache (%s)\n' \
    $((elapsed / 60)) $((elapsed % 60)) "$hits" $((hits + misses)) "$rate"
}
