# The help file kavlin.hlp, compiled from data/help/, and the seek positions
# the programs use with it, generated together by helpc.
#
# helpc links the layers below tools (it checks its positions with the
# programs' own loader), so nothing there may include the generated header:
# that would make them wait for helpc, which waits for them. The loader takes
# the positions as an argument; the programs' screens include the header
# through kavlin::help_seek.

set(KAVLIN_HELP_DIR ${CMAKE_BINARY_DIR}/generated)
set(KAVLIN_HELP_FILE ${CMAKE_BINARY_DIR}/kavlin.hlp)
set(KAVLIN_HELP_SEEK ${KAVLIN_HELP_DIR}/help_seek.h)
file(GLOB KAVLIN_HELP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/help/*.txt)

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
target_link_libraries(kav_checker_screen PUBLIC kavlin::help_seek)
target_link_libraries(kav_manager PUBLIC kavlin::help_seek)

if(TARGET unit_tests)
  target_compile_definitions(unit_tests PRIVATE
    KAVLIN_HLP_DIR="${CMAKE_BINARY_DIR}/" HELPC_BIN="$<TARGET_FILE:helpc>")
  add_dependencies(unit_tests helpc)
endif()

