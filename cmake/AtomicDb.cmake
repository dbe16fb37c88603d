# Builds the element-line database Atomic.db from its SQL text data/Atomic.sql into bin/data beside the
# executable, where the first start copies it into the program folder from; installed with the other shipped
# files. Include from the top CMakeLists.txt, after the target korvane_data: include(cmake/AtomicDb.cmake)

find_program(KORVANE_SQLITE3 sqlite3 REQUIRED)

set(korvane_atomic_sql ${CMAKE_SOURCE_DIR}/data/Atomic.sql)
set(korvane_atomic_db ${CMAKE_BINARY_DIR}/bin/data/Atomic.db)

# Built under a temporary name and renamed at the end: a failed build never leaves half a database behind.
add_custom_command(
  OUTPUT ${korvane_atomic_db}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bin/data
  COMMAND ${CMAKE_COMMAND} -E rm -f ${korvane_atomic_db}.tmp
  COMMAND ${KORVANE_SQLITE3} -bail ${korvane_atomic_db}.tmp ".read ${korvane_atomic_sql}"
  COMMAND ${CMAKE_COMMAND} -E rename ${korvane_atomic_db}.tmp ${korvane_atomic_db}
  DEPENDS ${korvane_atomic_sql}
  COMMENT "Building Atomic.db"
  VERBATIM)
add_custom_target(korvane_atomic_db ALL DEPENDS ${korvane_atomic_db})

include(GNUInstallDirs)
install(FILES ${korvane_atomic_db} DESTINATION ${CMAKE_INSTALL_DATADIR}/korvane)

# Whatever waits for the shipped files (the program, every test executable) waits for the database too.
add_dependencies(korvane_data korvane_atomic_db)
