# letterhunt_late_library(TARGET NAME LIBRARY): TARGET calls the shared library LIBRARY (an
# imported target) through a table of its functions (engine/shared_library.h). With
# LETTERHUNT_LATE_LIBRARIES on, the library is not linked: TARGET sees its headers and gets
# LETTERHUNT_LATE_<NAME>, the library's file name, which the table opens on its first use; a
# program that never needs the library then never loads it, nor the libraries behind it.
# Otherwise the library is linked and the table points straight at its functions.
if(EMSCRIPTEN OR NOT CMAKE_DL_LIBS AND NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(late_default OFF)
else()
    set(late_default ON)
endif()
option(LETTERHUNT_LATE_LIBRARIES "Open the sound, font, extra image and archive libraries on first use" ${late_default})

# VAR: the file name the dynamic loader knows LIBRARY by (its SONAME), read off its file.
function(letterhunt_soname library var)
    set(file "")
    foreach(property IMPORTED_LOCATION IMPORTED_LOCATION_RELEASE IMPORTED_LOCATION_NOCONFIG
        IMPORTED_LOCATION_RELWITHDEBINFO IMPORTED_LOCATION_DEBUG)
        get_target_property(location ${library} ${property})
        if(location AND NOT file)
            set(file ${location})
        endif()
    endforeach()
    # A pkg-config target names its files among the libraries it links.
    if(NOT file)
        get_target_property(links ${library} INTERFACE_LINK_LIBRARIES)
        foreach(link IN LISTS links)
            if(link MATCHES "\\.so(\\.|$)" AND NOT file)
                set(file ${link})
            endif()
        endforeach()
    endif()
    if(NOT file)
        message(FATAL_ERROR "cannot tell which file ${library} is")
    endif()
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${file} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
    string(REGEX MATCH "SONAME +([^\n ]+)" found "${dump}")
    if(failed OR NOT found)
        message(FATAL_ERROR "cannot read the SONAME of ${file}")
    endif()
    set(${var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

function(letterhunt_late_library target name library)
    if(LETTERHUNT_LATE_LIBRARIES)
        letterhunt_soname(${library} soname)
        target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
        target_compile_definitions(${target} PRIVATE LETTERHUNT_LATE_${name}="${soname}")
        target_link_libraries(${target} PRIVATE ${CMAKE_DL_LIBS})
    else()
        target_link_libraries(${target} PRIVATE ${library})
    endif()
endfunction()
