# SPDX-License-Identifier: MIT
# The Debian packages. `debian/` is the source package a distribution builds (dpkg-buildpackage);
# `cpack -G DEB` in a build tree makes the same two packages the quick way, tessaron_<version>_<arch>.deb
# (the game) and tessaron-sound_<version>_<arch>.deb (its sound module, which the game recommends).
# Both take what the packages are from debian/: control (names, summaries and long texts,
# dependencies, section, maintainer), changelog (the version), copyright; which files go in
# which package is the install component each file is installed with (game or sound).
set(_debian "${PROJECT_SOURCE_DIR}/debian")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_debian}/control" "${_debian}/changelog")

# --- debian/control, read into one variable per field: _<package>_<Field> ---
file(STRINGS "${_debian}/control" _control_lines ENCODING UTF-8)
set(_packages "")
set(_package "source")
set(_field "")
foreach(_line IN LISTS _control_lines)
  if(_line MATCHES "^([A-Za-z-]+):[ ]*(.*)$")
    set(_field "${CMAKE_MATCH_1}")
    set(_value "${CMAKE_MATCH_2}")
    if(_field STREQUAL "Package")
      set(_package "${_value}")
      list(APPEND _packages "${_package}")
    endif()
    set("_${_package}_${_field}" "${_value}")
  elseif(_line MATCHES "^[ \t]+(.*)$" AND _field)
    # A continued field: a long text keeps its lines, the others are one list.
    set(_more "${CMAKE_MATCH_1}")
    if(_field STREQUAL "Description")
      if(_more STREQUAL ".")
        set(_more "")
      endif()
      string(APPEND "_${_package}_${_field}" "\n${_more}")
    else()
      string(APPEND "_${_package}_${_field}" " ${_more}")
    endif()
  elseif(_line STREQUAL "")
    set(_field "")
  endif()
endforeach()
if(NOT _packages STREQUAL "tessaron;tessaron-sound")
  message(FATAL_ERROR "debian/control should hold the packages tessaron and tessaron-sound, not: ${_packages}")
endif()

# --- the version, from the changelog's first entry; its upstream part is the project's ---
file(STRINGS "${_debian}/changelog" _changelog_head LIMIT_COUNT 1)
if(NOT _changelog_head MATCHES "^tessaron \\(([^)]+)\\) ")
  message(FATAL_ERROR "debian/changelog does not begin with an entry for tessaron: ${_changelog_head}")
endif()
set(TESSARON_DEBIAN_VERSION "${CMAKE_MATCH_1}")
string(REGEX REPLACE "-[^-]+$" "" _upstream "${TESSARON_DEBIAN_VERSION}")
if(NOT _upstream STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "debian/changelog is for version ${_upstream}, the project is ${PROJECT_VERSION}: "
                      "add an entry for it (dch -v ${PROJECT_VERSION}-1)")
endif()

# debian/control's maintainer, unless a packager names another
# (-DTESSARON_PACKAGE_MAINTAINER="Name <address>").
set(TESSARON_PACKAGE_MAINTAINER "${_source_Maintainer}" CACHE STRING
    "Maintainer of the Debian packages and their changelog: a name and <an address>")

# Each version's first entry is of the day it was released, as the metainfo says. The changelog
# is newest first: the last entry of this version is its first.
file(STRINGS "${_debian}/changelog" _entries REGEX "^(tessaron \\(| -- )")
set(_in_version FALSE)
set(_first_signature "")
foreach(_line IN LISTS _entries)
  if(_line MATCHES "^tessaron \\(([^)]+)\\)")
    string(REGEX REPLACE "-[^-]+$" "" _entry_version "${CMAKE_MATCH_1}")
    set(_in_version FALSE)
    if(_entry_version STREQUAL PROJECT_VERSION)
      set(_in_version TRUE)
    endif()
  elseif(_in_version)
    set(_first_signature "${_line}")
  endif()
