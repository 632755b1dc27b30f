# fmt and SQLite as static libraries where the system has them, so the game binary can be linked statically:
# a start-up then does no dynamic loading and no symbol relocation against shared libraries. fmt's headers
# come from the Debian package (in the system include path); its compiled part is built here once.
add_library(stackfall_fmt STATIC ${CMAKE_CURRENT_LIST_DIR}/fmt/format.cpp)
get_target_property(fmt_includes fmt::fmt INTERFACE_INCLUDE_DIRECTORIES)
target_include_directories(stackfall_fmt SYSTEM PUBLIC ${fmt_includes})

add_library(stackfall_sqlite INTERFACE)
find_library(STACKFALL_SQLITE_ARCHIVE NAMES libsqlite3.a)
if(STACKFALL_SQLITE_ARCHIVE)
  target_link_libraries(stackfall_sqlite INTERFACE ${STACKFALL_SQLITE_ARCHIVE} m)
  target_include_directories(stackfall_sqlite SYSTEM INTERFACE ${SQLite3_INCLUDE_DIRS})
else()
  target_link_libraries(stackfall_sqlite INTERFACE SQLite::SQLite3)
endif()
