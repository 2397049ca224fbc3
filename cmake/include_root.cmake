# letterhunt_include_root(FOLDER VAR): sets VAR to a directory in the build tree that holds only
# FOLDER (a link to the source folder). A target exposes that directory as its include path, so
# "FOLDER/x.h" is found only by the targets that link it: an include that goes the wrong way
# between the layers fails to compile. The source root itself is never an include path.
function(letterhunt_include_root folder var)
    string(REPLACE "/" "_" key ${folder})
    set(root ${CMAKE_BINARY_DIR}/include_roots/${key})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${root}/${folder})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
    set(${var} ${root} PARENT_SCOPE)
endfunction()
