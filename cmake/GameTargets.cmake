# game_library(<name> DIR <folder> [DEPS <targets...>])
# One static library per folder, made of every source below it.
function(game_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${ARG_DIR}/*.cpp ${ARG_DIR}/*.c)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# game_tests(<name> DIR <folder> [DEPS <targets...>])
# One GoogleTest program per test folder; each test case becomes a CTest test.
function(game_tests name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE test_support leak_check ${ARG_DEPS} GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60)
endfunction()

# game_link_whole(<target> <libraries...>)
# Puts every object of the static libraries into a program: parts of them
# register themselves at static initialisation (the game's application
# delegate, the scenes' entries) from object files that nothing else
# references, which the linker would drop from an archive. (Objects rather
# than "$<LINK_LIBRARY:WHOLE_ARCHIVE,...>", which CMake refuses for a library
# that also comes in plainly, as game_all brings it.) Libraries without
# sources yet are skipped.
function(game_link_whole target)
  foreach(lib ${ARGN})
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      target_sources(${target} PRIVATE $<TARGET_OBJECTS:${lib}>)
    endif()
  endforeach()
endfunction()

# game_link_scenes(<target>): the room's and the activities' scene entries.
function(game_link_scenes target)
  game_link_whole(${target} room activities1 activities2 activities3)
endfunction()
