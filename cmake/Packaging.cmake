# SPDX-License-Identifier: MIT
# The copyright file every install carries, and the Debian packages: `cpack -G DEB` in the build
# tree makes tessaron_<version>_<arch>.deb (the game) and tessaron-sound_<version>_<arch>.deb
# (its sound module, which the game recommends).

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

# A placeholder address: whoever builds the packages for a distribution puts their own
# (-DTESSARON_PACKAGE_MAINTAINER="Name <address>").
set(_maintainer "The Tessaron developers <tessaron@example.org>")
set(TESSARON_PACKAGE_MAINTAINER "${_maintainer}" CACHE STRING
    "Maintainer of the Debian packages and their changelog: a name and <an address>")
# Trees configured before the field had an address take the placeholder.
if(TESSARON_PACKAGE_MAINTAINER STREQUAL "The Tessaron developers")
  set(TESSARON_PACKAGE_MAINTAINER "${_maintainer}" CACHE STRING
      "Maintainer of the Debian packages and their changelog: a name and <an address>" FORCE)
endif()

# --- the changelog a Debian package carries, in Debian's form, from the version and release day ---
string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${TESSARON_RELEASE_DATE}")
math(EXPR _year "${CMAKE_MATCH_1}")
math(EXPR _month "${CMAKE_MATCH_2}")
math(EXPR _day "${CMAKE_MATCH_3}")
# The weekday by Sakamoto's method; the changelog's date is written as in mail (RFC 5322).
set(_month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
math(EXPR _m0 "${_month} - 1")
list(GET _month_offsets ${_m0} _offset)
set(_y ${_year})
if(_month LESS 3)
  math(EXPR _y "${_y} - 1")
endif()
math(EXPR _weekday "(${_y} + ${_y} / 4 - ${_y} / 100 + ${_y} / 400 + ${_offset} + ${_day}) % 7")
set(_weekdays Sun Mon Tue Wed Thu Fri Sat)
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET _weekdays ${_weekday} _weekday_name)
list(GET _months ${_m0} _month_name)
set(_changelog "${CMAKE_BINARY_DIR}/changelog")
file(CONFIGURE OUTPUT "${_changelog}" CONTENT
  "tessaron (${PROJECT_VERSION}) unstable; urgency=medium

  * First release.

 -- ${TESSARON_PACKAGE_MAINTAINER}  ${_weekday_name}, ${_day} ${_month_name} ${_year} 00:00:00 +0000
" @ONLY)
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(
  OUTPUT "${_changelog}.gz"
  COMMAND "${GZIP_PROGRAM}" -9nkf "${_changelog}"
  DEPENDS "${_changelog}"
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(tessaron-changelog ALL DEPENDS "${_changelog}.gz")
# Each package carries both in its own doc folder.
install(FILES "${_copyright}" "${_changelog}.gz" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tessaron")
install(FILES "${_copyright}" "${_changelog}.gz" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tessaron-sound"
        COMPONENT sound)
# The help pages are the program's own data, shown in its window: they stay with its data, since
# an install may leave /usr/share/doc out.
install(FILES "${PROJECT_SOURCE_DIR}/data/debian/lintian-overrides" DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides"
        RENAME tessaron)

# --- the packages: the game, and its sound module with the multimedia libraries it needs ---
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessaron)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Tessaron developers")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/CPackProject.cmake")

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game sound)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TESSARON_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs actually link decide the rest of the dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME tessaron)
# The designed texts are Japanese: without a Japanese font every one of them is a row of boxes.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-noto-cjk | fonts-vlgothic")
# Sound is off until switched on, and says so when its module is not there; Wayland sessions
# want Qt's Wayland platform plugin, and the file dialog's own texts their Japanese.
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS
  "tessaron-sound (= ${PROJECT_VERSION}), qt6-wayland, qt6-translations-l10n")
# CPack indents these lines and turns the empty one into Debian's paragraph mark; the first
# line is the synopsis.
set(CPACK_DEBIAN_GAME_DESCRIPTION
  "puzzle game of arrow tiles and chains of collisions
Tessaron is a puzzle game on an 8 by 8 board of arrow tiles. Click a tile
and it flies off in its direction; when it runs into another tile, that
tile flies off in turn, so one click can set off a long chain.

Random boards enter a best-ten table, prepared puzzles in .tsm files keep
their record holder, and an editor paints new puzzles. The tessaron-cli
tool shows, plays, deals and solves puzzle files from the command line.")

set(CPACK_DEBIAN_SOUND_PACKAGE_NAME tessaron-sound)
set(CPACK_DEBIAN_SOUND_PACKAGE_DEPENDS "tessaron (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_SOUND_DESCRIPTION
  "sound for the Tessaron puzzle game
The module through which Tessaron plays its sound cues (a tile moving, two
tiles colliding, the face's cry), with the Qt Multimedia libraries it needs.
The game loads it the first time sound is switched on; without it the game
is silent.")

include(CPack)
