#!/usr/bin/env bash
# Builds the C libraries the browser build links, for WebAssembly, from Debian's own source
# packages: zlib, libpng, FreeType, pugixml, libzip, SDL2, SDL2_image, SDL2_ttf and SDL2_mixer.
#
#   platform/web/deps.sh DEPS_DIR
#
# Each library's sources are compiled directly with emcc (one generated Ninja file, every core at
# work), not through their own configure scripts: those run hundreds of serial checks, a second
# or two each under emcc. What the configure scripts would find out is fixed here for
# Emscripten: SDL's own include/SDL_config_emscripten.h, libpng's prebuilt pnglibconf.h, and the
# small headers written below. The result is installed into DEPS_DIR/prefix with the pkg-config
# and CMake files the game's build looks for. Nothing is fetched but Debian's source packages
# (through a deb-src entry for bookworm); Emscripten's own downloading "ports" are never used.
set -euo pipefail

deps="$(mkdir -p "$1" && cd "$1" && pwd)"
src="$deps/src"
prefix="$deps/prefix"
work="$deps/work"

# The source packages, at the versions of Debian 12 (bookworm): the security suite's sources
# are not served where this runs, so the release's own versions are named.
packages=(
    zlib=1:1.2.13.dfsg-1
    libpng1.6=1.6.39-2+deb12u5
    freetype=2.12.1+dfsg-5+deb12u4
    pugixml=1.13-0.2
    libzip=1.7.3-1
    libsdl2=2.26.5+dfsg-1
    libsdl2-image=2.6.3+dfsg-1
    libsdl2-ttf=2.20.1+dfsg-2
    libsdl2-mixer=2.6.2+dfsg-2
)

# Unpacks every source package once; a package whose folder is there is not fetched again. The
# version named is asked for first; when the archive no longer has it (a later point release
# replaced it), the one bookworm has now.
fetch_sources() {
    mkdir -p "$src"
    local p name
    for p in "${packages[@]}"; do
        name="${p%%=*}"
        [ -n "$(srcdir "$name")" ] && continue
        (cd "$src" && { apt-get source --only-source "$p" || apt-get source --only-source "$name/bookworm"; }) \
            >"$src/$name.log" 2>&1 && [ -n "$(srcdir "$name")" ] || {
            cat "$src/$name.log" >&2
            echo "cannot fetch the source package $name (is there a deb-src entry for bookworm?)" >&2
            return 1
        }
    done
}

# The unpacked folder of a source package ("NAME-VERSION").
srcdir() {
    local dir
    for dir in "$src/$1"-[0-9]*/; do
        [ -d "$dir" ] && { echo "${dir%/}"; return; }
    done
}

# Writes standard input to FILE only when it differs, so that a run with nothing new rebuilds
# nothing that depends on it.
put() {
    local new="$1.new"
    cat >"$new"
    if cmp -s "$new" "$1"; then
        rm -f "$new"
    else
        mv "$new" "$1"
    fi
}

write_headers() {
    local gen="$work/include"
    mkdir -p "$gen/freetype/config" "$gen/zip"
    # FreeType: TrueType fonts only, drawn by the anti-aliasing and the mono rasterisers.
    put "$gen/freetype/config/ftmodule.h" <<'END'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
END
    # libzip: what its configure finds on Emscripten (a 32-bit POSIX-like libc).
    local z
    z="$(srcdir libzip)"
    sed -e 's/\${libzip_VERSION}/1.7.3/;s/\${libzip_VERSION_MAJOR}/1/;s/\${libzip_VERSION_MINOR}/7/' \
        -e 's/\${libzip_VERSION_PATCH}/3/;s/#cmakedefine ZIP_STATIC/#define ZIP_STATIC/' \
        -e 's/\${ZIP_NULLABLE_DEFINES}//;s/\${LIBZIP_TYPES_INCLUDE}/#include <stdint.h>/' \
        -e 's/\${ZIP_INT\([0-9]*\)_T}/int\1_t/;s/\${ZIP_UINT\([0-9]*\)_T}/uint\1_t/' \
        "$z/cmake-zipconf.h.in" | put "$gen/zip/zipconf.h"
    put "$gen/zip/config.h" <<'END'
#ifndef HAD_CONFIG_H
#define HAD_CONFIG_H
#include "zipconf.h"
#define HAVE_FILENO
#define HAVE_FSEEKO
#define HAVE_FTELLO
#define HAVE_LOCALTIME_R
#define HAVE_MKSTEMP
#define HAVE_SNPRINTF
#define HAVE_STRCASECMP
#define HAVE_STRDUP
#define HAVE_STRTOLL
#define HAVE_STRTOULL
#define HAVE_STDBOOL_H
#define HAVE_STRINGS_H
#define HAVE_UNISTD_H
#define HAVE_DIRENT_H
#define SIZEOF_OFF_T 8
#define SIZEOF_SIZE_T 4
#define PACKAGE "libzip"
#define VERSION "1.7.3"
#endif
END
    # libzip's error texts are generated from zip.h by a part of its CMake file: run that part.
    sed -n '/^# create zip_err_str.h/,$p' "$z/lib/CMakeLists.txt" >"$work/zip_err_str.cmake"
    (cd "$work" && cmake -DPROJECT_SOURCE_DIR="$z" -P "$work/zip_err_str.cmake")
    put "$gen/zip/zip_err_str.c" <"$work/zip_err_str.c"
    put "$gen/pnglibconf.h" <"$(srcdir libpng1.6)/scripts/pnglibconf.h.prebuilt"
}

