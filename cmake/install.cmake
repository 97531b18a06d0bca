# What an installed copy holds, where GNUInstallDirs puts it: the programs in
# bin/, their data in share/kavlin/ (found from bin/ as ../share/kavlin/), the
# manual pages compressed in share/man/man1 and man5, the copyright with the
# word lists' licence in share/doc/kavlin/, and one bash completion for the
# programs in share/bash-completion/completions/.

set(KAVLIN_DATADIR ${CMAKE_INSTALL_DATADIR}/kavlin)
set(KAVLIN_PROGRAMS kavlin kavlist vocabox dictool)
install(TARGETS ${KAVLIN_PROGRAMS} kavlin_lsp RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The installed data directory is shared: NETWORK sends each user's words to
# ~/.kavlin.dic (or $KAVLIN_DIR).
install(FILES ${KAVLIN_DICTIONARIES} ${CMAKE_BINARY_DIR}/english.cmn ${CMAKE_BINARY_DIR}/kavlin.hlp
              ${CMAKE_BINARY_DIR}/NETWORK data/kavlin.cfg data/kavtex.cfg
        DESTINATION ${KAVLIN_DATADIR})

# The copyright in Debian's format: kavlin's own, then the licence of the word
# lists (wamerican's and wbritish's are one text, SCOWL's).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS packaging/copyright.in data/american-english.copyright)
file(READ packaging/copyright.in KAVLIN_COPYRIGHT)
file(READ data/american-english.copyright scowl)
string(REGEX REPLACE "\n+$" "" scowl "${scowl}")
string(REPLACE "\n" "\n " scowl " ${scowl}")  # a field's continuation lines
foreach(pass 1 2)  # empty lines, also two in a row, become " ."
  string(REPLACE "\n \n" "\n .\n" scowl "${scowl}")
endforeach()
string(APPEND KAVLIN_COPYRIGHT "${scowl}\n")
file(WRITE ${CMAKE_BINARY_DIR}/copyright "${KAVLIN_COPYRIGHT}")
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
set(KAVLIN_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${KAVLIN_CHANGELOG}
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${KAVLIN_CHANGELOG}
  DEPENDS packaging/changelog)
add_custom_target(changelog ALL DEPENDS ${KAVLIN_CHANGELOG})
install(FILES ${KAVLIN_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual pages, with the version filled in, compressed as Debian wants
# them.
set(KAVLIN_MAN_PAGES kavlin.1 kavlist.1 vocabox.1 dictool.1 kavlin-lsp.1 kavlin.cfg.5 kavtex.cfg.5 kavlin-dic.5
                     kavlin-words.5)
set(KAVLIN_MAN_GZ "")
foreach(page IN LISTS KAVLIN_MAN_PAGES)
  configure_file(man/${page} ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.gz
    COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/man/${page} > ${CMAKE_BINARY_DIR}/man/${page}.gz
    DEPENDS ${CMAKE_BINARY_DIR}/man/${page})
  list(APPEND KAVLIN_MAN_GZ ${CMAKE_BINARY_DIR}/man/${page}.gz)
  string(REGEX REPLACE ".*\\." "" section ${page})
  install(FILES ${CMAKE_BINARY_DIR}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${KAVLIN_MAN_GZ})

set(KAVLIN_COMPLETIONS ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES data/bash-completion/kavlin DESTINATION ${KAVLIN_COMPLETIONS})
foreach(program IN LISTS KAVLIN_PROGRAMS ITEMS kavlin-lsp)
  if(NOT program STREQUAL kavlin)
    install(CODE "file(CREATE_LINK kavlin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${KAVLIN_COMPLETIONS}/${program}\" SYMBOLIC)")
  endif()
endforeach()

# The programs find their data from their own folder.
file(RELATIVE_PATH KAVLIN_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/kavlin)
target_compile_definitions(kav_base PRIVATE KAVLIN_DATA_FROM_BIN="${KAVLIN_DATA_FROM_BIN}")
