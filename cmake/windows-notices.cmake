# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# windows-notices.cmake: writes the licences and notices that the Windows packages carry beside
# the program, at build time, from what the packages contain:
#
#   LICENSE.txt   the program's licence, the GNU GPL version 3 (the installer shows it too)
#   LGPL-3.0.txt  Qt's licence, the GNU LGPL version 3
#   NOTICES.txt   Qt's copyright notice and where its source is; every library that Qt's own
#                 attribution data (qt_attribution.json) lists for the modules shipped and that
#                 this Qt compiled, with its copyright and licence texts; and the Debian copyright
#                 files of the other files the packages take from Debian (the MinGW-w64 run-time,
#                 Qt's Russian texts)
#
#   cmake -DATTRIBUTION=<dir> -DMODULES=<qtcore;...> -DPROGRAM=<name> -DPROGRAM_SOURCE=<address>
#         -DPROGRAM_LICENSE=<file> -DDEBIAN_FILES=<file;...> -DOUTPUT=<dir> -P windows-notices.cmake
#
# ATTRIBUTION is the share/attribution folder that scripts/build-qt-windows.sh keeps beside the
# Qt it builds (with qt-attribution.cmake, which reads the JSON here too): compiled-sources.txt (every file its compilations read, relative to Qt's source),
# source/<dir>/qt_attribution.json with the licence files each names, source/LICENSES/,
# debian-copyright and build.txt. An entry of qt_attribution.json counts as compiled when a file
# it names ("Files", else "Path", else its folder) is among the compiled sources. What is missing
# stops the build with a message naming it: the packages never go out without their notices.
# The texts are written with Windows line ends, for Notepad and the installer's licence page.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/qt-attribution.cmake)

foreach(input ATTRIBUTION MODULES PROGRAM PROGRAM_SOURCE PROGRAM_LICENSE OUTPUT)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "windows-notices.cmake needs -D${input}=...")
  endif()
endforeach()

# Nothing of an earlier run is left to be packaged when this one stops.
set(outputs "${OUTPUT}/LICENSE.txt" "${OUTPUT}/LGPL-3.0.txt" "${OUTPUT}/NOTICES.txt")
file(REMOVE ${outputs})

set(missing_hint "scripts/build-qt-windows.sh writes it beside the Qt it builds; a Qt built before "
  "it did must be built again (remove its folder from the cache)")
string(JOIN "" missing_hint ${missing_hint})
foreach(part compiled-sources.txt build.txt debian-copyright source/LICENSES/LGPL-3.0-only.txt)
  if(NOT EXISTS "${ATTRIBUTION}/${part}")
    message(FATAL_ERROR "Qt's attribution data has no ${part} (in ${ATTRIBUTION}): ${missing_hint}")
  endif()
endforeach()
file(GLOB_RECURSE jsons RELATIVE "${ATTRIBUTION}/source" "${ATTRIBUTION}/source/*qt_attribution.json")
if(NOT jsons)
  message(FATAL_ERROR "Qt's attribution data has no qt_attribution.json (in ${ATTRIBUTION}/source): "
    "${missing_hint}")
endif()

# One line a file, with a line end before the first, so that "\n<path>\n" finds a file and
# "\n<path>/" a folder.
file(READ "${ATTRIBUTION}/compiled-sources.txt" compiled)
set(compiled "\n${compiled}\n")

# compiled(<var> <path>...): whether any of the files or folders, relative to Qt's source, was
# compiled.
function(compiled var)
  foreach(path IN LISTS ARGN)
    cmake_path(NORMAL_PATH path)
    string(FIND "${compiled}" "\n${path}\n" file_at)
    string(FIND "${compiled}" "\n${path}/" folder_at)
    if(file_at GREATER_EQUAL 0 OR folder_at GREATER_EQUAL 0)
      set(${var} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${var} FALSE PARENT_SCOPE)
endfunction()

