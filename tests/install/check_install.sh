#!/usr/bin/env bash
# check_install.sh BUILD_DIR VERSION: installs BUILD_DIR into a temporary prefix and checks
# what is there.
set -euo pipefail
build=$1
version=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

id=io.github.polychar.Editor
for f in bin/polychar bin/polychar-editor libexec/polychar/polychar-pictures \
    share/applications/$id.desktop \
    share/icons/hicolor/scalable/apps/polychar-editor.svg \
    share/metainfo/$id.metainfo.xml \
    share/man/man1/polychar.1 share/man/man1/polychar-editor.1 share/doc/polychar/copyright; do
    [ -f "$prefix/$f" ] || fail "$f was not installed"
done
[ -x "$prefix/bin/polychar" ] && [ -x "$prefix/bin/polychar-editor" ] || fail "programs not executable"

desktop="$prefix/share/applications/$id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'Exec=polychar-editor %f' "$desktop" || fail "Exec line"
grep -q '^MimeType=.*application/vnd.nintendo.snes.rom;' "$desktop" || fail "MimeType line"
grep -q '^Categories=Development;' "$desktop" || fail "Categories line"
grep -qx 'Icon=polychar-editor' "$desktop" || fail "Icon line"

appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "metainfo release version"
grep -qx '  <project_license>MIT</project_license>' "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "metainfo project licence"
grep -qx 'Copyright (c) 2026 The polychar authors' "$prefix/share/doc/polychar/copyright" &&
    grep -qx 'MIT License' "$prefix/share/doc/polychar/copyright" || fail "copyright file"

for page in polychar polychar-editor; do
    grep -q "^\.TH .* \"polychar $version\"" "$prefix/share/man/man1/$page.1" ||
        fail "$page.1 header"
done

[ "$("$prefix/bin/polychar" --version)" = "$version" ] || fail "polychar --version"
# The installed polychar finds the installed drawing program.
"$prefix/bin/polychar" make-sample "$prefix/sample.smc" >/dev/null || fail "polychar make-sample"
"$prefix/bin/polychar" render "$prefix/sample.smc" 0 -o "$prefix/c0.png" ||
    fail "polychar render"
[ -s "$prefix/c0.png" ] || fail "polychar render wrote nothing"
[ "$("$prefix/bin/polychar-editor" --version)" = "polychar-editor $version" ] ||
    fail "polychar-editor --version"
echo "install tree complete under a temporary prefix"
