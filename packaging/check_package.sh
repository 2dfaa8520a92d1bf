#!/usr/bin/env bash
# The package checks CTest runs, one a subcommand, on a .deb made from the build being tested:
#   check_package.sh build CPACK CONFIG WORK   makes the .deb in WORK with CPACK and CONFIG, unpacks it into WORK/root
#   check_package.sh desktop WORK              desktop-file-validate on the packaged desktop entry
#   check_package.sh appstream WORK            appstreamcli validate on the packaged metainfo, offline
#   check_package.sh lintian WORK              lintian on the .deb: no errors; what it warns about is printed
#   check_package.sh files WORK                every file the desktop entry, the metainfo and the manuals name is
#                                              where they say, in the unpacked package; the Access reader is where
#                                              the programs look for it, starts, and has its library as a dependency
# A check whose tool is missing exits 77, which CTest reports as skipped, with the reason on its output.
set -euo pipefail

readonly kSkipped=77

skip() {
  echo "skipped: $*"
  exit $kSkipped
}

need() {
  command -v "$1" >/dev/null || skip "$1 is not installed (package $2; scripts/install-deps installs it)"
}

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The .deb the build step made in $work, and its unpacked tree; skips when the build step was skipped.
the_package() {
  [ -d "$work/root" ] || skip "no package was made (see the test packaging_deb)"
  local debs=("$work"/*.deb)
  if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "FAIL: expected one .deb in $work"
    exit 1
  fi
  deb=${debs[0]}
  root=$work/root
}

# The one file matching a glob (FOLDER/PATTERN) inside the unpacked tree.
only_file() {
  local found
  mapfile -t found < <(compgen -G "$root/$1")
  if [ ${#found[@]} -ne 1 ] || [ ! -f "${found[0]}" ]; then
    echo "FAIL: expected one file $1 in the package" >&2
    exit 1
  fi
  echo "${found[0]}"
}

# The value of KEY in the [Desktop Entry] group of a desktop file.
desktop_key() {
  sed -n '/^\[Desktop Entry\]/,/^\[/{s/^'"$1"'=//p}' "$2"
}

# Where a command named by the desktop entry or the metainfo lands: absolute, or on the usual PATH.
resolve_command() {
  local name=$1
  if [[ $name == /* ]]; then
    echo "$root$name"
    return
  fi
  local dir
  for dir in usr/bin bin usr/games; do
    [ -e "$root/$dir/$name" ] && { echo "$root/$dir/$name"; return; }
  done
  echo "$root/usr/bin/$name"
}

expect_program() {
  local what=$1 path
  path=$(resolve_command "$2")
  if [ -f "$path" ] && [ -x "$path" ]; then echo "ok: $what $2 is ${path#"$root"}"
  else fail "$what $2: no such program in the package"; fi
}

check_desktop_entry() {
  local entry=$1 exec path icon png size
  exec=$(desktop_key Exec "$entry")
  expect_program Exec "${exec%% *}"
  expect_program TryExec "$(desktop_key TryExec "$entry")"

  # The program reads Norvanta.mdb from its current directory, which Path= sets.
  path=$(desktop_key Path "$entry")
  if [ -f "$root$path/Norvanta.mdb" ]; then echo "ok: Path $path holds Norvanta.mdb"
  else fail "Path $path: no Norvanta.mdb there"; fi

  icon=$(desktop_key Icon "$entry")
  if [ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ]; then echo "ok: Icon $icon has a scalable SVG"
  else fail "Icon $icon: no scalable SVG in the hicolor theme"; fi
  local sizes=()
  for png in "$root"/usr/share/icons/hicolor/*x*/apps/"$icon".png; do
    [ -f "$png" ] || continue
    size=$(basename "$(dirname "$(dirname "$png")")")
    # A theme folder promises its size: the picture in it must have exactly that many pixels.
    if file "$png" | grep -q "PNG image data, ${size/x/ x }"; then sizes+=("$size")
    else fail "icon ${png#"$root"} is not $size pixels: $(file -b "$png")"; fi
  done
  if [ ${#sizes[@]} -gt 0 ]; then echo "ok: Icon $icon as PNG at ${sizes[*]}"
  else fail "Icon $icon: no PNG in the hicolor theme"; fi
}

check_metainfo() {
  local metainfo=$1 entry=$2 desktop_id binary icon
  desktop_id=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
  if [ -f "$root/usr/share/applications/$desktop_id" ]; then echo "ok: metainfo launches $desktop_id"
  else fail "metainfo launchable $desktop_id: no such desktop entry"; fi
  icon=$(sed -n 's:.*<icon type="stock">\(.*\)</icon>.*:\1:p' "$metainfo")
  [ "$icon" = "$(desktop_key Icon "$entry")" ] || fail "metainfo icon $icon differs from the desktop entry's"
  while read -r binary; do
    expect_program "metainfo binary" "$binary"
  done < <(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$metainfo")
}

# Every absolute path a manual sets in italics (its FILES, and the folders it sends the reader to) exists,
# and every page its SEE ALSO names is in the package.
check_manual() {
  local page=$1 name path ref section
  name=$(basename "$page" .1.gz)
  while read -r path; do
    if [ -e "$root$path" ]; then echo "ok: $name(1) names $path"
    else fail "$name(1) names $path, which the package does not hold"; fi
  done < <(zcat "$page" | sed -n 's/^\.IR\{0,1\} \(\/[^ ,]*\).*/\1/p' | sed 's/\\-/-/g')
  while read -r ref section; do
    if [ -f "$root/usr/share/man/man$section/$ref.$section.gz" ]; then echo "ok: $name(1) refers to $ref($section)"
    else fail "$name(1) refers to $ref($section), which the package does not hold"; fi
  done < <(zcat "$page" | sed -n '/^\.SH "\{0,1\}SEE ALSO/,/^\.SH/{s/^\.BR \([^ ]*\) (\([0-9]\)).*/\1 \2/p}' | sed 's/\\-/-/g')
}

# The helper that reads genuine Access files: in /usr/libexec/norvanta, where an installed program looks for it;
# it starts (on a file that is none it answers with a refusal, and exits 0); and the package depends on the
# package of every shared library it loads (libmdb3, SQLite's and libseccomp2 among them).
check_access_reader() {
  local helper=$root/usr/libexec/norvanta/norvanta-access-reader reply
  if [ -f "$helper" ] && [ -x "$helper" ]; then echo "ok: the Access reader is ${helper#"$root"}"
  else fail "no Access reader at /usr/libexec/norvanta/norvanta-access-reader"; return; fi
  if reply=$("$helper" qryPrgmTutte </dev/null | head -c 4) && [ "$reply" = NVAR ]; then echo "ok: the Access reader answers"
  else fail "the packaged Access reader does not answer"; fi
  local library package multiarch
  multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
  for library in $(objdump -p "$helper" | awk '$1 == "NEEDED" {print $2}'); do
    package=$(dpkg -S "*/$multiarch/$library" 2>/dev/null | head -n 1 | cut -d: -f1)
    if [ -n "$package" ] && dpkg-deb -f "$deb" Depends | grep -q "\b$package\b"; then
      echo "ok: the Access reader's $library comes with $package, which the package depends on"
    else fail "the package does not depend on the package of the Access reader's $library: $(dpkg-deb -f "$deb" Depends)"; fi
  done
}

check_files() {
  the_package
  local entry metainfo program page
  entry=$(only_file "usr/share/applications/*.desktop")
  metainfo=$(only_file "usr/share/metainfo/*.metainfo.xml")

  # A placeholder left unfilled would send the reader nowhere.
  for page in "$entry" "$metainfo" "$root"/usr/share/man/man1/*.gz; do
    if zcat -f "$page" | grep -q '@[A-Z_]*@'; then fail "${page#"$root"} has an unfilled @PLACEHOLDER@"; fi
  done

  check_desktop_entry "$entry"
  check_metainfo "$metainfo" "$entry"
  for program in "$root"/usr/bin/*; do
    page=$root/usr/share/man/man1/$(basename "$program").1.gz
    if [ -f "$page" ]; then check_manual "$page"
    else fail "$(basename "$program") has no manual page"; fi
  done
  # The unpacked, stripped program still starts.
  "$root/usr/bin/norvanta-mkdb" --help >/dev/null || fail "the packaged norvanta-mkdb --help fails"

  check_access_reader

  [ $failures -eq 0 ] || exit 1
}

command=${1:-}
case $command in
  build)
    [ $# -eq 4 ] || { echo "usage: $0 build CPACK CONFIG WORK" >&2; exit 2; }
    cpack=$2 config=$3 work=$4
    rm -rf "$work"
    need dpkg-shlibdeps dpkg-dev
    need dpkg-deb dpkg
    mkdir -p "$work"
    "$cpack" -G DEB --config "$config" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
    debs=("$work"/*.deb)
    dpkg-deb -x "${debs[0]}" "$work/root"
    echo "made ${debs[0]##*/}, unpacked into $work/root"
    ;;
  desktop)
    work=$2
    need desktop-file-validate desktop-file-utils
    the_package
    entry=$(only_file "usr/share/applications/*.desktop")
    # It prints nothing for a clean entry: a warning fails the check as well as an error.
    report=$(desktop-file-validate --no-hints "$entry" 2>&1) || true
    [ -z "$report" ] || { echo "$report"; exit 1; }
    echo "ok: ${entry#"$root"}"
    ;;
  appstream)
    work=$2
    need appstreamcli appstream
    the_package
    metainfo=$(only_file "usr/share/metainfo/*.metainfo.xml")
    appstreamcli validate --no-net "$metainfo"
    ;;
  lintian)
    work=$2
    need lintian lintian
    the_package
    lintian --fail-on error "$deb"
    echo "lintian: no errors in ${deb##*/}"
    ;;
  files)
    work=$2
    need file file
    check_files
    ;;
  *)
    echo "usage: $0 build|desktop|appstream|lintian|files ..." >&2
    exit 2
    ;;
esac