# covered(<var> <dir> <entry>): what the entry of the attribution file in dir covers: its files
# (a list, or words of prose that name no file), else its path, else its whole folder.
function(covered var dir entry)
  qt_attribution_field(files "${entry}" Files)
  qt_attribution_field(path "${entry}" Path)
  set(covered "")
  if(files)
    string(REGEX REPLACE "[ \t\n,]+" ";" files "${files}")
    foreach(file IN LISTS files)
      list(APPEND covered "${dir}/${file}")
    endforeach()
  elseif(path)
    set(covered "${dir}/${path}")
  else()
    set(covered "${dir}")
  endif()
  set(${var} ${covered} PARENT_SCOPE)
endfunction()

# library_notice(<var> <name_var> <json_path> <entry>): the notice of the library that the entry
# of the attribution file json_path describes, with its licence texts, and its name; the notice
# is empty when the entry is of a module not shipped or names nothing this Qt compiled.
function(library_notice var name_var json_path entry)
  set(${var} "" PARENT_SCOPE)
  set(${name_var} "" PARENT_SCOPE)
  get_filename_component(dir "${json_path}" DIRECTORY)
  foreach(key Id Name QDocModule Version Homepage License LicenseId Copyright)
    qt_attribution_field(${key} "${entry}" ${key})
  endforeach()
  if(QDocModule AND NOT QDocModule IN_LIST MODULES)
    return()
  endif()
  covered(covered "${dir}" "${entry}")
  compiled(built ${covered})
  if(NOT built)
    return()
  endif()

  qt_attribution_licence_files(licence_files "${entry}")
  if(NOT licence_files AND NOT License STREQUAL "Public Domain")
    message(FATAL_ERROR "${Name} (${Id}) is compiled into Qt, but its attribution "
      "${json_path} names no licence file")
  endif()
  set(notice "${rule}\nLibrary: ${Name}")
  if(Version)
    string(APPEND notice ", version ${Version}")
  endif()
  string(APPEND notice "\n")
  if(Homepage)
    string(APPEND notice "Homepage: ${Homepage}\n")
  endif()
  string(APPEND notice "Licence: ${License}")
  if(LicenseId)
    string(APPEND notice " (${LicenseId})")
  endif()
  string(APPEND notice "\n\n${Copyright}\n")
  foreach(file IN LISTS licence_files)
    set(path "${ATTRIBUTION}/source/${dir}/${file}")
    cmake_path(NORMAL_PATH path)
    if(NOT EXISTS "${path}")
      message(FATAL_ERROR "${Name} (${Id}) is compiled into Qt, but its licence file "
        "${dir}/${file} is missing from Qt's attribution data (${ATTRIBUTION}/source)")
    endif()
    file(READ "${path}" text)
    string(APPEND notice "\n${text}\n")
  endforeach()
  set(${var} "${notice}" PARENT_SCOPE)
  set(${name_var} "${Name}" PARENT_SCOPE)
endfunction()

# library_notices(<var> <names_var>): the notices of every library that the attribution files
# list for the modules shipped and that this Qt compiled, in the files' order and each file's,
# and their names.
function(library_notices var names_var)
  set(notices "")
  set(names "")
  foreach(json_path IN LISTS jsons)
    qt_attribution_read(json "${ATTRIBUTION}/source/${json_path}")
    qt_attribution_entries(entries "${json}")
    foreach(index IN LISTS entries)
      qt_attribution_entry(entry "${json}" ${index})
      library_notice(notice name "${json_path}" "${entry}")
      if(notice)
        string(APPEND notices "${notice}")
        list(APPEND names "${name}")
      endif()
    endforeach()
  endforeach()
  set(${var} "${notices}" PARENT_SCOPE)
  set(${names_var} "${names}" PARENT_SCOPE)
endfunction()

set(rule "------------------------------------------------------------------------------")
library_notices(libraries names)

# Where Qt's source is, and how it was built.
file(READ "${ATTRIBUTION}/build.txt" build)
string(REGEX MATCH "Debian source package: ([^ \n]+) ([^ \n]+)" source_line "${build}")
if(NOT source_line)
  message(FATAL_ERROR "Qt's attribution data build.txt (in ${ATTRIBUTION}) names no Debian source package")
