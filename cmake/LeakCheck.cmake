# leak_check: linked into every program that draws. In a sanitizer build it
# carries LeakSanitizer's settings and scripts/lsan.supp into the program
# itself; otherwise it is empty.
if(GAME_SANITIZE)
  set(lsan_supp ${PROJECT_SOURCE_DIR}/scripts/lsan.supp)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lsan_supp})
  file(READ ${lsan_supp} GAME_LSAN_SUPPRESSIONS)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/LeakCheckDefaults.cpp.in ${CMAKE_BINARY_DIR}/LeakCheckDefaults.cpp @ONLY)
  add_library(leak_check OBJECT ${CMAKE_BINARY_DIR}/LeakCheckDefaults.cpp)
  target_link_libraries(leak_check PUBLIC ${CMAKE_DL_LIBS})
else()
  add_library(leak_check INTERFACE)
endif()
