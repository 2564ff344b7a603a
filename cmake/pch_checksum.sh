#!/bin/sh
# Runs a compile (through ccache) and, when it makes a precompiled header, writes a checksum of the
# header's bytes beside it (NAME.gch.sum). ccache is told to read that (pch_external_checksum) instead
# of reading and hashing the whole header, over a hundred megabytes, again for every unit that uses it.
# The old checksum goes before the compile, so a failed or stopped one leaves none that could vouch for
# another header; ccache then hashes the header itself. So does the old header: left there, ccache takes
# the compile that remakes it for one that uses it, files it under the old header's bytes and so never
# finds it cached, and the header compiled afresh differs in its bytes from every other clone's, so
# that each unit using it is compiled afresh too.
out=""
previous=""
for arg in "$@"; do
  [ "$previous" = "-o" ] && out="$arg"
  previous="$arg"
done
case "$out" in
  *.gch) rm -f "$out.sum" "$out" ;;
  *) exec "$@" ;;
esac
"$@" || exit
sum=$(sha256sum "$out") || exit
printf '%s\n' "${sum%% *}" >"$out.sum.tmp" && mv -f "$out.sum.tmp" "$out.sum"
