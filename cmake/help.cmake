# The help file kavlin.hlp, compiled from data/help/, and the seek positions
# the programs use with it, generated together by helpc.
#
# helpc links kavcore (it checks its positions with the programs' own
# loader), so no kavcore source may include the generated header: that would
# make kavcore wait for helpc, which waits for kavcore. The loader takes the
# positions as an argument; the programs include the header through
# kavlin::help_seek.

set(KAVLIN_HELP_DIR ${CMAKE_BINARY_DIR}/generated)
set(KAVLIN_HELP_FILE ${CMAKE_BINARY_DIR}/kavlin.hlp)
set(KAVLIN_HELP_SEEK ${KAVLIN_HELP_DIR}/help_seek.h)
file(GLOB KAVLIN_HELP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/help/*.txt)

add_library(kavhelpc STATIC
  tools/help_compile.cc tools/help_utf8.cc tools/help_header.cc tools/help_huffman.cc
  tools/help_markup.cc tools/help_positions.cc tools/help_source.cc)
target_link_libraries(kavhelpc PUBLIC kavlin::core)

add_executable(helpc tools/helpc.cc)
target_link_libraries(helpc PRIVATE kavhelpc)

file(MAKE_DIRECTORY ${KAVLIN_HELP_DIR})
add_custom_command(
  OUTPUT ${KAVLIN_HELP_FILE} ${KAVLIN_HELP_SEEK}
  COMMAND helpc ${KAVLIN_HELP_FILE} ${KAVLIN_HELP_SEEK} ${KAVLIN_HELP_SOURCES}
  DEPENDS helpc ${KAVLIN_HELP_SOURCES}
  COMMENT "Compiling kavlin.hlp from data/help"
  VERBATIM)
add_custom_target(kavlin_hlp ALL DEPENDS ${KAVLIN_HELP_FILE} ${KAVLIN_HELP_SEEK})

# What includes help_seek.h links this: the include path and the build order.
add_library(kavhelp_seek INTERFACE)
add_library(kavlin::help_seek ALIAS kavhelp_seek)
target_include_directories(kavhelp_seek INTERFACE ${KAVLIN_HELP_DIR})
add_dependencies(kavhelp_seek kavlin_hlp)
target_link_libraries(kavchecker PUBLIC kavlin::help_seek)

if(TARGET unit_tests)
  target_link_libraries(unit_tests PRIVATE kavhelpc)
  target_compile_definitions(unit_tests PRIVATE
    KAVLIN_HLP_DIR="${CMAKE_BINARY_DIR}/" HELPC_BIN="$<TARGET_FILE:helpc>")
  add_dependencies(unit_tests helpc)
endif()

install(FILES ${KAVLIN_HELP_FILE} DESTINATION share/kavlin)