# Writes one library's compile and archive steps to the Ninja file.
#   library NAME "FLAGS" SOURCE...
library() {
    local name="$1" flags="$2"
    shift 2
    local objects=() s o
    for s in "$@"; do
        o="obj/$name/$(basename "$s").o"
        objects+=("$o")
        printf 'build %s: cc %s\n  flags = %s\n' "$o" "$s" "$flags" >>"$work/build.ninja"
    done
    printf 'build %s/lib/lib%s.a: ar %s\n' "$prefix" "$name" "${objects[*]}" >>"$work/build.ninja"
}

write_ninja() {
    local z png ft pugi zip sdl img ttf mix gen="$work/include"
    z="$(srcdir zlib)"
    png="$(srcdir libpng1.6)"
    ft="$(srcdir freetype)"
    pugi="$(srcdir pugixml)"
    zip="$(srcdir libzip)"
    sdl="$(srcdir libsdl2)"
    img="$(srcdir libsdl2-image)"
    ttf="$(srcdir libsdl2-ttf)"
    mix="$(srcdir libsdl2-mixer)"
    local opt="-O2"
    cat >"$work/build.ninja" <<END
rule cc
  command = emcc -MMD -MF \$out.d $opt \$flags -c \$in -o \$out
  depfile = \$out.d
  description = cc \$in
rule ar
  command = rm -f \$out && emar rcs \$out \$in
  description = ar \$out
END
    library z "-DHAVE_UNISTD_H -DHAVE_STDARG_H -I$z" \
        "$z"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c
    library png "-I$gen -I$png -I$z" \
        "$png"/{png,pngerror,pngget,pngmem,pngpread,pngread,pngrio,pngrtran,pngrutil,pngset,pngtrans,pngwio,pngwrite,pngwtran,pngwutil}.c
    # Compressed font tables inflate through the zlib above: FreeType's own copy of zlib would
    # clash with it at link time.
    library freetype "-DFT2_BUILD_LIBRARY -DFT_CONFIG_OPTION_SYSTEM_ZLIB -I$gen -I$ft/include -I$z" \
        "$ft"/src/base/{ftsystem,ftinit,ftdebug,ftbase,ftbbox,ftbitmap,ftglyph,ftstroke,ftsynth,ftmm}.c \
        "$ft"/src/{truetype/truetype,sfnt/sfnt,smooth/smooth,raster/raster,psnames/psnames,gzip/ftgzip}.c
    library pugixml "-std=c++17" "$pugi/src/pugixml.cpp"
    local zipsources
    zipsources=$(sed -n '/^add_library(zip$/,/)/p' "$zip/lib/CMakeLists.txt" | grep -o 'zip_[a-z0-9_-]*\.c' | grep -v zip_err_str)
    # shellcheck disable=SC2086
    library zip "-DHAVE_CONFIG_H -I$gen/zip -I$zip/lib -I$z" \
        $(for f in $zipsources zip_mkstempm.c zip_source_file_stdio_named.c zip_random_unix.c; do echo "$zip/lib/$f"; done) \
        "$gen/zip/zip_err_str.c"
    local sdlsources
    sdlsources=$(cd "$sdl/src" && ls ./*.c {atomic,audio,cpuinfo,dynapi,events,file,haptic,joystick,libm,locale,misc,power,render,sensor,stdlib,thread,timer,video}/*.c \
        audio/{emscripten,disk,dummy}/*.c filesystem/emscripten/*.c haptic/dummy/*.c joystick/{emscripten,virtual}/*.c \
        loadso/dlopen/*.c locale/emscripten/*.c misc/emscripten/*.c power/emscripten/*.c \
        render/{opengles2,software}/*.c sensor/dummy/*.c thread/generic/*.c timer/unix/*.c \
        video/{emscripten,yuv2rgb}/*.c hidapi/SDL_hidapi.c)
    # shellcheck disable=SC2086
    library SDL2 "-I$sdl/include" $(for f in $sdlsources; do echo "$sdl/src/${f#./}"; done)
    library SDL2_image "-I$sdl/include -I$img -I$gen -I$png -I$z -DLOAD_PNG -DSAVE_PNG" \
        $(ls "$img"/IMG*.c | grep -v IMG_WIC)
    library SDL2_ttf "-I$sdl/include -I$ttf -I$gen -I$ft/include" "$ttf/SDL_ttf.c"
    library SDL2_mixer "-I$sdl/include -I$mix/include -I$mix/src -I$mix/src/codecs -DMUSIC_WAV -DMUSIC_MP3_DRMP3" \
        "$mix"/src/{effect_position,effect_stereoreverse,effects_internal,mixer,music,utils}.c \
        "$mix"/src/codecs/{load_aiff,load_voc,mp3utils,music_wav,music_drmp3}.c
}

install_headers() {
    local inc="$prefix/include"
    mkdir -p "$inc/SDL2" "$prefix/lib/pkgconfig"
    cp -p "$(srcdir zlib)"/{zlib.h,zconf.h} "$inc/"
    cp -p "$(srcdir libpng1.6)"/{png.h,pngconf.h} "$work/include/pnglibconf.h" "$inc/"
    cp -pr "$(srcdir freetype)/include/freetype" "$(srcdir freetype)/include/ft2build.h" "$inc/"
    cp -p "$(srcdir pugixml)"/src/{pugixml.hpp,pugiconfig.hpp} "$inc/"
    cp -p "$(srcdir libzip)/lib/zip.h" "$work/include/zip/zipconf.h" "$inc/"
    cp -p "$(srcdir libsdl2)"/include/*.h "$inc/SDL2/"
    cp -p "$(srcdir libsdl2-image)/SDL_image.h" "$(srcdir libsdl2-ttf)/SDL_ttf.h" \
        "$(srcdir libsdl2-mixer)/include/SDL_mixer.h" "$inc/SDL2/"
    put "$prefix/lib/pkgconfig/libzip.pc" <<END
prefix=$prefix
Name: libzip
Description: zip archives (WebAssembly)
Version: 1.7.3
Cflags: -I\${prefix}/include
Libs: \${prefix}/lib/libzip.a \${prefix}/lib/libz.a
END
    # CMake packages for the SDL libraries and pugixml: imported targets of the archives, linked
    # by path (emcc would take -lSDL2_mixer for its own downloading port).
    local name target
    for name in SDL2 SDL2_image SDL2_ttf SDL2_mixer; do
        mkdir -p "$prefix/lib/cmake/$name"
        target="$name::$name"
        {
            echo "if(NOT TARGET $target)"
            echo "  add_library($target STATIC IMPORTED)"
            echo "  set_target_properties($target PROPERTIES IMPORTED_LOCATION \"$prefix/lib/lib$name.a\""
            echo "    INTERFACE_INCLUDE_DIRECTORIES \"$prefix/include/SDL2;$prefix/include\")"
            case "$name" in
            SDL2_image) echo "  set_property(TARGET $target PROPERTY INTERFACE_LINK_LIBRARIES \"$prefix/lib/libpng.a;$prefix/lib/libz.a\")" ;;
            SDL2_ttf) echo "  set_property(TARGET $target PROPERTY INTERFACE_LINK_LIBRARIES \"$prefix/lib/libfreetype.a;$prefix/lib/libz.a\")" ;;
            esac
            echo "endif()"
            echo "set(${name}_FOUND TRUE)"
        } | put "$prefix/lib/cmake/$name/${name}Config.cmake"
    done
    mkdir -p "$prefix/lib/cmake/pugixml"
    put "$prefix/lib/cmake/pugixml/pugixmlConfig.cmake" <<END
if(NOT TARGET pugixml::pugixml)
  add_library(pugixml::pugixml STATIC IMPORTED)
  set_target_properties(pugixml::pugixml PROPERTIES IMPORTED_LOCATION "$prefix/lib/libpugixml.a"
    INTERFACE_INCLUDE_DIRECTORIES "$prefix/include")
endif()
set(pugixml_FOUND TRUE)
END
}

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
mkdir -p "$work" "$prefix/lib"
fetch_sources
write_headers
write_ninja
ninja -C "$work" -j "$(nproc)"
install_headers
