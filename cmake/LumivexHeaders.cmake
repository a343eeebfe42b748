# lumivex_headers(<target> <public headers...>)
#
# Every include names its folder from the project root ("panes/Pane.h"). A library's public
# headers (those named here) are linked into an include folder of its own under the build tree,
# which it exports; its private headers (every other header among its sources) into another
# that only its own sources see. So including another library's private header, or a header of
# a library not linked, fails to compile. (Tests, benchmarks and fuzz targets see the whole
# tree: they reach the insides.)
function(lumivex_headers target)
    set(public ${ARGN})
    get_target_property(sources ${target} SOURCES)
    set(private)
    foreach(source IN LISTS sources)
        if(source MATCHES "\\.h$" AND NOT source IN_LIST public)
            list(APPEND private ${source})
        endif()
    endforeach()
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set(public_dir ${PROJECT_BINARY_DIR}/include/public/${target})
    set(private_dir ${PROJECT_BINARY_DIR}/include/private/${target})
    file(REMOVE_RECURSE ${public_dir} ${private_dir})
    foreach(header IN LISTS public)
        file(MAKE_DIRECTORY ${public_dir}/${folder})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${public_dir}/${folder}/${header}
             SYMBOLIC)
    endforeach()
    foreach(header IN LISTS private)
        file(MAKE_DIRECTORY ${private_dir}/${folder})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${private_dir}/${folder}/${header}
             SYMBOLIC)
    endforeach()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${public_dir})
    else()
        target_include_directories(${target} PUBLIC ${public_dir} PRIVATE ${private_dir})
    endif()
endfunction()

