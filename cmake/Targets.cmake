# The kinds of target the tree is made of. A target takes every source of its folder.

# The build's own program folder: programs, libraries and factory files, as scripts/build installs them.
set(DV_PROGRAM_DIR ${PROJECT_BINARY_DIR}/program)

function(dv_sources result folder)
    file(GLOB found CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h ${folder}/*.qrc)
    set(${result} ${found} PARENT_SCOPE)
endfunction()

# dv_add_precompiled(<name> HEADER <file> LINK <libraries>): a header compiled once for all who link <name>.
function(dv_add_precompiled name)
    cmake_parse_arguments(ARG "" "HEADER" "LINK" ${ARGN})
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/precompiled.cpp CONTENT "// A library needs at least one source.\n")
    add_library(${name} STATIC ${PROJECT_BINARY_DIR}/precompiled.cpp)
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/DrovaneView)
    file(STRINGS ${ARG_HEADER} includes REGEX "^<")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARG_HEADER})
    target_precompile_headers(${name} PRIVATE ${includes})
endfunction()

function(dv_use_precompiled target precompiled)
    target_link_libraries(${target} PUBLIC ${precompiled})
    target_precompile_headers(${target} REUSE_FROM ${precompiled})
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON AUTOGEN_ORIGIN_DEPENDS OFF)
    # A header that the glob has newly found changes no CMake file, and moc would not hear of it.
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
endfunction()

dv_add_precompiled(qt_logic HEADER ${PROJECT_SOURCE_DIR}/cmake/precompiled-logic.txt
    LINK Qt6::Core Qt6::Gui Qt6::Network Qt6::SerialPort)
dv_add_precompiled(qt_ui HEADER ${PROJECT_SOURCE_DIR}/cmake/precompiled-ui.txt
    LINK qt_logic Qt6::Widgets Qt6::PrintSupport Qt6::Svg)

function(dv_add_qt_library name folder precompiled)
    dv_sources(sources ${folder})
    if(NOT sources MATCHES "[.]cpp")
        list(APPEND sources ${PROJECT_BINARY_DIR}/precompiled.cpp)
    endif()
    add_library(${name} STATIC ${sources})
    dv_use_precompiled(${name} ${precompiled})
endfunction()

# dv_add_floor(<name> [ON <lower floors>] [LINK <libraries>] [UI_LINK <libraries>])
# Makes <name>, which cannot see Qt Widgets, and <name>_ui from the floor's ui folder.
function(dv_add_floor name)
    cmake_parse_arguments(ARG "" "" "ON;LINK;UI_LINK" ${ARGN})
    foreach(floor IN LISTS ARG_ON)
        if(NOT TARGET ${floor})
            message(FATAL_ERROR "${name} can only stand on the floors below it, and ${floor} is not one of them")
        endif()
    endforeach()
    dv_add_qt_library(${name} ${CMAKE_CURRENT_SOURCE_DIR} qt_logic)
    target_link_libraries(${name} PUBLIC ${ARG_ON} ${ARG_LINK})

    dv_add_qt_library(${name}_ui ${CMAKE_CURRENT_SOURCE_DIR}/ui qt_ui)
    list(TRANSFORM ARG_ON APPEND _ui)
    target_link_libraries(${name}_ui PUBLIC ${name} ${ARG_ON} ${ARG_UI_LINK})
endfunction()

# dv_add_tests(<name> LINK <libraries> [NEEDS <targets>] [NO_QT]): <name>_tests, labelled <name>.
# NEEDS names what the tests load or start from the program folder.
function(dv_add_tests name)
    cmake_parse_arguments(ARG "NO_QT" "" "LINK;NEEDS" ${ARGN})
    dv_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
    add_executable(${name}_tests ${sources})
    set_target_properties(${name}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
    if(ARG_NO_QT)
        target_link_libraries(${name}_tests PRIVATE ${ARG_LINK} GTest::gmock_main)
        target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    else()
        dv_use_precompiled(${name}_tests qt_tests)
        target_link_libraries(${name}_tests PRIVATE ${ARG_LINK} support)
    endif()
    if(ARG_NEEDS)
        add_dependencies(${name}_tests ${ARG_NEEDS})
    endif()
    gtest_discover_tests(${name}_tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS ${name})
endfunction()

# dv_add_benchmark(<name> <source> LINK <libraries>): <name>_bench, built by the target "benchmarks".
function(dv_add_benchmark name source)
    cmake_parse_arguments(ARG "" "" "LINK;NEEDS" ${ARGN})
    add_executable(${name}_bench ${source})
    set_target_properties(${name}_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
    target_link_libraries(${name}_bench PRIVATE ${ARG_LINK} benchmark::benchmark)
    target_include_directories(${name}_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    add_dependencies(benchmarks ${name}_bench)
    if(ARG_NEEDS)
        add_dependencies(${name}_bench ${ARG_NEEDS})
    endif()
endfunction()

# Everything that belongs in the program folder.
add_custom_target(program ALL)
