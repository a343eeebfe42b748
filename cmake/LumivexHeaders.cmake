# lumivex_headers(<target> PUBLIC <headers...> [PRIVATE <headers...>])
#
# Every include names its folder from the project root ("panes/Pane.h"). A library's public
# headers are linked into an include folder of its own under the build tree, which it exports;
# its private headers into another that only its own sources see. So including another
# library's private header, or a header of a library not linked, fails to compile. (Tests and
# fuzz targets see the whole tree: they test the insides.)
function(lumivex_headers target)
    cmake_parse_arguments(H "" "" "PUBLIC;PRIVATE" ${ARGN})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set(public_dir ${PROJECT_BINARY_DIR}/include/public/${target})
    set(private_dir ${PROJECT_BINARY_DIR}/include/private/${target})
    file(REMOVE_RECURSE ${public_dir} ${private_dir})
    foreach(header IN LISTS H_PUBLIC)
        file(MAKE_DIRECTORY ${public_dir}/${folder})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${public_dir}/${folder}/${header}
             SYMBOLIC)
    endforeach()
    foreach(header IN LISTS H_PRIVATE)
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

