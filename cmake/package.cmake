# The Debian package: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME kavlin)
set(CPACK_PACKAGE_VENDOR "the kavlin developers")
set(CPACK_PACKAGE_CONTACT "kavlin maintainers <maintainers@users.noreply.c-seed-2b02f607.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "spelling checker for English text, LaTeX, Markdown and HTML")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "kavlin checks a text file, a LaTeX source, a Markdown document or an
HTML or XML page word by word on an 80 x 25 text screen, driven by the
keyboard and the mouse: each unknown word of the prose is shown in its
context with ranked candidates, and the corrected file takes the place of
the old one, which is kept as a backup.
.
vocabox manages the dictionaries, and kavlist prints the unknown words of
files or speaks the line protocol that editors use for spelling;
kavlin-lsp checks the documents of editors that speak the Language Server
Protocol. The package includes American and British English dictionaries.")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
include(CPack)
