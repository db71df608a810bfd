# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# qt-attribution.cmake: the one reader of Qt's attribution data, the qt_attribution.json files of
# Qt's source, each holding one entry (a JSON object) or an array of them. Included by
# windows-notices.cmake, which writes the notices from the entries; run as a script by
# scripts/build-qt-windows.sh, to keep the data beside the Qt it builds:
#
#   cmake -DSOURCE=<Qt's source> -DOUTPUT=<dir> -P qt-attribution.cmake
#
# copies every qt_attribution.json of SOURCE to the same place under OUTPUT, with the licence
# files its entries name that SOURCE holds.
cmake_minimum_required(VERSION 3.25)

# qt_attribution_read(<var> <file>): the file's text; stops with a message naming it when it is
# no JSON.
function(qt_attribution_read var file)
  file(READ "${file}" json)
  string(JSON type ERROR_VARIABLE error TYPE "${json}")
  if(error)
    message(FATAL_ERROR "Qt's attribution data ${file} cannot be read: ${error}")
  endif()
  set(${var} "${json}" PARENT_SCOPE)
endfunction()

# qt_attribution_entries(<var> <json>): the indices of the entries in the file's text, or "-"
# where the file is one entry (qt_attribution_entry takes either).
function(qt_attribution_entries var json)
  string(JSON type TYPE "${json}")
  set(entries "-")
  if(type STREQUAL "ARRAY")
    string(JSON count LENGTH "${json}")
    set(entries "")
    if(count GREATER 0)
      math(EXPR last "${count} - 1")
      foreach(index RANGE ${last})
        list(APPEND entries ${index})
      endforeach()
    endif()
  endif()
  set(${var} ${entries} PARENT_SCOPE)
endfunction()

# qt_attribution_entry(<var> <json> <index>): the entry of that index (qt_attribution_entries).
function(qt_attribution_entry var json index)
  if(NOT index STREQUAL "-")
    string(JSON json GET "${json}" ${index})
  endif()
  set(${var} "${json}" PARENT_SCOPE)
endfunction()

# qt_attribution_field(<var> <entry> <key>): the entry's value of key, or empty.
function(qt_attribution_field var entry key)
  string(JSON value ERROR_VARIABLE error GET "${entry}" ${key})
  if(error)
    set(value "")
  endif()
  set(${var} "${value}" PARENT_SCOPE)
endfunction()

# qt_attribution_licence_files(<var> <entry>): the licence files the entry names, relative to its
# file's folder: one (LicenseFile), an array of them (LicenseFiles), or none, as for what is in
# the public domain.
function(qt_attribution_licence_files var entry)
  qt_attribution_field(file "${entry}" LicenseFile)
  set(files "${file}")
  if(NOT file)
    string(JSON count ERROR_VARIABLE error LENGTH "${entry}" LicenseFiles)
    if(NOT error AND count GREATER 0)
      math(EXPR last "${count} - 1")
      foreach(index RANGE ${last})
        string(JSON file GET "${entry}" LicenseFiles ${index})
        list(APPEND files "${file}")
      endforeach()
    endif()
  endif()
  set(${var} ${files} PARENT_SCOPE)
endfunction()

# qt_attribution_copy(<source> <output>): what the script mode above does.
function(qt_attribution_copy source output)
  file(GLOB_RECURSE jsons RELATIVE "${source}" "${source}/*qt_attribution.json")
  foreach(json_path IN LISTS jsons)
    get_filename_component(dir "${json_path}" DIRECTORY)
    file(COPY "${source}/${json_path}" DESTINATION "${output}/${dir}")
    qt_attribution_read(json "${source}/${json_path}")
    qt_attribution_entries(entries "${json}")
    foreach(index IN LISTS entries)
      qt_attribution_entry(entry "${json}" ${index})
      qt_attribution_licence_files(licences "${entry}")
      foreach(licence IN LISTS licences)
        if(EXISTS "${source}/${dir}/${licence}" AND NOT IS_DIRECTORY "${source}/${dir}/${licence}")
          get_filename_component(folder "${output}/${dir}/${licence}" DIRECTORY)
          file(COPY "${source}/${dir}/${licence}" DESTINATION "${folder}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  foreach(input SOURCE OUTPUT)
    if(NOT DEFINED ${input})
      message(FATAL_ERROR "qt-attribution.cmake needs -D${input}=...")
    endif()
  endforeach()
  qt_attribution_copy("${SOURCE}" "${OUTPUT}")
endif()
