# SPDX-License-Identifier: MIT
# The copyright file every install carries, and the Debian package: `cpack -G DEB` in the build
# tree makes tessaron_<version>_<arch>.deb.

# --- copyright, in Debian's machine-readable form, from LICENSE ---
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" _licence)
string(REGEX REPLACE "\n$" "" _licence "${_licence}")
string(REGEX REPLACE "\n\n" "\n.\n" _licence "${_licence}")
string(REGEX REPLACE "\n\n" "\n.\n" _licence "${_licence}")
string(REPLACE "\n" "\n " _licence " ${_licence}")
set(_copyright "${CMAKE_BINARY_DIR}/copyright")
string(CONCAT _text
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: Tessaron\n"
  "\n"
  "Files: *\n"
  "Copyright: 2026 The Tessaron developers\n"
  "License: Expat\n"
  "${_licence}\n")
# Written only when it changes, so that a new configuration rebuilds nothing.
file(CONFIGURE OUTPUT "${_copyright}" CONTENT "${_text}" @ONLY)
install(FILES "${_copyright}" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tessaron")

# --- the changelog a Debian package carries, from the version and the metainfo's release note ---
find_program(GZIP_PROGRAM gzip REQUIRED)
set(_changelog "${CMAKE_BINARY_DIR}/changelog")
file(CONFIGURE OUTPUT "${_changelog}" CONTENT
  "Tessaron ${PROJECT_VERSION} (${TESSARON_RELEASE_DATE})\n\n  * First release.\n" @ONLY)
add_custom_command(
  OUTPUT "${_changelog}.gz"
  COMMAND "${GZIP_PROGRAM}" -9nkf "${_changelog}"
  DEPENDS "${_changelog}"
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(tessaron-changelog ALL DEPENDS "${_changelog}.gz")
install(FILES "${_changelog}.gz" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tessaron")

# --- the package ---
set(TESSARON_PACKAGE_MAINTAINER "The Tessaron developers" CACHE STRING
    "Maintainer field of the Debian package (a name and, for a distribution, <an address>)")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessaron)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Tessaron developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game of arrow tiles and chains of collisions")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TESSARON_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack indents these lines and turns the empty one into Debian's paragraph mark.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Tessaron is a puzzle game on an 8 by 8 board of arrow tiles. Click a tile
and it flies off in its direction; when it runs into another tile, that
tile flies off in turn, so one click can set off a long chain.

Random boards enter a best-ten table, prepared puzzles in .tsm files keep
their record holder, and an editor paints new puzzles. The tessaron-cli
tool shows, plays, deals and solves puzzle files from the command line.")
# The libraries the programs actually link decide the dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Wayland sessions want Qt's Wayland platform plugin; the texts want a Japanese Gothic font.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-ipafont-gothic, qt6-translations-l10n")

include(CPack)
