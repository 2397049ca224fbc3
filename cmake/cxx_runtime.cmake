# The C++ runtime linked into the game's own programs (the game and the probes that run it)
# rather than loaded from libstdc++.so: the shared library is resident whole wherever it is
# touched (about 1 MiB, with libgcc_s and pugixml's shared library), the program keeps only the
# parts it calls (about 0.35 MiB more). Only where no library the program loads needs the shared
# runtime: pugixml is then linked from its static library, the one C++ library the program links.
# Sanitizer builds keep the shared runtime, as their own runtime expects.
#
# letterhunt_pugixml: the pugixml target to link. letterhunt_own_cxx_runtime(TARGET): links the
# runtime into TARGET where LETTERHUNT_STATIC_CXX_RUNTIME is on.
set(static_default OFF)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT EMSCRIPTEN AND TARGET pugixml::static
    AND CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$"
    AND NOT "${CMAKE_CXX_FLAGS} ${CMAKE_EXE_LINKER_FLAGS}" MATCHES "-fsanitize")
    set(static_default ON)
endif()
option(LETTERHUNT_STATIC_CXX_RUNTIME "Link the C++ runtime into the game's programs" ${static_default})

if(LETTERHUNT_STATIC_CXX_RUNTIME)
    set(letterhunt_pugixml pugixml::static)
else()
    set(letterhunt_pugixml pugixml::pugixml)
endif()

function(letterhunt_own_cxx_runtime target)
    if(LETTERHUNT_STATIC_CXX_RUNTIME)
        target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
    endif()
endfunction()
