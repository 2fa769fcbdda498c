# Checks that every include of the program's own headers goes down the house, never up:
#
#   shell/                                      start-up, command line, hot keys, About, help: wires the rest
#   ledger/gui budgetfiles/gui reports/gui      the subsystems' windows
#   animation/gui pictures/gui
#   stage/                                      the program-wide state and the forms every window plays on
#   platform/                                   our layer over Qt
#   resources/                                  bitmaps, sounds and data files
#   ledger/ budgetfiles/ reports/ animation/    the window-free rules, plain C++
#   pictures/ statements/
#
# A file may include its own floor and the floors below it. Among the subsystems' windows only the
# pairs in kSiblings may include each other, so that no two of them depend on each other.
# Run as: cmake -DSOURCE_DIR=<project> -DSTAMP=<file> -P check_floors.cmake
cmake_minimum_required(VERSION 3.25)

set(kSubsystems ledger budgetfiles reports statements animation pictures)
set(kSiblings "budgetfiles/gui>ledger/gui" "pictures/gui>animation/gui")
# Plain C++ in platform/ that window-free rules share.
set(kPlainInPlatform platform/packed_colour.h)

# The floor of a path relative to the project, and its room ("ledger/gui", "stage", ...).
function(floor_of path out_floor out_room)
    set(floor -1)
    set(room "")
    if(path IN_LIST kPlainInPlatform)
        set(floor 0)
        set(room platform)
    elseif(path MATCHES "^(shell|bench|tests)/")
        set(floor 5)
        set(room ${CMAKE_MATCH_1})
    elseif(path MATCHES "^([a-z]+)/gui/")
        if(CMAKE_MATCH_1 IN_LIST kSubsystems)
            set(floor 4)
            set(room ${CMAKE_MATCH_1}/gui)
        elseif(CMAKE_MATCH_1 STREQUAL "stage")
            set(floor 3)
            set(room stage)
        endif()
    elseif(path MATCHES "^stage/")
        set(floor 3)
        set(room stage)
    elseif(path MATCHES "^platform/")
        set(floor 2)
        set(room platform)
    elseif(path MATCHES "^resources/")
        set(floor 1)
        set(room resources)
    elseif(path MATCHES "^([a-z]+)/")
        if(CMAKE_MATCH_1 IN_LIST kSubsystems)
            set(floor 0)
            set(room ${CMAKE_MATCH_1})
        endif()
    endif()
    set(${out_floor} ${floor} PARENT_SCOPE)
    set(${out_room} ${room} PARENT_SCOPE)
endfunction()

set(kFloorNames "the rules" "resources" "platform" "the stage" "a subsystem's windows" "the shell")

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/ledger/*.cpp ${SOURCE_DIR}/ledger/*.h ${SOURCE_DIR}/budgetfiles/*.cpp ${SOURCE_DIR}/budgetfiles/*.h
    ${SOURCE_DIR}/reports/*.cpp ${SOURCE_DIR}/reports/*.h ${SOURCE_DIR}/statements/*.cpp ${SOURCE_DIR}/statements/*.h
    ${SOURCE_DIR}/animation/*.cpp ${SOURCE_DIR}/animation/*.h
    ${SOURCE_DIR}/pictures/*.cpp ${SOURCE_DIR}/pictures/*.h ${SOURCE_DIR}/stage/*.cpp ${SOURCE_DIR}/stage/*.h
    ${SOURCE_DIR}/platform/*.cpp ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/resources/*.cpp ${SOURCE_DIR}/resources/*.h)
set(faults "")
foreach(source IN LISTS sources)
    floor_of(${source} floor room)
    if(floor LESS 0)
        continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
        floor_of(${included} included_floor included_room)
        if(included_floor LESS 0)
            continue()  # a header beside the file, or a generated one
        endif()
        set(fault "")
        if(included_floor GREATER floor)
            list(GET kFloorNames ${included_floor} upper)
            list(GET kFloorNames ${floor} own)
            set(fault "reaches up from ${own} to ${upper}")
        elseif(floor EQUAL 4 AND included_floor EQUAL 4 AND NOT included_room STREQUAL room
               AND NOT "${room}>${included_room}" IN_LIST kSiblings)
            set(fault "reaches sideways from ${room} to ${included_room}")
        endif()
        if(fault)
            string(APPEND faults "  ${source}: #include \"${included}\" ${fault}\n")
        endif()
    endforeach()
endforeach()
if(faults)
    message(FATAL_ERROR "Includes that run against the floors of the house:\n${faults}")
endif()
file(WRITE ${STAMP} "floors checked\n")