endforeach()
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(NOT _first_signature MATCHES ">  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
  message(FATAL_ERROR "debian/changelog has no dated entry for ${PROJECT_VERSION}")
endif()
set(_entry_date "${CMAKE_MATCH_3}")
math(EXPR _day "${CMAKE_MATCH_1}")
list(FIND _months "${CMAKE_MATCH_2}" _month)
math(EXPR _month "${_month} + 1")
foreach(_part ${_month} ${_day})
  if(_part LESS 10)
    string(APPEND _entry_date "-0${_part}")
  else()
    string(APPEND _entry_date "-${_part}")
  endif()
endforeach()
if(NOT _entry_date STREQUAL TESSARON_RELEASE_DATE)
  message(FATAL_ERROR "debian/changelog's first entry for ${PROJECT_VERSION} is of ${_entry_date}, "
                      "the release of ${TESSARON_RELEASE_DATE}")
endif()

# The copyright, the changelog (compressed as Debian keeps it) and lintian's notes on the game's
# package go with each package. dh installs them itself from debian/, and the source package's
# build leaves them to it.
option(TESSARON_INSTALL_DEBIAN_FILES "Install the copyright, changelog and lintian overrides from debian/" ON)
file(READ "${_debian}/changelog" _changelog_text)
if(NOT TESSARON_PACKAGE_MAINTAINER STREQUAL _source_Maintainer)
  # The newest entry is signed by whoever made these packages.
  string(FIND "${_changelog_text}" "\n -- " _at)
  string(SUBSTRING "${_changelog_text}" 0 ${_at} _before)
  string(SUBSTRING "${_changelog_text}" ${_at} -1 _rest)
  string(REGEX REPLACE "^\n -- [^\n]*>  " "\n -- ${TESSARON_PACKAGE_MAINTAINER}  " _rest "${_rest}")
  set(_changelog_text "${_before}${_rest}")
endif()
set(_changelog "${CMAKE_BINARY_DIR}/changelog.Debian")
# Written only when it changes, so that a new configuration rebuilds nothing.
file(CONFIGURE OUTPUT "${_changelog}" CONTENT "${_changelog_text}" @ONLY)
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(
  OUTPUT "${_changelog}.gz"
  COMMAND "${GZIP_PROGRAM}" -9nkf "${_changelog}"
  DEPENDS "${_changelog}"
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(tessaron-changelog ALL DEPENDS "${_changelog}.gz")
if(TESSARON_INSTALL_DEBIAN_FILES)
  install(FILES "${_debian}/copyright" "${_changelog}.gz" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tessaron")
  install(FILES "${_debian}/copyright" "${_changelog}.gz" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tessaron-sound"
          COMPONENT sound)
  install(FILES "${_debian}/tessaron.lintian-overrides" DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides"
          RENAME tessaron)
  install(FILES "${_debian}/tessaron-sound.lintian-overrides" DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides"
          RENAME tessaron-sound COMPONENT sound)
endif()

# --- the packages, as debian/control describes them ---
# A relation list of the control file for CPack: the substitutions dh fills in are left out
# (CPack works out the libraries itself), and the binary version is this one.
function(_cpack_relations out text)
  string(REPLACE "\${binary:Version}" "${TESSARON_DEBIAN_VERSION}" text "${text}")
  string(REGEX REPLACE "\\$\\{[a-z]+:[A-Za-z]+\\}[ ]*,?[ ]*" "" text "${text}")
  string(REGEX REPLACE "[ ]+" " " text "${text}")
  string(STRIP "${text}" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessaron)
set(CPACK_PACKAGE_VERSION "${TESSARON_DEBIAN_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Tessaron developers")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/CPackProject.cmake")

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game sound)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TESSARON_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "${_source_Section}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "${_source_Priority}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TESSARON_HOMEPAGE}")
# The libraries the programs actually link decide the rest of the dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
foreach(_component_package "GAME;tessaron" "SOUND;tessaron-sound")
  list(GET _component_package 0 _component)
  list(GET _component_package 1 _package)
  set(CPACK_DEBIAN_${_component}_PACKAGE_NAME "${_package}")
  foreach(_field Depends Recommends Suggests)
    string(TOUPPER "${_field}" _upper)
    if(DEFINED "_${_package}_${_field}")
      _cpack_relations(CPACK_DEBIAN_${_component}_PACKAGE_${_upper} "${_${_package}_${_field}}")
    endif()
  endforeach()
  # CPack indents the lines again and turns the empty ones back into Debian's paragraph mark.
  set(CPACK_DEBIAN_${_component}_DESCRIPTION "${_${_package}_Description}")
endforeach()

include(CPack)
