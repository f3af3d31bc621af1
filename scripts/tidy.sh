#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over src/ with the compile commands of a build
# directory; any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
mapfile -t sources < <(git ls-files 'src/*.cpp')

# Every model-view-projection reaches GL through setModelViewProjection (render/Texture.cpp),
# which turns clip space into the landscape target; a matrix set any other way draws the
# portrait view unturned. So a drawing file names a matrix slot only as that helper's first
# argument, sets no mat4 uniform itself and looks no matrix up by its GLSL name.
check_model_view_projections() {
    git ls-files 'src/*.cpp' 'src/*.h' | perl -ne '
        chomp(my $file = $_);
        next if $file =~ m{^src/render/(ScenePrograms\.cpp|ProgramSlots\.h)$};
        open(my $in, "<", $file) or die "$file: $!";
        my $text = do { local $/; <$in> };
        $text =~ s{//[^\n]*}{}g;
        my $found = 0;
        my $fault = sub { print "$file:$_[0]: $_[1]\n"; $found = 1 };
        my $line = sub { 1 + (substr($text, 0, $_[0]) =~ tr/\n//) };
        while ($text =~ /(setModelViewProjection\s*\(\s*uniformLocation\s*\(\s*)?UniformSlot::\w*ModelViewProjectionMatrix/g) {
            $fault->($line->($-[0]), "a model-view-projection slot used outside setModelViewProjection(uniformLocation(...))") unless $1;
        }
        if ($file ne "src/render/Texture.cpp") {
            $fault->($line->($-[0]), "glUniformMatrix4fv outside setModelViewProjection") while $text =~ /\bglUniformMatrix4fv\b/g;
            $fault->($line->($-[0]), "the matrix uniform looked up by name") while $text =~ /"modelViewProjectionMatrix"/g;
        }
        $bad = 1 if $found;
        END { exit($bad ? 1 : 0) }'
}
if ! check_model_view_projections; then
    echo "model-view-projections set without setModelViewProjection (see above)" >&2
    exit 1
fi
# GCC-only warning flags in the compile commands mean nothing to clang.
printf '%s\n' "${sources[@]}" |
    xargs -P "$(nproc)" -n 8 clang-tidy -p "$build" --quiet \
        --extra-arg=-Wno-unknown-warning-option 2>/dev/null >"$build/clang-tidy.log" || true
if grep -E "(warning|error):" "$build/clang-tidy.log"; then
    echo "clang-tidy found problems (full output in $build/clang-tidy.log)" >&2
    exit 1
fi
echo "clang-tidy: ${#sources[@]} files clean"