endif()
set(source_package "${CMAKE_MATCH_1}")
set(source_version "${CMAKE_MATCH_2}")
string(REGEX MATCH "^[0-9.]+" qt_version "${source_version}")
file(READ "${ATTRIBUTION}/debian-copyright" qt_copyright)

# The files taken from Debian's packages: each package's copyright file, once, with the files
# it gave.
set(packages "")
foreach(file IN LISTS DEBIAN_FILES)
  execute_process(COMMAND dpkg-query --search "${file}" OUTPUT_VARIABLE owner RESULT_VARIABLE result
    ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX MATCH "^[^:,]+" package "${owner}")
  if(NOT result EQUAL 0 OR NOT package)
    message(FATAL_ERROR "${file} comes from no installed Debian package, so its licence is unknown")
  endif()
  if(NOT EXISTS "/usr/share/doc/${package}/copyright")
    message(FATAL_ERROR "The Debian package ${package} of ${file} has no /usr/share/doc/${package}/copyright")
  endif()
  get_filename_component(name "${file}" NAME)
  list(APPEND packages "${package}")
  list(APPEND files_of_${package} "${name}")
endforeach()
list(REMOVE_DUPLICATES packages)
set(debian "")
foreach(package IN LISTS packages)
  file(READ "/usr/share/doc/${package}/copyright" text)
  list(JOIN files_of_${package} ", " files)
  string(APPEND debian "${rule}\n${files}: the Debian package ${package}\n\n${text}\n")
endforeach()

list(LENGTH names library_count)
set(notices "${PROGRAM} for Windows: the notices of what this package holds

${PROGRAM} is free software under the GNU General Public License, version 3 or (at your
option) any later version: LICENSE.txt. Its source is at ${PROGRAM_SOURCE}.
Beside the program, the package holds:

1. Qt ${qt_version} (Qt6*.dll and the plugins), under the GNU Lesser General Public License
   version 3: LGPL-3.0.txt, which adds to the GNU GPL version 3 in LICENSE.txt. Where its
   source is, below; its copyright notice, in part 4.
2. The ${library_count} libraries that Qt compiles into those files, each with its licence.
3. The MinGW-w64 run-time (libstdc++, libgcc, winpthreads) and Qt's Russian texts
   (translations/qtbase_ru.qm), each with the copyright file of the Debian package it is from.
4. Qt's copyright notice.

${rule}
1. Qt's source
${rule}

This Qt was built from Debian's source package ${source_package}, version ${source_version}, with
Debian's patches, by scripts/build-qt-windows.sh in ${PROGRAM}'s source. On Debian:

    apt-get source ${source_package}=${source_version}

or from https://snapshot.debian.org/package/${source_package}/${source_version}/. What was built,
as build.txt beside that Qt records it:

${build}
${rule}
2. Libraries compiled into Qt, as Qt's attribution data (qt_attribution.json) lists them
${rule}

${libraries}
${rule}
3. Files from Debian's packages
${rule}

${debian}
${rule}
4. Qt's copyright notice (debian/copyright of the source package ${source_package})
${rule}

${qt_copyright}")

# Windows line ends, whatever the sources had.
function(write_windows_text file text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${file}" "${text}")
endfunction()
file(MAKE_DIRECTORY "${OUTPUT}")
file(READ "${PROGRAM_LICENSE}" program_licence)
write_windows_text("${OUTPUT}/LICENSE.txt" "${program_licence}")
file(READ "${ATTRIBUTION}/source/LICENSES/LGPL-3.0-only.txt" lgpl)
write_windows_text("${OUTPUT}/LGPL-3.0.txt" "${lgpl}")
write_windows_text("${OUTPUT}/NOTICES.txt" "${notices}")
list(JOIN names ", " names)
message(STATUS "Notices of Qt and of the ${library_count} libraries compiled into it: ${names}")
